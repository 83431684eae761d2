/*
 * Keeps a date in an edit control's text, formatted and parsed through the mask in m_strMask.
 * SetDateTime writes the text field by field and posts the registered message to the parent.
 * GetDateTime reads the text back, filling fields the mask lacks from the current time. windowProc
 * sends every character to OnChar and arrow keys to OnKeyDown; these edit a copy of the text or
 * step one field, and show the result through SetDateTime only when it makes a valid date.
 */
#include "services/CVDateTimeEdit.h"

#include "os/NumberText.h"

#include <algorithm>
#include <string_view>

namespace {

// Each letter names one field through FieldOf; any other mask character is a literal.
constexpr std::string_view kMaskLetters = "YMDhms";
constexpr const char* kDateTimeEditMessage = "WM_DATETIME_EDIT";

bool IsMaskLetter(char c) {
    return kMaskLetters.find(c) != std::string_view::npos;
}

// The calendar field a mask letter stands for.
int& FieldOf(os::LocalTime& time, char letter) {
    switch (letter) {
    case 'Y':
        return time.year;
    case 'M':
        return time.month;
    case 'D':
        return time.day;
    case 'h':
        return time.hour;
    case 'm':
        return time.minute;
    default:
        return time.second;
    }
}

// The length of the run of equal mask letters that starts at `start`.
std::size_t RunLength(const std::string& mask, std::size_t start) {
    std::size_t end = start;
    while (end < mask.size() && mask[end] == mask[start])
        ++end;
    return end - start;
}

// The fields a date shows as: its calendar fields with the year kept within 1900 to 9990 (the
// calendar gives the other fields within their ranges), else 1900-01-00 00:00:00.
os::LocalTime ShownFields(const os::DateTime& dateTime) {
    const std::optional<os::LocalTime> calendar = dateTime.calendar();
    if (!calendar)
        return {1900, 1, 0, 0, 0, 0, 0, 0};
    os::LocalTime fields = *calendar;
    fields.year = std::clamp(fields.year, 1900, 9990);
    return fields;
}

// A number padded with zeros in front to the width; a longer number keeps all its digits.
std::string Padded(int value, std::size_t width) {
    std::string digits = std::to_string(value);
    if (value >= 0 && digits.size() < width)
        digits.insert(0, width - digits.size(), '0');
    return digits;
}

} // namespace

CVDateTimeEdit::CVDateTimeEdit() : ui::Edit(Deferred{}), m_strMask("YYYY-MM-DD") {}

void CVDateTimeEdit::SetMask(const std::string& mask) {
    const os::DateTime shown = GetDateTime();
    m_strMask = mask;
    SetDateTime(shown);
}

void CVDateTimeEdit::SetDateTime(const os::DateTime& dateTime) {
    os::LocalTime fields = ShownFields(dateTime);
    std::string shown;
    // Example: mask "hh:mm" with hour 9 and minute 5 gives "09:05".
    for (std::size_t i = 0; i < m_strMask.size();) {
        if (!IsMaskLetter(m_strMask[i])) {
            shown += m_strMask[i++];
            continue;
        }
        const std::size_t run = RunLength(m_strMask, i);
        shown += Padded(FieldOf(fields, m_strMask[i]), run);
        i += run;
    }
    // The caret is read before the text is replaced and put back afterwards, so it stays at the
    // same offset in the new text.
    const int caret = CaretPosition();
    setWindowText(shown);
    setSel(caret, caret);
    scrollCaret();
    if (ui::Window* owner = parent())
        owner->postMessage(ui::registerWindowMessage(kDateTimeEditMessage), 1, 0);
}

os::DateTime CVDateTimeEdit::GetDateTime() const {
    return GetDateTime(text());
}

os::DateTime CVDateTimeEdit::GetDateTime(const std::string& text) const {
    // Starting from now lets a mask without, say, seconds still yield a full date.
    os::LocalTime fields = os::Clock::now();
    std::string_view rest = text;
    for (std::size_t i = 0; i < m_strMask.size();) {
        const char c = m_strMask[i];
        if (!IsMaskLetter(c)) {
            // Each literal must match the next character of the text exactly.
            if (rest.empty() || rest.front() != c)
                return os::DateTime::invalid();
            rest.remove_prefix(1);
            ++i;
            continue;
        }
        const std::size_t run = RunLength(m_strMask, i);
        // Takes as many characters as the run is wide. With "MM", the text "1-05" takes "1-",
        // which VAtoi rejects, so a field must fill its width; an empty remainder takes nothing
        // and also fails.
        const std::size_t taken = std::min(run, rest.size());
        if (!VAtoi(std::string(rest.substr(0, taken)), FieldOf(fields, c)))
            return os::DateTime::invalid();
        rest.remove_prefix(taken);
        i += run;
    }
    // Fields are pulled into range before the date is built: day 0 becomes 1 and month 13 becomes
    // 12. A day past the month's end is left to the date's own validity.
    fields.day = fields.day > 0 ? std::min(fields.day, 31) : 1;
    fields.month = fields.month > 0 ? std::min(fields.month, 12) : 1;
    fields.year = fields.year > 1899 ? std::min(fields.year, 9990) : 1900;
    fields.hour = std::clamp(fields.hour, 0, 23);
    fields.minute = std::clamp(fields.minute, 0, 59);
    fields.second = std::clamp(fields.second, 0, 59);
    return os::DateTime(fields.year, fields.month, fields.day, fields.hour, fields.minute, fields.second);
}

bool CVDateTimeEdit::VAtoi(std::string text, int& value) {
    // Blanks are removed first, so " 7" reads as 7.
    std::erase(text, ' ');
    if (text.empty())
        return false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        const bool sign = i == 0 && (c == '-' || c == '+');
        if (!sign && (c < '0' || c > '9'))
            return false;
    }
    value = os::parseInt(text);
    return true;
}

void CVDateTimeEdit::preSubclassWindow() {
    SetDateTime(os::DateTime::now());
    Edit::preSubclassWindow();
}

ui::LResult CVDateTimeEdit::windowProc(unsigned message, ui::WParam wParam, ui::LParam lParam) {
    switch (message) {
    // Typed characters never reach the edit box's own handling.
    case ui::WmChar:
        OnChar(static_cast<unsigned>(wParam));
        return 0;
    case ui::WmKeyDown:
        if (OnKeyDown(static_cast<unsigned>(wParam)))
            return 0;
        break;
    case ui::WmContextMenu:
        return 0;
    default:
        break;
    }
    return defaultEditProc(message, wParam, lParam);
}

void CVDateTimeEdit::OnChar(unsigned code) {
    const int position = CaretPosition();
    // "&" shares its code with the Up key's, and the box has always taken it like Backspace.
    if (code == ui::VkBack || code == '&') {
        // Backspace only moves the caret one place left and deletes nothing; at the start the
        // caret stays at 0.
        setSel(std::max(position - 1, 0), std::max(position - 1, 0));
        return;
    }
    const auto at = static_cast<std::size_t>(position);
    const std::string& shown = text();
    if (code >= '0' && code <= '9' && at < shown.size() && at < m_strMask.size() &&
        shown[at] != static_cast<char>(code) && IsMaskLetter(m_strMask[at])) {
        std::string changed = shown;
        changed[at] = static_cast<char>(code);
        const os::DateTime typed = GetDateTime(changed);
        if (typed.isValid())
            SetDateTime(typed);
    }
    // Any other character still advances the caret, past literals to the next field: with
    // "YYYY-MM-DD" and the caret at 3, it lands on 5.
    MoveToField(position + 1);
}

bool CVDateTimeEdit::OnKeyDown(unsigned key) {
    if (key == ui::VkInsert || key == ui::VkDelete)
        return true;
    const int position = CaretPosition();
    const auto at = static_cast<std::size_t>(position);
    if ((key != ui::VkUp && key != ui::VkDown) || at >= m_strMask.size())
        return false;
    char letter = m_strMask[at];
    if (!IsMaskLetter(letter)) {
        // On a literal that does not follow a field, the edit box moves the caret and the text is
        // rewritten from itself, which posts the message again.
        if (at == 0 || !IsMaskLetter(m_strMask[at - 1])) {
            defaultEditProc(ui::WmKeyDown, key, 0);
            SetDateTime(GetDateTime());
            return true;
        }
        // On a literal right after a field, such as the "-" after "YYYY", the key steps that
        // field.
        letter = m_strMask[at - 1];
    }
    std::optional<os::LocalTime> fields = GetDateTime().calendar();
    if (!fields)
        return true;
    FieldOf(*fields, letter) += key == ui::VkUp ? 1 : -1;
    const os::DateTime stepped(fields->year, fields->month, fields->day, fields->hour, fields->minute,
                               fields->second);
    // Only a step that makes a valid date is shown; otherwise the text stays and the key is still
    // reported as handled.
    if (stepped.isValid())
        SetDateTime(stepped);
    return true;
}

void CVDateTimeEdit::MoveToField(int position) {
    auto at = static_cast<std::size_t>(position);
    // Skips literals, so the caret lands on a field's digit or at the end of the mask.
    while (at < m_strMask.size() && !IsMaskLetter(m_strMask[at]))
        ++at;
    setSel(static_cast<int>(at), static_cast<int>(at));
}
