/*
 * Implements the edit box over the window text, keeping the selection as an anchor and a caret in
 * byte offsets. Every edit goes through replaceRange, which applies the GBK limit, moves the caret
 * after the inserted text and sends EN_UPDATE then EN_CHANGE only when the text really changed.
 * Character steps skip UTF-8 continuation bytes and treat "\r\n" as one character in multi-line
 * boxes. Stored positions are clamped again when read, because setText can change the text beneath
 * them.
 */
#include "ui/controls/Edit.h"

#include "os/Gbk.h"
#include "os/Utf8.h"
#include "ui/dialog/Keyboard.h"
#include "ui/dialog/ScriptedUser.h"

#include <algorithm>
#include <cstring>

namespace ui {

namespace {

// The line break of a multi-line box's text.
constexpr std::string_view kLineBreak = "\r\n";

// Bytes of the form 10xxxxxx continue a UTF-8 sequence and never start a character.
bool isContinuationByte(char c) {
    return (static_cast<unsigned char>(c) & 0xC0) == 0x80;
}

} // namespace

void Edit::setSel(int start, int end) {
    const int length = static_cast<int>(text().size());
    // A negative start collapses the selection onto the caret and ignores end.
    if (start < 0) {
        m_anchor = m_caret;
        return;
    }
    // Example: setSel(2, -1) on "hello" gives anchor 2 and caret 5.
    if (end < 0 || end > length)
        end = length;
    m_anchor = clampToCharacter(start);
    m_caret = clampToCharacter(end);
}

Edit::Selection Edit::getSel() const {
    // The text may have been set behind the box's back; positions never pass its end.
    const int anchor = clampToCharacter(m_anchor);
    const int caret = clampToCharacter(m_caret);
    // Ordered so start never exceeds end, whichever direction the selection was extended.
    return {std::min(anchor, caret), std::max(anchor, caret)};
}

void Edit::replaceSel(const std::string& text) {
    const Selection selection = getSel();
    replaceRange(selection.start, selection.end, text);
}

void Edit::setWindowText(const std::string& text) {
    // Goes through the message rather than setText, so a derived box's windowProc sees it too.
    sendMessage(WmSetText, 0, toLParam(text.c_str()));
}

bool Edit::userAction(const std::string& action, const std::string& value) {
    // What the user types into a read-only box changes nothing, so the script's text is refused.
    if ((action == "type" || action == "text") && isReadOnly())
        return false;
    if (action == "type") {
        typeText(*this, value);
        return true;
    }
    if (action == "text") {
        // Selecting everything, then replacing, gives the whole-text action the limit and
        // notifications of an ordinary edit.
        setSel(0, -1);
        replaceSel(value);
        return true;
    }
    if (action == "key") {
        const unsigned key = virtualKeyFromName(value);
        // An unknown key name is refused and no message is sent.
        if (key == 0)
            return false;
        pressKey(*this, key);
        return true;
    }
    if (action == "sel") {
        // The value is split at the first comma; both halves must parse as whole numbers, or the
        // selection is left as it was.
        const std::size_t comma = value.find(',');
        if (comma == std::string::npos)
            return false;
        const std::optional<int> start = wholeNumber(std::string_view(value).substr(0, comma));
        const std::optional<int> end = wholeNumber(std::string_view(value).substr(comma + 1));
        if (!start || !end)
            return false;
        setSel(*start, *end);
        return true;
    }
    return false;
}

LResult Edit::windowProc(unsigned message, WParam wParam, LParam lParam) {
    return defaultEditProc(message, wParam, lParam);
}

LResult Edit::defaultEditProc(unsigned message, WParam wParam, LParam lParam) {
    switch (message) {
    case WmChar:
        onChar(static_cast<unsigned>(wParam));
        return 0;
    case WmKeyDown:
        onKeyDown(static_cast<unsigned>(wParam));
        return 0;
    case WmGetDlgCode:
        // A multi-line box that wants Return takes Enter from the dialog.
        if (isMultiline() && (style() & EsWantReturn) && wParam == VkReturn)
            return DlgcWantArrows | DlgcWantChars | DlgcWantAllKeys;
        // Without DlgcWantAllKeys, the dialog keeps keys such as Enter.
        return DlgcWantArrows | DlgcWantChars;
    case WmSetText: {
        const char* newText = fromLParam<const char>(lParam);
        // A null text sets the empty text; the limit is not applied here.
        setText(newText ? newText : "");
        // Unlike replaceRange, this notifies even when the new text equals the old.
        m_anchor = m_caret = 0;
        notifyOwner(EnUpdate);
        notifyOwner(EnChange);
        return 1;
    }
    case WmGetText: {
        char* buffer = fromLParam<char>(lParam);
        // With no buffer or no room for the terminator, nothing is copied.
        if (!buffer || wParam == 0)
            return 0;
        // At most wParam - 1 bytes are copied so the terminator fits; example: wParam 4 on "hello"
        // copies "hel" and returns 3.
        const std::size_t count = std::min<std::size_t>(wParam - 1, text().size());
        std::memcpy(buffer, text().data(), count);
        buffer[count] = '\0';
        return static_cast<LResult>(count);
    }
    case WmSetFocus:
        notifyOwner(EnSetFocus);
        return 0;
    case WmKillFocus:
        notifyOwner(EnKillFocus);
        return 0;
    default:
        return defaultWindowProc(message, wParam, lParam);
    }
}

void Edit::onChar(unsigned code) {
    // A read-only box ignores every character, Backspace included.
    if (isReadOnly())
        return;
    const Selection selection = getSel();
    if (code == VkBack) {
        // Backspace deletes the selection when there is one, else the character before the caret;
        // at position 0 nothing happens.
        if (selection.start != selection.end)
            replaceRange(selection.start, selection.end, {});
        else if (m_caret > 0)
            replaceRange(previousCharacter(m_caret), m_caret, {});
        return;
    }
    // Enter breaks the line of a multi-line box; Tab, Escape and the other control characters
    // insert nothing.
    const bool lineBreak = code == VkReturn && isMultiline();
    if (!lineBreak && (code < 0x20 || code == 0x7F))
        return;
    const std::string typed = lineBreak ? std::string(kLineBreak) : characterText(code);
    // A typed character is never cut short: if it does not fit whole, nothing is inserted and the
    // owner gets EN_MAXTEXT.
    if (os::gbkLength(typed) > roomFor(selection.start, selection.end)) {
        notifyOwner(EnMaxText);
        return;
    }
    replaceRange(selection.start, selection.end, typed);
}

void Edit::onKeyDown(unsigned key) {
    // With Shift held the anchor stays, so the move extends the selection.
    const bool extend = isKeyDown(VkShift);
    const Selection selection = getSel();
    // The caret is clamped first so the steps below start on a character boundary.
    m_caret = clampToCharacter(m_caret);
    const bool selected = selection.start != selection.end;
    switch (key) {
    case VkLeft:
        // Without Shift, Left on a selection collapses it to its start rather than moving a
        // character; Right does the same at its end.
        moveCaret(selected && !extend ? selection.start : previousCharacter(m_caret), extend);
        break;
    case VkRight:
        moveCaret(selected && !extend ? selection.end : nextCharacter(m_caret), extend);
        break;
    case VkHome:
        moveCaret(isMultiline() ? lineIndex(lineFromChar(m_caret)) : 0, extend);
        break;
    case VkEnd:
        if (isMultiline()) {
            const int line = lineFromChar(m_caret);
            // The line's end is its start plus its length, which is just before its "\r\n".
            moveCaret(lineIndex(line) + static_cast<int>(lineText(line).size()), extend);
        } else {
            moveCaret(static_cast<int>(text().size()), extend);
        }
        break;
    case VkUp:
    case VkDown: {
        if (!isMultiline())
            break;
        const int line = lineFromChar(m_caret);
        const int target = key == VkUp ? line - 1 : line + 1;
        // Up on the first line and Down on the last do nothing.
        if (target < 0 || target >= lineCount())
            break;
        const int column = m_caret - lineIndex(line);
        const int length = static_cast<int>(lineText(target).size());
        moveCaret(clampToCharacter(lineIndex(target) + std::min(column, length)), extend);
        break;
    }
    case VkDelete:
        // Read-only boxes refuse Delete, while the movement keys still work.
        if (isReadOnly())
            break;
        if (selected)
            replaceRange(selection.start, selection.end, {});
        else if (m_caret < static_cast<int>(text().size()))
            replaceRange(m_caret, nextCharacter(m_caret), {});
        break;
    default:
        break;
    }
}

int Edit::lineCount() const {
    if (!isMultiline())
        return 1;
    // Lines are the breaks plus one: empty text has one line, and a trailing "\r\n" adds an empty
    // last line.
    int count = 1;
    for (std::size_t at = text().find(kLineBreak); at != std::string::npos;
         at = text().find(kLineBreak, at + 2))
        ++count;
    return count;
}

int Edit::lineIndex(int line) const {
    // A negative line stands for the caret's line.
    if (line < 0)
        line = lineFromChar(m_caret);
    if (line >= lineCount())
        return -1;
    std::size_t start = 0;
    // Each step passes one break; line < lineCount ensures every find succeeds.
    for (int each = 0; each < line; ++each)
        start = text().find(kLineBreak, start) + 2;
    return static_cast<int>(start);
}

std::string Edit::lineText(int line) const {
    // Here a negative line gives empty text instead of the caret's line.
    const int start = line >= 0 ? lineIndex(line) : -1;
    if (start < 0)
        return {};
    if (!isMultiline())
        return text();
    const std::size_t end = text().find(kLineBreak, static_cast<std::size_t>(start));
    return text().substr(static_cast<std::size_t>(start), end == std::string::npos
                                                              ? std::string::npos
                                                              : end - static_cast<std::size_t>(start));
}

int Edit::lineFromChar(int position) const {
    if (!isMultiline())
        return 0;
    position = std::clamp(position, 0, static_cast<int>(text().size()));
    int line = 0;
    for (std::size_t at = text().find(kLineBreak); at != std::string::npos && static_cast<int>(at) < position;
         at = text().find(kLineBreak, at + 2))
        ++line;
    return line;
}

std::size_t Edit::roomFor(int start, int end) const {
    const std::string& current = text();
    // Kept is the GBK length of the text outside [start, end); example: limit 5 and text "abcd",
    // replacing "bc", keeps 2 and leaves room for 3.
    const std::size_t kept =
        os::gbkLength(current) -
        os::gbkLength(std::string_view(current).substr(start, static_cast<std::size_t>(end - start)));
    // No room at all when the kept text already reaches the limit, as it can after WM_SETTEXT.
    return m_limit > kept ? m_limit - kept : 0;
}

void Edit::replaceRange(int start, int end, const std::string& inserted) {
    start = clampToCharacter(start);
    // After clamping, end is never before start.
    end = std::max(start, clampToCharacter(end));
    const std::string& current = text();
    const std::string fitting = os::gbkTruncate(inserted, roomFor(start, end));
    // What fits is still inserted; EN_MAXTEXT goes out before the change notifications.
    if (fitting.size() < inserted.size())
        notifyOwner(EnMaxText);
    std::string changed = current.substr(0, start) + fitting + current.substr(end);
    // The caret moves after the insertion even when the text ends up unchanged.
    m_anchor = m_caret = start + static_cast<int>(fitting.size());
    scrollCaret();
    // An edit that changes nothing, such as deleting an empty range, sends no EN_UPDATE or
    // EN_CHANGE.
    if (changed == current)
        return;
    setText(std::move(changed));
    notifyOwner(EnUpdate);
    notifyOwner(EnChange);
}

void Edit::moveCaret(int position, bool extend) {
    // The position is not clamped here; each caller passes a character boundary.
    m_caret = position;
    if (!extend)
        m_anchor = position;
    scrollCaret();
}

int Edit::previousCharacter(int position) const {
    const std::string& current = text();
    if (position <= 0)
        return 0;
    // A line break is one character.
    if (isMultiline() && position >= 2 && std::string_view(current).substr(position - 2, 2) == kLineBreak)
        return position - 2;
    --position;
    // Steps back over continuation bytes to the byte that starts the character.
    while (position > 0 && isContinuationByte(current[position]))
        --position;
    return position;
}

int Edit::nextCharacter(int position) const {
    const std::string& current = text();
    const int length = static_cast<int>(current.size());
    if (position >= length)
        return length;
    if (isMultiline() &&
        std::string_view(current).substr(static_cast<std::size_t>(position), 2) == kLineBreak)
        return position + 2;
    const std::size_t step = os::utf8CharacterLength(current, static_cast<std::size_t>(position));
    // A step of at least 1 lets a stray byte advance, and the result never passes the end.
    return std::min(length, position + static_cast<int>(std::max<std::size_t>(step, 1)));
}

int Edit::clampToCharacter(int position) const {
    const std::string& current = text();
    position = std::clamp(position, 0, static_cast<int>(current.size()));
    // Example: a position inside a three-byte character moves back to its first byte; the text's
    // end stays as it is.
    while (position > 0 && position < static_cast<int>(current.size()) &&
           isContinuationByte(current[position]))
        --position;
    return position;
}

} // namespace ui
