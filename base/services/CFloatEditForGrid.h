#pragma once
// An edit box for one real number: it shows the number with a fixed count of decimals, the
// system's decimal point and optionally thousands separators, and rewrites its whole text after
// every accepted key so that the text keeps that form. Digits typed in the integer part are
// inserted, in the decimal part they overwrite; signs toggle a leading "-"; the decimal point
// jumps past the point; Backspace and Delete keep the count of decimals. The value is the text
// read back as a number after every change.

#include "ui/controls/Edit.h"

#include <string>

class CFloatEditForGrid : public ui::Edit {
public:
    explicit CFloatEditForGrid(ui::Window* parent = nullptr, int id = 0);
    explicit CFloatEditForGrid(Deferred deferred);

    // Stores the value and shows it; the caret goes to the start.
    void SetValue(double value);
    double GetValue() const { return m_value; }

    void SetDecimals(int decimals);
    void SetComma(char comma);
    void SetDecimalPoint(char decimalPoint);
    void EnableCommas(int enable);
    int GetDecimals() const { return m_decimals; }
    char GetComma() const { return m_comma; }
    char GetDecimalPoint() const { return m_decimalPoint; }

    // Takes the decimal point, thousands separator and count of decimals from the system locale.
    void LocalSettings();

    // Delete is handled here (the key is not passed on); Insert is swallowed.
    bool preTranslateMessage(ui::Message& message) override;

protected:
    ui::LResult windowProc(unsigned message, ui::WParam wParam, ui::LParam lParam) override;

private:
    struct Parts {
        std::string integer; // sign included
        std::string decimal;
    };

    std::string withoutSeparators(const std::string& text) const;
    Parts parts(const std::string& text) const;
    bool caretInIntegerPart(const std::string& text, int caret) const;
    std::string formatText(const std::string& text) const;
    // Sets the text with the caret at the position and reads the value from it.
    void setTextAndCaret(const std::string& text, int caret);
    void removeSelection();
    bool hasSelection() const;

    void onChar(unsigned code);
    void onSign(char sign);
    void onDigit(char digit);
    void onBackspace();
    void onDecimalPoint();
    void onDelete();

    double m_value = 0;
    int m_commasOn = 0;
    char m_comma = ',';
    char m_decimalPoint = '.';
    int m_decimals = 3;
};
