#pragma once
// An edit box: a text with a selection and a caret, typed into by WM_CHAR and moved in by
// WM_KEYDOWN, telling its owner of every change by EN_UPDATE and EN_CHANGE. A single-line box
// keeps one line; a multi-line box (EsMultiline) keeps lines separated by "\r\n": Enter types a
// line break where the box wants Return (EsWantReturn; else a dialog's Enter clicks its default
// button), Up and Down move the caret to the same column of the line above or below, Home and End
// to the start and end of the caret's line. Positions are byte
// offsets into the UTF-8 text that always fall on character boundaries; the caret is the end of the
// selection that was set or extended last. The text limit counts GBK bytes, as the host's edit box
// counted the bytes of its code page.
//
// Derived boxes (numeric edits, in-place editors, the date-time edit) override windowProc and pass
// what they do not handle themselves to defaultEditProc.

#include "ui/controls/Control.h"

#include <cstddef>
#include <string>

namespace ui {

// The host's edit-box styles.
enum EditStyle : unsigned {
    EsLeft = 0x0000,
    EsCenter = 0x0001,
    EsRight = 0x0002,
    EsMultiline = 0x0004,
    EsAutoVScroll = 0x0040,
    EsAutoHScroll = 0x0080,
    EsReadOnly = 0x0800,
    EsWantReturn = 0x1000,
};

// The host's edit-box notification codes (WM_COMMAND to the owner).
enum EditNotification : unsigned {
    EnSetFocus = 0x0100,
    EnKillFocus = 0x0200,
    EnChange = 0x0300,
    EnUpdate = 0x0400,
    EnMaxText = 0x0501,
};

class Edit : public Control {
public:
    using Control::Control;

    struct Selection {
        int start = 0;
        int end = 0;
        bool operator==(const Selection&) const = default;
    };

    // Selects from start to end and puts the caret at end; -1 for end selects to the end of the
    // text, -1 for start removes the selection (the caret stays). Positions are clamped to the text
    // and moved back to the start of the character they fall in.
    void setSel(int start, int end);
    // The selection, start before end.
    Selection getSel() const;
    int caret() const { return clampToCharacter(m_caret); }
    // Replaces the selection with the text (as much of it as the limit lets in), puts the caret
    // after it and tells the owner. Works on read-only boxes too, as the host's does.
    void replaceSel(const std::string& text);
    // Sets the whole text as WM_SETTEXT does: the caret goes to the start and the owner is told.
    void setWindowText(const std::string& text);

    // The most GBK bytes the user can type in; 0 restores the default (no practical limit).
    void setLimitText(std::size_t limit) { m_limit = limit ? limit : kDefaultLimit; }
    std::size_t limitText() const { return m_limit; }
    void setReadOnly(bool readOnly) { modifyStyle(EsReadOnly, readOnly ? unsigned{EsReadOnly} : 0u); }
    bool isReadOnly() const { return (style() & EsReadOnly) != 0; }

    bool isMultiline() const { return (style() & EsMultiline) != 0; }
    // The lines of the text (one for a single-line box): their number, the text of one without its
    // line break (empty past the last), the offset where one starts (-1: the caret's line; -1 past
    // the last) and the line an offset lies on.
    int lineCount() const;
    std::string lineText(int line) const;
    int lineIndex(int line = -1) const;
    int lineFromChar(int position) const;

    // Scrolls the caret into view. Nothing scrolls without a screen, so this records the caret
    // position it was asked for (-1 before the first request).
    void scrollCaret() { m_scrolledTo = m_caret; }
    int scrolledTo() const { return m_scrolledTo; }

    // type TEXT (each character as WM_CHAR), text TEXT (the user replaces the whole text), key NAME
    // (WM_KEYDOWN then WM_KEYUP), sel START,END. Messages go through dispatchMessage, so the
    // pre-translation of the box and its ancestors sees them first.
    bool userAction(const std::string& action, const std::string& value) override;

protected:
    LResult windowProc(unsigned message, WParam wParam, LParam lParam) override;
    // The edit box's own handling of WM_CHAR, WM_KEYDOWN, WM_GETDLGCODE, WM_SETTEXT and WM_GETTEXT;
    // everything else goes to the window's default handling.
    LResult defaultEditProc(unsigned message, WParam wParam, LParam lParam);

private:
    static constexpr std::size_t kDefaultLimit = 30000;

    void onChar(unsigned code);
    void onKeyDown(unsigned key);
    // The GBK bytes the limit leaves for what replaces [start, end).
    std::size_t roomFor(int start, int end) const;
    // Replaces [start, end) with the text (as much as fits) and tells the owner when the text changed.
    void replaceRange(int start, int end, const std::string& text);
    // Puts the caret at the position; with extend the anchor stays, else the selection collapses.
    void moveCaret(int position, bool extend);
    int previousCharacter(int position) const;
    int nextCharacter(int position) const;
    int clampToCharacter(int position) const;

    int m_anchor = 0;
    int m_caret = 0;
    int m_scrolledTo = -1;
    std::size_t m_limit = kDefaultLimit;
};

} // namespace ui
