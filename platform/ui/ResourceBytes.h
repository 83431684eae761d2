#pragma once
// The byte form of the descriptions a module stores among its resources (dialogs, menus): a
// four-byte mark of the kind and its format's version, then little-endian 32-bit numbers and
// length-prefixed texts. The reader fails, and keeps failing, once the bytes run out.

#include "ui/Rect.h"

#include <cstdint>
#include <cstring>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace ui {

class ResourceWriter {
public:
    explicit ResourceWriter(std::string_view mark) { m_bytes.assign(mark.begin(), mark.end()); }
    void number(std::uint32_t value) {
        for (int shift = 0; shift < 32; shift += 8)
            m_bytes.push_back(static_cast<std::uint8_t>(value >> shift));
    }
    void integer(int value) { number(static_cast<std::uint32_t>(value)); }
    void text(const std::string& value) {
        number(static_cast<std::uint32_t>(value.size()));
        m_bytes.insert(m_bytes.end(), value.begin(), value.end());
    }
    void rect(const Rect& value) {
        integer(value.left);
        integer(value.top);
        integer(value.right);
        integer(value.bottom);
    }
    std::vector<std::uint8_t> take() { return std::move(m_bytes); }

private:
    std::vector<std::uint8_t> m_bytes;
};

class ResourceReader {
public:
    // Fails from the start when the bytes do not begin with the mark.
    ResourceReader(std::span<const std::uint8_t> bytes, std::string_view mark) : m_bytes(bytes) {
        if (bytes.size() >= mark.size() && std::memcmp(bytes.data(), mark.data(), mark.size()) == 0)
            m_pos = mark.size();
        else
            m_pos = bytes.size() + 1;
    }
    bool ok() const { return m_pos <= m_bytes.size(); }
    bool number(std::uint32_t& value) {
        if (!ok() || m_bytes.size() - m_pos < 4)
            return false;
        value = 0;
        for (int i = 0; i < 4; ++i)
            value |= std::uint32_t{m_bytes[m_pos++]} << (8 * i);
        return true;
    }
    bool integer(int& value) {
        std::uint32_t bits = 0;
        if (!number(bits))
            return false;
        value = static_cast<int>(bits);
        return true;
    }
    bool text(std::string& value) {
        std::uint32_t size = 0;
        if (!number(size) || m_bytes.size() - m_pos < size)
            return false;
        value.assign(m_bytes.begin() + static_cast<std::ptrdiff_t>(m_pos),
                     m_bytes.begin() + static_cast<std::ptrdiff_t>(m_pos + size));
        m_pos += size;
        return true;
    }
    bool rect(Rect& value) {
        return integer(value.left) && integer(value.top) && integer(value.right) && integer(value.bottom);
    }
    bool atEnd() const { return m_pos == m_bytes.size(); }

private:
    std::span<const std::uint8_t> m_bytes;
    std::size_t m_pos = 0;
};

} // namespace ui
