/*
 * Builds the number line's right-click menu and turns its picks into queued command strings. The
 * host calls getMenuContext with the current selection. OnUpdateMenu uses that selection to grey
 * or enable items, and onCommand uses it to queue the item's command and, for the properties item,
 * to remember the first selected line. The queued showfline command later opens that line's dialog
 * and then forgets the line. One menu object exists per module, made by attachNumberLineMenu and
 * destroyed by detachNumberLineMenu.
 */
#include "entities/lines/numbers/FNUMLEdUIContext.h"

#include "entities/lines/numbers/FLabelLineData.h"
#include "entities/lines/numbers/FLineResources.h"

#include "hostapp/session/CommandStack.h"
#include "hostapp/session/HostWindow.h"
#include "os/Resources.h"

#include <memory>

namespace {

constexpr unsigned kBatchEdit = 210;
constexpr unsigned kProperties = 205;

// The command string each item queues.
const char* commandOf(unsigned id) {
    // Ids not listed here give null, the batch-edit item among them, and onCommand then queues
    // nothing. Each string ends in a newline, so it runs as if Enter were pressed.
    switch (id) {
    case kProperties:
        return "showfline\n";
    case 211:
        return "kqdrawfycE\n";
    case 207:
        return "kqdrawfyc\n";
    case 208:
        return "kqdrawfdel\n";
    case 209:
        return "kqdrawfadd\n";
    case 214:
        return "kqdrawRyc\n";
    case 215:
        return "kqdrawRdel\n";
    case 216:
        return "kqdrawRadd\n";
    default:
        return nullptr;
    }
}

std::unique_ptr<FNUMLEdUIContext> theMenu;

} // namespace

FNUMLEdUIContext::FNUMLEdUIContext() {
    if (std::optional<ui::Menu> menu = ui::loadMenuResource(kNumberLineMenu))
        m_menu = std::move(*menu);
}

ui::Menu* FNUMLEdUIContext::getMenuContext(const cad::RxClass*, const cad::ObjectIdArray& selection) {
    // The pop-up is taken afresh on every right-click, so OnUpdateMenu always works on the one
    // just handed out.
    m_popup = m_menu.subMenu(0);
    m_selection = selection;
    OnUpdateMenu();
    return m_popup;
}

void FNUMLEdUIContext::OnUpdateMenu() {
    if (!m_popup)
        return;
    // Items 214, 215 and 216 are left out, so they keep whatever state the menu resource gives
    // them.
    const unsigned oneLine[] = {kProperties, 211, 207, 208, 209};
    m_popup->enableItem(kBatchEdit, ui::MfGrayed | ui::MfDisabled);
    for (unsigned id : oneLine)
        m_popup->enableItem(id, ui::MfGrayed | ui::MfDisabled);
    if (m_selection.size() == 1)
        for (unsigned id : oneLine)
            m_popup->enableItem(id, ui::MfEnabled);
}

void FNUMLEdUIContext::onCommand(unsigned id) {
    os::ResourceScope resources(os::resourceModule(kPardelResources));
    // Cleared before anything else, so any pick other than the properties item drops a line
    // remembered earlier.
    m_line = {};
    if (const char* command = commandOf(id)) {
        cad::focusMainWindow();
        // Queued for the current document without activating it, echoed as typed.
        cad::CommandStack::instance().sendStringToExecute(nullptr, command, false, false, true);
        // Only the first selected object is remembered; showfline reads it when the queued command
        // runs.
        if (id == kProperties && !m_selection.empty())
            m_line = m_selection.front();
    }
    cad::repostCommandPrompt();
    // Cleared so the next menu starts from the selection the host hands in then.
    m_selection.clear();
}

void showfline() {
    FNUMLEdUIContext* menu = numberLineMenu();
    if (!menu || menu->rememberedLine().isNull())
        return;
    const cad::ObjectId line = menu->rememberedLine();
    FNUMLineData data;
    data.show(line);
    // Forgotten after the dialog, so a second showfline does nothing.
    menu->forgetLine();
}

void attachNumberLineMenu() {
    // Attaching twice adds nothing, and without the registered class there is nothing to hang the
    // menu on.
    if (theMenu || !FNUMLine::desc())
        return;
    registerLineResources();
    os::ResourceScope resources(os::resourceModule(kPardelResources));
    theMenu = std::make_unique<FNUMLEdUIContext>();
    cad::addObjectContextMenu(FNUMLine::desc(), theMenu.get(), kPardelResources);
}

// Detaching without a menu is a no-op.
void detachNumberLineMenu() {
    if (!theMenu)
        return;
    os::ResourceScope resources(os::resourceModule(kPardelResources));
    if (FNUMLine::desc())
        cad::removeObjectContextMenu(FNUMLine::desc(), theMenu.get());
    theMenu.reset();
}

FNUMLEdUIContext* numberLineMenu() {
    return theMenu.get();
}
