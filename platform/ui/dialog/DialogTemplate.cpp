/*
 * Turns dialog descriptions into the bytes of a "DIALOG" resource and back, and stores and finds
 * them by id. After the mark come the caption, rectangle, style and control count, then for each
 * control its id, kind, text, rectangle, style and hidden flag. The parser reads the fields in
 * exactly that order, so the two must change together.
 */
#include "ui/dialog/DialogTemplate.h"

#include "os/Resources.h"
#include "ui/ResourceBytes.h"

namespace ui {

namespace {

// The first bytes of every description, with the format's version.
constexpr std::string_view kMark = "DLG1";

} // namespace

std::vector<std::uint8_t> serializeDialogTemplate(const DialogTemplate& dialog) {
    ResourceWriter writer(kMark);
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
        // Written as 1 or 0; the parser takes any nonzero value as hidden.
        writer.number(control.hidden ? 1 : 0);
    }
    return writer.take();
}

std::optional<DialogTemplate> parseDialogTemplate(std::span<const std::uint8_t> bytes) {
    ResourceReader reader(bytes, kMark);
    DialogTemplate dialog;
    std::uint32_t count = 0;
    if (!reader.text(dialog.caption) || !reader.rect(dialog.rect) || !reader.number(dialog.style) ||
        !reader.number(count))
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
    // Trailing bytes after the last control also reject it.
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
    // Bytes that are found but fail to parse also give nothing, so doModal returns -1 for them.
    return parseDialogTemplate(*bytes);
}

} // namespace ui
