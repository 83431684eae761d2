#pragma once
// Dialog descriptions: a dialog's caption, placement and style and its controls (id, kind, text,
// position, style), as the system's dialog resources give them. A description is stored as the
// "DIALOG" resource of its id in a module's resources and found through the current-resource-module
// stack, so a module that makes its own resources current gets its own dialogs.
//
// Positions are taken as given, in the dialog's client coordinates; there is no unit conversion
// without a screen.

#include "ui/Rect.h"

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace os {
class ResourceModule;
}

namespace ui {

// The kinds of control this folder and the controls folder make; other control families register
// theirs (see ControlKinds.h).
inline constexpr const char* kStaticKind = "static";
inline constexpr const char* kButtonKind = "button";
inline constexpr const char* kEditKind = "edit";

struct ControlTemplate {
    int id = 0;
    std::string kind;
    std::string text;
    Rect rect;
    // The control's own style bits and the general ones it needs (tab stop, group, disabled); the
    // dialog adds the child style, and the visible style unless the control starts hidden.
    unsigned style = 0;
    bool hidden = false;
};

struct DialogTemplate {
    std::string caption;
    Rect rect; // the dialog's place on the screen, or in its parent's client area for a child dialog
    unsigned style = 0;
    std::vector<ControlTemplate> controls;
};

// The description as the bytes of a "DIALOG" resource, and back (nothing for bytes that are not a
// description).
std::vector<std::uint8_t> serializeDialogTemplate(const DialogTemplate& dialog);
std::optional<DialogTemplate> parseDialogTemplate(std::span<const std::uint8_t> bytes);

// Stores the description as the module's "DIALOG" resource of that id.
void addDialogResource(os::ResourceModule& module, int id, const DialogTemplate& dialog);
// The description of that id: the current resource module's first, then any module's.
std::optional<DialogTemplate> findDialogResource(int id);

} // namespace ui
