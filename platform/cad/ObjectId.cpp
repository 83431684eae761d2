/*
 * Converts handles to and from upper-case hex text; an id answers through its slot, with null or
 * false results when the slot is absent.
 */
#include "cad/ObjectId.h"

#include "cad/DbObject.h"
#include "cad/ObjectSlot.h"

#include <charconv>

namespace cad {

namespace {

constexpr std::size_t kMaxHandleDigits = 16;

constexpr bool isHexDigit(char c) {
    return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
}

} // namespace

std::string Handle::text() const {
    char digits[kMaxHandleDigits];
    // to_chars writes lower-case digits with no leading zeros: 31 gives "1f", which is raised to
    // "1F" below.
    auto [end, error] = std::to_chars(digits, digits + kMaxHandleDigits, m_value, 16);
    (void)error; // sixteen digits always hold a 64-bit value
    std::string text(digits, end);
    for (char& c : text)
        if (c >= 'a' && c <= 'f')
            c = static_cast<char>(c - 'a' + 'A');
    return text;
}

Handle Handle::fromText(std::string_view text) {
    if (text.empty() || text.size() > kMaxHandleDigits)
        return Handle();
    // Checked first, since from_chars stops at a non-digit and would read "1G" as 1.
    for (char c : text)
        if (!isHexDigit(c))
            return Handle();
    std::uint64_t value = 0;
    std::from_chars(text.data(), text.data() + text.size(), value, 16);
    return Handle(value);
}

bool ObjectId::isValid() const {
    // A slot may hold no object, so a non-null id can still be invalid.
    return m_slot && m_slot->object;
}

bool ObjectId::isErased() const {
    return isValid() && m_slot->object->isErased();
}

Handle ObjectId::handle() const {
    return m_slot ? m_slot->handle : Handle();
}

Database* ObjectId::database() const {
    return m_slot ? m_slot->database : nullptr;
}

} // namespace cad
