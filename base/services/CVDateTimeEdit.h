#pragma once
// CVDateTimeEdit: an edit box that shows a date and time as text laid out by a mask ("YYYY-MM-DD")
// and lets the user change it digit by digit, or step one field up and down with the arrow keys. A
// keyed change is shown only when it gives a valid date. The box keeps no date of its own: its
// text is the value, read back through the mask. Every date it shows is announced to the parent by
// posting the registered message "WM_DATETIME_EDIT" (wParam 1, lParam 0).
//
// Mask letters (case matters): Y year, M month, D day, h hour, m minute, s second; a run of one
// letter is one field as wide as the run, and every other character stands for itself.

#include "os/DateTime.h"
#include "ui/controls/Edit.h"

#include <string>

class CVDateTimeEdit : public ui::Edit {
public:
    CVDateTimeEdit();

    // Reads the date shown with the old mask and shows it again with the new one.
    void SetMask(const std::string& mask);
    std::string GetMask() const { return m_strMask; }

    // Shows the date (fields padded with zeros to their widths, an invalid date as 1900-01-00
    // 00:00:00), keeps the caret where it was and tells the parent.
    void SetDateTime(const os::DateTime& dateTime);
    // The date read from the window text, or from the text given: fields the mask lacks are those of
    // the current local time; a text that does not follow the mask gives the invalid date.
    os::DateTime GetDateTime() const;
    os::DateTime GetDateTime(const std::string& text) const;

    // Reads a whole number with blanks removed: digits, the first of them possibly a sign; false,
    // with `value` unchanged, for anything else and for the empty text.
    static bool VAtoi(std::string text, int& value);

    // Attached to a dialog's control, the box shows the current date and time first.
    void preSubclassWindow() override;

protected:
    ui::LResult windowProc(unsigned message, ui::WParam wParam, ui::LParam lParam) override;

private:
    void OnChar(unsigned code);
    // True when the key was handled here; false leaves it to the edit box's own handling.
    bool OnKeyDown(unsigned key);
    // Puts the caret, without a selection, at the position and on to the next mask letter.
    void MoveToField(int position);
    // The end of the selection.
    int CaretPosition() const { return getSel().end; }

    std::string m_strMask;
};
