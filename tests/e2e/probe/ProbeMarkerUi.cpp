#include "ProbeMarkerUi.h"

#include "ProbeCalls.h"
#include "ProbeMarker.h"

#include "hostapp/editor/DoubleClickEdit.h"
#include "hostapp/editor/ObjectContextMenu.h"
#include "hostapp/selection/SelectionSets.h"

#include <string>

namespace probe {

namespace {

// Notes the entity and the pick point, and closes the entity without changing it.
class MarkerDoubleClick : public cad::DoubleClickEdit {
public:
    void startEdit(cad::Entity* entity, geom::Point3d pickPoint) override {
        record(*entity, "startEdit at " + pointText(pickPoint));
        entity->close();
    }
    void finishEdit() override { recordLoose("finishEdit"); }
};

// The marker's menu: two commands, a grey one and a pop-up with one more.
class MarkerMenu : public cad::UIContext {
public:
    MarkerMenu() {
        ui::Menu more;
        more.appendItem(ui::MfString, 201, "&Renumber");
        m_menu.appendItem(ui::MfString, 101, "&Grow");
        m_menu.appendItem(ui::MfString, 102, "&Shrink");
        m_menu.appendItem(ui::MfGrayed, 103, "Locked");
        m_menu.appendPopup("More", more);
    }
    ui::Menu* getMenuContext(const cad::RxClass* cls, const cad::ObjectIdArray& selection) override {
        recordLoose("getMenuContext " + cls->name() + " for " + std::to_string(selection.size()));
        return &m_menu;
    }
    // Notes the id and, as a module's handler does once it has acted on the selection, clears the
    // pick-first set.
    void onCommand(unsigned id) override {
        recordLoose("onCommand " + std::to_string(id));
        cad::SelectionSets::instance().setPickFirst({});
    }

private:
    ui::Menu m_menu;
};

MarkerDoubleClick g_doubleClick;
MarkerMenu g_menu;

constexpr const char* kAppId = "CustomEntityProbe";

} // namespace

void attachMarkerUi() {
    ProbeMarker::desc()->addX(cad::DoubleClickEdit::desc(), &g_doubleClick);
    cad::addObjectContextMenu(ProbeMarker::desc(), &g_menu, kAppId);
}

void detachMarkerUi() {
    cad::removeObjectContextMenu(ProbeMarker::desc(), &g_menu);
    ProbeMarker::desc()->delX(cad::DoubleClickEdit::desc());
}

} // namespace probe
