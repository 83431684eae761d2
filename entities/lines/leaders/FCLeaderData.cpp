/*
 * Places a leader from two picked points and then shows its dialog. The leader is removed again
 * unless the dialog ends with OK. Double-click editing opens the same dialog on an existing
 * leader, and each path holds `leaderResources` so the dialog template is found.
 */
#include "entities/lines/leaders/FCLeaderData.h"

#include "entities/lines/leaders/DLGLeader.h"
#include "entities/lines/leaders/FNCLeader.h"

#include "entities/AppendToModelSpace.h"
#include "entities/DoubleClickEdits.h"

#include "toolkit/CXData.h"
#include "toolkit/KQT.h"

#include "cad/ObjectPtr.h"
#include "hostapp/display/DisplayRequests.h"
#include "hostapp/editor/Editor.h"
#include "os/Resources.h"

namespace {

// The mark every leader the command places carries; nothing reads it back.
const char* const kLeaderXData = "KQLINELEAD";

} // namespace

// The second pick is taken relative to the first point.
void FCLeaderData::draw() {
    cad::Editor& editor = cad::Editor::instance();
    geom::Point3d first, second;
    if (editor.getPoint("\n 点取开始点：", first) != cad::RTNORM)
        return;
    if (editor.getPoint(first, "\n 点取结束点：", second) != cad::RTNORM)
        return;
    // The new leader reads its defaults from the settings.
    auto* leader = new FNCLeader(first, second);
    cad::ObjectId id;
    // On failure the leader is deleted only while no database holds it, because a database that
    // holds it owns it.
    if (AppendToModelSpace(leader, id) != cad::Status::Ok || id.isNull()) {
        if (!leader->database())
            delete leader;
        return;
    }
    m_id = id;
    // Marks the new leader with `kLeaderXData`.
    CXData::SetXData(id, kLeaderXData, true);
    cad::flushGraphics();
    cad::updateDisplay();
    // Cancelling, or a leader that cannot be opened, erases the new leader.
    if (!show(id)) {
        KQT::DelObj(id);
        return;
    }
    cad::flushGraphics();
    cad::updateDisplay();
}

// The leader stays open for write while the dialog runs, since OK writes straight into it.
bool FCLeaderData::show(cad::ObjectId id) {
    os::ResourceScope resources(leaderResources());
    DLGLeader dialog;
    cad::ObjectPtr<FNCLeader> leader(id, cad::OpenMode::ForWrite);
    if (!leader)
        return false;
    dialog.m_leader = leader.get();
    if (dialog.doModal() != ui::IdOk)
        return false;
    leader->redrawent();
    return true;
}

void kqdrawleard() {
    FCLeaderData().draw();
}

// Entities that are not leaders are ignored.
void AcDbLeaderDoubleClickEdit::startEdit(cad::Entity* entity, geom::Point3d) {
    auto* leader = FNCLeader::cast(entity);
    if (!leader)
        return;
    os::ResourceScope resources(leaderResources());
    pardel::RunDialogOnEntity(entity, [&] {
        DLGLeader dialog;
        dialog.m_leader = leader;
        if (dialog.doModal() == ui::IdOk)
            leader->redrawent();
    });
}

void AcDbLeaderDoubleClickEdit::attach() {
    pardel::attachDoubleClickEdit<FNCLeader, AcDbLeaderDoubleClickEdit>();
}

void AcDbLeaderDoubleClickEdit::detach() {
    pardel::detachDoubleClickEdit<FNCLeader>();
}
