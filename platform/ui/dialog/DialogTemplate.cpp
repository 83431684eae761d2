#include "ui/dialog/DialogTemplate.h"

#include "os/Resources.h"

#include <cstring>
#include <iterator>

namespace ui {

namespace {

// The first bytes of every description, with the format's version.
constexpr char kMagic[] = {'D', 'L', 'G', '1'};

class Writer {
public:
    void magic() { m_bytes.insert(m_bytes.end(), std::begin(kMagic), std::end(kMagic)); }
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

// Reads what Writer wrote; every read fails, and keeps failing, once the bytes run out.
class Reader {
public:
    explicit Reader(std::span<const std::uint8_t> bytes) : m_bytes(bytes) {}
    bool number(std::uint32_t& value) {
        if (m_bytes.size() - m_pos < 4)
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
    bool magic() {
        if (m_bytes.size() < sizeof kMagic || std::memcmp(m_bytes.data(), kMagic, sizeof kMagic) != 0)
            return false;
        m_pos = sizeof kMagic;
        return true;
    }
    bool atEnd() const { return m_pos == m_bytes.size(); }

private:
    std::span<const std::uint8_t> m_bytes;
    std::size_t m_pos = 0;
};

} // namespace

std::vector<std::uint8_t> serializeDialogTemplate(const DialogTemplate& dialog) {
    Writer writer;
    writer.magic();
    writer.text(dialog.caption);
    writer.rect(dialog.rect);
    writer.number(dialog.style);
    writer.number(static_cast<std::uint32_t>(dialog.controls.size()));
    for (const ControlTemplate& control : dialog.controls) {
        writer.integer(control.id);
        writer.text(control.kind);
        writer.text(control.text);
        writer.rect(control.rect);
        writer.number(control.style);
        writer.number(control.hidden ? 1 : 0);
    }
    return writer.take();
}

std::optional<DialogTemplate> parseDialogTemplate(std::span<const std::uint8_t> bytes) {
    Reader reader(bytes);
    DialogTemplate dialog;
    std::uint32_t count = 0;
    if (!reader.magic() || !reader.text(dialog.caption) || !reader.rect(dialog.rect) ||
        !reader.number(dialog.style) || !reader.number(count))
        return std::nullopt;
    for (std::uint32_t i = 0; i < count; ++i) {
        ControlTemplate control;
        std::uint32_t hidden = 0;
        if (!reader.integer(control.id) || !reader.text(control.kind) || !reader.text(control.text) ||
            !reader.rect(control.rect) || !reader.number(control.style) || !reader.number(hidden))
            return std::nullopt;
        control.hidden = hidden != 0;
        dialog.controls.push_back(std::move(control));
    }
    if (!reader.atEnd())
        return std::nullopt;
    return dialog;
}

void addDialogResource(os::ResourceModule& module, int id, const DialogTemplate& dialog) {
    module.add(os::kDialogResource, id, serializeDialogTemplate(dialog));
}

std::optional<DialogTemplate> findDialogResource(int id) {
    const std::vector<std::uint8_t>* bytes = os::searchResource(os::kDialogResource, id);
    if (!bytes)
        return std::nullopt;
    return parseDialogTemplate(*bytes);
}

} // namespace ui
