#pragma once
// The control objects a dialog makes for the kinds named in its description. Each control family
// registers its kind with a factory that makes an object without its window; the dialog gives it
// the window. A kind nobody registered gets a plain window, which the system's dialog classes
// replace with their own objects (Dialog::subclassDlgItem).

#include "ui/Window.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace ui {

using ControlFactory = std::function<std::unique_ptr<Window>()>;

// Registers (or replaces) the factory of a kind; kinds are matched ignoring case.
void registerControlKind(const std::string& kind, ControlFactory factory);
// A new object without its window for the kind.
std::unique_ptr<Window> makeControl(const std::string& kind);

struct DialogTemplate;
// The controls of the description made inside the parent, in the description's order, each a child
// and visible unless it starts hidden.
std::vector<std::unique_ptr<Window>> makeControls(Window& parent, const DialogTemplate& description);

} // namespace ui
