/*
 * Builds the module's resources in memory on the first call: the bar's dialog template and the two
 * popup menus are added only when the template is not yet found in the module. Later calls return
 * the same module without adding anything.
 */
#include "tabbar/QuinselResources.h"

#include "os/Resources.h"
#include "ui/Menu.h"
#include "ui/Window.h"
#include "ui/dialog/DialogTemplate.h"

namespace {

// Builds a menu with one popup named name, holding the items in the order given as string items
// that carry their command ids.
ui::Menu popupMenu(const char* name, std::initializer_list<std::pair<unsigned, const char*>> items) {
    ui::Menu popup;
    for (const auto& [id, text] : items)
        popup.appendItem(ui::MfString, id, text);
    ui::Menu menu;
    menu.appendPopup(name, std::move(popup));
    return menu;
}

} // namespace

os::ResourceModule& QuinselResources() {
    os::ResourceModule& module = os::resourceModule("Quinsel.arx");
    // The template is checked as the marker for all three resources, because all three are added
    // together.
    if (!module.find(os::kDialogResource, kTabBarTemplate)) {
        // Dialog units are taken as pixels: there is no unit conversion without a screen.
        ui::addDialogResource(module, kTabBarTemplate, {"", {0, 0, 186, 11}, ui::WsChild, {}});
        ui::addMenuResource(module, kTabMenu,
                            popupMenu("", {{kCloseCommand, "关闭"}, {kAboutCommand, "关于"}}));
        ui::addMenuResource(module, kStripMenu,
                            popupMenu("TabPopupMenu", {{kNewCommand, "新建"},
                                                       {kOpenCommand, "打开"},
                                                       {kCloseAllCommand, "关闭全部"},
                                                       {kAboutCommand, "关于"}}));
    }
    return module;
}
