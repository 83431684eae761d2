/*
 * Creating a frame and editing one both end in storeAndCount. Creating starts from the project
 * defaults and the polyline's vertices; editing starts from the frame's stored data. storeAndCount
 * writes the dialog's data onto the frame and counts only that frame, through a model holding that
 * single frame id. It then replaces the frame's table when the check box was left checked.
 */
#include "app/counting/CountCommands.h"

#include "app/counting/CBlkCount.h"
#include "app/counting/CDLGCOUNTINFO.h"
#include "app/counting/CountFrameData.h"
#include "app/counting/CountTables.h"

#include "app/core/EntityTags.h"

#include "toolkit/CKQLineInfo.h"
#include "toolkit/KQT.h"
#include "toolkit/KQTPLLine.h"

namespace {

// The frame's data as the dialog left it written, the frame counted, and its table replaced when
// the user asked for it.
void storeAndCount(cad::ObjectId frame, const CountFrameData& data, bool updateTable) {
    // The data must be written first. CountAll reads each frame's data back from the frame itself,
    // and it skips any frame whose tag is not active.
    data.WriteTo(frame);
    CBlkCount model;
    model.frameIds.push_back(frame);
    model.CountAll();
    if (!updateTable)
        return;
    // The old table is found by the frame's handle and erased before the new one is drawn. Without
    // this step, each edit would leave another table.
    DeleteCountTable(KQT::GetObjectHandle(frame));
    model.DrawTables();
}

} // namespace

void CreateCountFrame(cad::ObjectId outline) {
    CountFrameData data;
    data.LoadDefaults();
    KQTPLLine::getALLPoints(outline, data.outline);
    bool updateTable = true;
    if (!RunCountInfoDialog(data, updateTable)) {
        // A cancelled dialog on a new frame erases the drawn polyline, so no outline is left
        // without frame data.
        KQT::del(outline);
        return;
    }
    storeAndCount(outline, data, updateTable);
}

void CBlkCount::EditFrame(cad::ObjectId frame) {
    // A double-click on anything that is not a count frame does nothing.
    if (!IsCountFrame(frame))
        return;
    CountFrameData data;
    data.ReadFrom(frame);
    bool updateTable = true;
    if (RunCountInfoDialog(data, updateTable))
        storeAndCount(frame, data, updateTable);
}

void kqcuse() {
    CKQLineInfo line;
    if (line.draw() == 0)
        return;
    line.setlayer(kCountOutlineLayer);
    line.Setclose(line.m_idLine);
    CreateCountFrame(line.m_idLine);
}

void kqcrect() {
    CKQLineInfo line;
    if (line.DrawRect() == 0)
        return;
    line.Setclose(line.m_idLine);
    CreateCountFrame(line.m_idLine);
}

void CBlkCount::ShowCount() {
    // Tables are erased even when the drawing has no count frames.
    DeleteAllCountTables();
    if (!SelectFrames())
        return;
    CountAll();
    DrawTables();
}
