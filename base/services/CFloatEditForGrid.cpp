/*
 * Keeps the edit box's text in one numeric form by handling every key itself. Each handler edits a
 * copy of the text, reformats it with formatText and passes it to setTextAndCaret, which shows it,
 * places the caret and reads m_value back from it. Handlers working in the integer part keep the
 * caret's distance from the end of the text, because regrouping the separators shifts everything
 * to its left. The decimal part is overwritten in place and keeps its length. The setters and
 * removeSelection call SetValue to rebuild the text from the stored value.
 */
#include "services/CFloatEditForGrid.h"

#include "os/LocaleInfo.h"
#include "os/NumberText.h"

#include <algorithm>
#include <cmath>

CFloatEditForGrid::CFloatEditForGrid(ui::Window* parent, int id) : ui::Edit(parent, id) {
    LocalSettings();
}

CFloatEditForGrid::CFloatEditForGrid(Deferred deferred) : ui::Edit(deferred) {
    LocalSettings();
}

void CFloatEditForGrid::LocalSettings() {
    const std::string point = os::systemLocaleInfo(os::LocaleSDecimal);
    if (!point.empty())
        m_decimalPoint = point[0];
    const std::string separator = os::systemLocaleInfo(os::LocaleSThousand);
    // A separator equal to the decimal point is ignored.
    if (!separator.empty() && separator[0] != m_decimalPoint)
        m_comma = separator[0];
    m_decimals = os::parseInt(os::systemLocaleInfo(os::LocaleICurrDigits));
}

void CFloatEditForGrid::SetDecimals(int decimals) {
    m_decimals = decimals;
    // Redisplays the stored value under the new setting; the other setters below do the same.
    SetValue(m_value);
}

void CFloatEditForGrid::SetComma(char comma) {
    m_comma = comma;
    SetValue(m_value);
}

void CFloatEditForGrid::SetDecimalPoint(char decimalPoint) {
    m_decimalPoint = decimalPoint;
    SetValue(m_value);
}

void CFloatEditForGrid::EnableCommas(int enable) {
    m_commasOn = enable;
    SetValue(m_value);
}

std::string CFloatEditForGrid::withoutSeparators(const std::string& text) const {
    std::string result = text;
    // Every separator goes, wherever it stands, so text in any grouping is accepted.
    std::erase(result, m_comma);
    return result;
}

CFloatEditForGrid::Parts CFloatEditForGrid::parts(const std::string& text) const {
    const std::string plain = withoutSeparators(text);
    // Splits at the first decimal point; with none, the whole text is the integer part and the
    // decimal part is empty.
    const std::size_t point = plain.find(m_decimalPoint);
    if (point == std::string::npos)
        return {plain, {}};
    return {plain.substr(0, point), plain.substr(point + 1)};
}

bool CFloatEditForGrid::caretInIntegerPart(const std::string& text, int caret) const {
    const std::size_t point = text.find(m_decimalPoint);
    // A caret right before the point counts as in the integer part; with no point, every position
    // does.
    return point == std::string::npos || caret <= static_cast<int>(point);
}

std::string CFloatEditForGrid::formatText(const std::string& text) const {
    // Without grouping, the separators are only stripped, and the decimal part is kept whatever
    // m_decimals is.
    if (!m_commasOn)
        return withoutSeparators(text);
    const Parts split = parts(text);
    std::string result;
    int count = 0;
    // Walks the integer part from its last character and puts a separator in front of every third
    // one, so groups count from the right. The sign is counted too, which can leave a separator at
    // the front or just after '-'; both are removed below. Example: "-123456" gives "-,123,456",
    // then "-123,456".
    for (auto character = split.integer.rbegin(); character != split.integer.rend(); ++character) {
        result.insert(result.begin(), *character);
        if (++count % 3 == 0)
            result.insert(result.begin(), m_comma);
    }
    // With no decimals, the point and the decimal part are dropped.
    if (m_decimals > 0)
        result += m_decimalPoint + split.decimal;
    if (!result.empty() && result[0] == m_comma)
        result.erase(0, 1);
    else if (result.size() > 1 && result[0] == '-' && result[1] == m_comma)
        result.erase(1, 1);
    return result;
}

void CFloatEditForGrid::SetValue(double value) {
    m_value = value;
    std::string digits;
    if (m_decimals > 0) {
        // Rounded to the decimals; the integer digits lose their leading zeros, none for 0.
        const std::string rounded = os::formatFixed(std::fabs(value), m_decimals);
        const std::size_t point = rounded.find('.');
        std::string integer = rounded.substr(0, point);
        // min keeps erase in range when every digit is a zero: 0.5 with 2 decimals gives "0.50",
        // an empty integer part and the digits ".50".
        integer.erase(0, std::min(integer.find_first_not_of('0'), integer.size()));
        digits = integer + m_decimalPoint + rounded.substr(point + 1);
    } else {
        // With no decimals the value is truncated toward zero, not rounded: 2.9 shows as 2.
        digits = os::formatFixed(std::trunc(std::fabs(value)), 0);
    }
    std::string shown = formatText(digits);
    // The sign is added after grouping, so formatText never sees it here.
    if (value < 0)
        shown.insert(shown.begin(), '-');
    // A typed sign survives a value of 0.
    const std::string& old = text();
    const std::size_t oldPoint = old.find(m_decimalPoint);
    // The old text counts as signed when it is only "-" or has '-' right before the point, as in
    // "-.00".
    const bool signTyped =
        old == "-" || (oldPoint != std::string::npos && oldPoint > 0 && old[oldPoint - 1] == '-');
    if (signTyped && (shown.empty() || shown[0] != '-'))
        shown.insert(shown.begin(), '-');
    // setTextAndCaret reads m_value back from the shown text, so the stored value ends as what is
    // shown, after the rounding or truncation above.
    setTextAndCaret(shown, 0);
    setSel(0, 0);
    scrollCaret();
}

void CFloatEditForGrid::setTextAndCaret(const std::string& text, int caret) {
    setWindowText(text);
    // The caret is clamped into the text, so callers may pass positions computed before
    // reformatting.
    caret = std::clamp(caret, 0, static_cast<int>(text.size()));
    setSel(caret, caret);
    scrollCaret();
    const Parts split = parts(text);
    // The value is rebuilt with a '.' whatever the shown point is: with ',' as the point and '.'
    // as the separator, "1.234,5" is read as "1234.5".
    m_value = os::parseDouble(split.integer + "." + split.decimal);
}

bool CFloatEditForGrid::hasSelection() const {
    const Selection selection = getSel();
    return selection.start != selection.end;
}

void CFloatEditForGrid::removeSelection() {
    const Selection selection = getSel();
    std::string shown = text();
    // With no selection nothing is erased, but SetValue still rebuilds the text, and the caret
    // then returns to where the selection began.
    shown.erase(static_cast<std::size_t>(selection.start),
                static_cast<std::size_t>(selection.end - selection.start));
    setTextAndCaret(shown, selection.start);
    SetValue(m_value);
    setSel(selection.start, selection.start);
}

void CFloatEditForGrid::onChar(unsigned code) {
    // Any other character is dropped, because windowProc never passes character messages on to the
    // base edit.
    if (code == '-' || code == '+')
        onSign(static_cast<char>(code));
    else if (code >= '0' && code <= '9')
        onDigit(static_cast<char>(code));
    else if (code == ui::VkBack)
        onBackspace();
    else if (code == static_cast<unsigned char>(m_decimalPoint))
        onDecimalPoint();
}

void CFloatEditForGrid::onSign(char sign) {
    removeSelection();
    std::string shown = text();
    int caret = this->caret();
    // Either sign key removes a leading '-'. '-' adds one, and '+' on an unsigned text does
    // nothing. The caret moves by one to stay beside the same character.
    if (!shown.empty() && shown[0] == '-') {
        shown.erase(0, 1);
        --caret;
    } else if (sign == '-') {
        shown.insert(shown.begin(), '-');
        ++caret;
    } else {
        return;
    }
    setTextAndCaret(shown, caret);
}

void CFloatEditForGrid::onDigit(char digit) {
    removeSelection();
    std::string shown = text();
    int caret = this->caret();
    if (caretInIntegerPart(shown, caret)) {
        // Keeps the caret right after the typed digit however the separators regroup: in "1,234"
        // with the caret at 1, typing 5 gives "15,234" and the caret at 6 - 4 = 2.
        const int fromEnd = static_cast<int>(shown.size()) - caret;
        shown.insert(static_cast<std::size_t>(caret), 1, digit);
        shown = formatText(shown);
        caret = static_cast<int>(shown.size()) - fromEnd;
    } else {
        // Decimal digits overwrite, so at the end of the text the key is ignored and the count of
        // decimals never grows.
        if (caret >= static_cast<int>(shown.size()))
            return;
        shown[static_cast<std::size_t>(caret)] = digit;
        ++caret;
    }
    // A caret that lands just before a separator skips past it.
    if (caret >= 0 && caret < static_cast<int>(shown.size()) &&
        shown[static_cast<std::size_t>(caret)] == m_comma)
        ++caret;
    setTextAndCaret(shown, caret);
}

void CFloatEditForGrid::onBackspace() {
    if (hasSelection()) {
        removeSelection();
        return;
    }
    std::string shown = text();
    int caret = this->caret();
    // Backspace right after the point steps over it and deletes the last integer digit instead, so
    // the point itself is never removed.
    if (caret > 0 && shown[static_cast<std::size_t>(caret - 1)] == m_decimalPoint)
        --caret;
    if (caretInIntegerPart(shown, caret)) {
        const int fromEnd = static_cast<int>(shown.size()) - caret;
        if (caret > 0) {
            // Backspace over a separator also removes the digit before it: in "1,234" with the
            // caret at 2, "1," goes, leaving "234" with the caret at 0.
            const bool separator = shown[static_cast<std::size_t>(caret - 1)] == m_comma && caret >= 2;
            const int count = separator ? 2 : 1;
            shown.erase(static_cast<std::size_t>(caret - count), static_cast<std::size_t>(count));
        }
        shown = formatText(shown);
        setTextAndCaret(shown, static_cast<int>(shown.size()) - fromEnd);
        return;
    }
    // The decimal digit before the caret is removed and a '0' appended, keeping the decimal count:
    // "1.25" with the caret at the end becomes "1.20" with the caret before the '0'.
    shown.erase(static_cast<std::size_t>(caret - 1), 1);
    shown += '0';
    setTextAndCaret(shown, caret - 1);
}

void CFloatEditForGrid::onDecimalPoint() {
    removeSelection();
    std::string shown = text();
    const int caret = this->caret();
    if (caretInIntegerPart(shown, caret)) {
        const std::size_t point = shown.find(m_decimalPoint);
        const std::size_t end = point == std::string::npos ? shown.size() : point;
        // Drops the integer digits from the caret to the point, and the caret then goes just after
        // the point: "1,234.50" with the caret at 2 becomes "1.50" with the caret at 2. With no
        // point in the text, the caret goes to the end and no point is added.
        shown.erase(static_cast<std::size_t>(caret), end - static_cast<std::size_t>(caret));
        shown = formatText(shown);
    }
    const std::size_t point = shown.find(m_decimalPoint);
    setTextAndCaret(shown, point == std::string::npos ? static_cast<int>(shown.size())
                                                      : static_cast<int>(point) + 1);
}

void CFloatEditForGrid::onDelete() {
    if (hasSelection()) {
        removeSelection();
        return;
    }
    std::string shown = text();
    int caret = this->caret();
    const int length = static_cast<int>(shown.size());
    // Delete right before the point steps over it and acts on the first decimal.
    if (caret < length && shown[static_cast<std::size_t>(caret)] == m_decimalPoint)
        ++caret;
    if (caretInIntegerPart(shown, caret)) {
        // The caret keeps its distance from the end, counted over what stays after it.
        int count = 0;
        if (caret < length)
            count = shown[static_cast<std::size_t>(caret)] == m_comma && caret + 1 < length ? 2 : 1;
        const int fromEnd = length - caret - count;
        shown.erase(static_cast<std::size_t>(caret), static_cast<std::size_t>(count));
        shown = formatText(shown);
        setTextAndCaret(shown, static_cast<int>(shown.size()) - fromEnd);
        return;
    }
    // The decimal digit at the caret goes and a '0' is appended; at the end of the text nothing
    // changes.
    if (caret < length) {
        shown.erase(static_cast<std::size_t>(caret), 1);
        shown += '0';
    }
    setTextAndCaret(shown, caret);
}

bool CFloatEditForGrid::preTranslateMessage(ui::Message& message) {
    // Delete produces no character message, so it is caught here on key down rather than in
    // onChar.
    if (message.id == ui::WmKeyDown && message.wParam == ui::VkDelete) {
        onDelete();
        return true;
    }
    if (message.id == ui::WmKeyDown && message.wParam == ui::VkInsert)
        return true;
    return ui::Edit::preTranslateMessage(message);
}

ui::LResult CFloatEditForGrid::windowProc(unsigned message, ui::WParam wParam, ui::LParam lParam) {
    switch (message) {
    case ui::WmChar:
        onChar(static_cast<unsigned>(wParam));
        return 0;
    case ui::WmRButtonDown:
        // A right-button press never reaches the base edit.
        return 0;
    default:
        return ui::Edit::windowProc(message, wParam, lParam);
    }
}
