/*
 * Maps control kind names to factories that build window objects whose windows are not made yet,
 * and builds a dialog's controls from its description. The map starts with the static, button and
 * edit kinds. Keys are stored upper-cased, so lookups ignore ASCII case. makeControls then creates
 * each object's window under the parent, in the description's order.
 */
#include "ui/dialog/ControlKinds.h"

#include "os/AsciiCase.h"
#include "ui/controls/Button.h"
#include "ui/controls/Edit.h"
#include "ui/controls/Static.h"
#include "ui/dialog/DialogTemplate.h"

#include <map>

namespace ui {

namespace {

template <typename T> ControlFactory factoryOf() {
    // Window::Deferred makes the object without its window; create gives it one later.
    return [] { return std::make_unique<T>(Window::Deferred{}); };
}

std::map<std::string, ControlFactory>& factories() {
    static auto* kinds = new std::map<std::string, ControlFactory>{
        {os::upperAscii(kStaticKind), factoryOf<Static>()},
        {os::upperAscii(kButtonKind), factoryOf<Button>()},
        {os::upperAscii(kEditKind), factoryOf<Edit>()},
    };
    return *kinds;
}

} // namespace

void registerControlKind(const std::string& kind, ControlFactory factory) {
    factories()[os::upperAscii(kind)] = std::move(factory);
}

std::unique_ptr<Window> makeControl(const std::string& kind) {
    const auto found = factories().find(os::upperAscii(kind));
    if (found == factories().end())
        return std::make_unique<Window>(Window::Deferred{});
    return found->second();
}

std::vector<std::unique_ptr<Window>> makeControls(Window& parent, const DialogTemplate& description) {
    std::vector<std::unique_ptr<Window>> controls;
    for (const ControlTemplate& item : description.controls) {
        std::unique_ptr<Window> object = makeControl(item.kind);
        const unsigned visible = item.hidden ? 0u : unsigned{WsVisible};
        // Every control becomes a child of the parent, and the visible style is added unless the
        // item starts hidden.
        object->create(&parent, item.rect, item.id, item.style | WsChild | visible, item.text);
        controls.push_back(std::move(object));
    }
    return controls;
}

} // namespace ui
