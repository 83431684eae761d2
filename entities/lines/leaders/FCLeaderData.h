#pragma once
// The leader command: two picks place a bare leader, then its dialog gives it its text and look;
// cancelling the dialog takes the leader away again. Also the double-click edit of a leader.

#include "cad/ObjectId.h"
#include "hostapp/editor/DoubleClickEdit.h"

#include <string>

// The leader command's record: it receives the new leader's id.
class FCLeaderData {
public:
    cad::ObjectId m_id;
    std::string m_layer;

    void draw();
    // Shows the dialog on the leader; true when it ended with OK.
    bool show(cad::ObjectId id);
};

// The application's command "drawleard".
void kqdrawleard();

// Double-clicking a leader opens its dialog with the document locked and the leader open for
// write; the leader redraws after OK.
class AcDbLeaderDoubleClickEdit : public cad::DoubleClickEdit {
public:
    void startEdit(cad::Entity* entity, geom::Point3d pickPoint) override;
    void finishEdit() override {}

    // Made and attached to the leader's class at start-up; detached and destroyed at unload.
    static void attach();
    static void detach();
};
