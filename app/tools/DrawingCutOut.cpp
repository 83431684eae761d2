/*
 * Copies the part of the drawing inside a rectangle the user draws, then lets the user drag the
 * copy elsewhere. After confirmation and the rectangle, CutOut offsets the rectangle into a closed
 * frame, selects the entities within or crossing the rectangle, copies them, and trims each copy
 * to the frame. Lines and lightweight polylines are split at their crossings, block references are
 * clipped with the host's xclip command, and other entities are first wrapped in an anonymous
 * block so they can be clipped too. The rectangle is deleted, and the frame travels with the
 * copies; a cancelled drag deletes the copies, the frame and the wrapping blocks.
 */
#include "app/tools/DrawingCutOut.h"

#include "entities/trays/equipref/FNCRef.h"

#include "toolkit/CDrag.h"
#include "toolkit/CKQBlk.h"
#include "toolkit/CKQEnt.h"
#include "toolkit/CKQGeo.h"
#include "toolkit/CSysVar.h"
#include "toolkit/FSsget.h"
#include "toolkit/KQT.h"
#include "toolkit/KQTCurve.h"
#include "toolkit/KQTLine.h"
#include "toolkit/KQTPLLine.h"

#include "cad/Database.h"
#include "cad/Dictionary.h"
#include "cad/Entity.h"
#include "cad/ObjectPtr.h"
#include "hostapp/editor/Editor.h"
#include "hostapp/selection/SelectionSets.h"
#include "ui/MessageBox.h"

#include <algorithm>

namespace {

// The frame runs this far outside the rectangle (the offset's side follows the rectangle's
// clockwise vertices), so the selections never find it.
constexpr double kFrameOffset = -0.001;

// Each id once, where it first stands: an entity both selections found is copied once.
cad::ObjectIdArray withoutRepeats(const cad::ObjectIdArray& ids) {
    // A linear search per id keeps the order of first appearance.
    cad::ObjectIdArray once;
    for (cad::ObjectId id : ids)
        if (std::find(once.begin(), once.end(), id) == once.end())
            once.push_back(id);
    return once;
}

bool standsInModelSpace(cad::ObjectId id) {
    cad::ObjectPtr<cad::Entity> entity(id, cad::OpenMode::ForRead);
    // Attributes are owned by their reference, not by model space, so they fail this test; an
    // entity that does not open counts as false.
    return entity && entity->ownerId() == id.database()->modelSpaceId();
}

// Whether the reference's extension dictionary holds a spatial filter that opens.
bool hasClipBoundary(cad::ObjectId reference) {
    cad::ObjectId dictionary;
    // If the reference does not open, the id stays null, the dictionary below fails to open, and
    // the result is false.
    if (cad::ObjectPtr<cad::Entity> entity(reference, cad::OpenMode::ForRead); entity)
        dictionary = entity->extensionDictionary();
    cad::ObjectPtr<cad::Dictionary> extension(dictionary, cad::OpenMode::ForRead);
    cad::ObjectId filters;
    return extension && extension->getAt("ACAD_FILTER", filters) == cad::Status::Ok &&
           cad::ObjectPtr<cad::DbObject>(filters, cad::OpenMode::ForRead);
}

// Runs a host command from code with CMDECHO 0, and OSMODE 0 where it takes points.
void runQuietly(const cad::ResBuf* command) {
    // Declared before the call so both settings hold while the command runs.
    CSysVar osmode("OSMODE", 0, 1);
    CSysVar echo("CMDECHO", 0, 1);
    cad::Editor::instance().runCommand(command);
}

} // namespace

void SelectByPolygon(const cad::Point3dArray& points, const std::string& types, const std::string& mode,
                     cad::ObjectIdArray& ids) {
    // With no points, ids is left as it was.
    if (points.empty())
        return;
    // An empty type list sends no filter, so all types are selected; otherwise the list becomes a
    // DXF group 0 filter such as "*".
    const cad::ResBufPtr filter(types.empty() ? nullptr : cad::buildRbChain({{cad::RTDXF0, types}}));
    cad::SelectionSets& sets = cad::SelectionSets::instance();
    cad::SelectionSetName found = 0;
    // When the selection fails, ids is left as it was.
    if (sets.select(mode, points, filter.get(), found) != cad::RTNORM)
        return;
    KQT::SS2Array(found, ids);
    sets.free(found);
}

void DrawingCutOut::Run() {
    if (ui::messageBox("是否要在图纸上割出局部图\n本次操作的对象可能比较复杂,建议先保存图纸", {},
                       ui::Buttons::YesNo) != ui::Answer::Yes)
        return;
    // Cancelling the rectangle ends the command with nothing changed.
    if (!m_rectangleDrawer.DrawRect())
        return;
    m_rectangle = m_rectangleDrawer.m_idLine;
    // Automatic line dragging is off for the whole cut and is switched back on whichever way
    // CutOut returns.
    fent_setauto(false);
    CutOut();
    fent_setauto(true);
}

void DrawingCutOut::CutOut() {
    // Zooms to the rectangle so the on-screen selections reach everything in it; "ZOOM P" below
    // restores the view.
    KQT::Zoom(m_rectangle, 1.0, true);
    // Closed so the offset and the vertex list form a full loop.
    KQTPLLine::Setclose(m_rectangle, true);
    m_frame = KQTPLLine::Cutoffectpline(m_rectangle, kFrameOffset);
    // The frame is closed so the crossing and inside tests treat it as an area.
    KQTPLLine::Setclose(m_frame, true);
    KQTPLLine::getALLPoints(m_frame, m_frameVertices);
    KQTPLLine::getALLPoints(m_rectangle, m_rectangleVertices);
    // A rectangle without width or height has no frame.
    if (m_frameVertices.size() < 3 || m_rectangleVertices.size() < 3 ||
        !FSsget().GetSSTwoPoint(m_rectangleVertices[0], m_rectangleVertices[2], "*", m_selection)) {
        // Nothing to cut out: the rectangle and any frame go again.
        KQT::DelObj(cad::ObjectIdArray{m_rectangle, m_frame});
        return;
    }
    // A crossing-polygon selection whose results add to the two-point one; repeats are removed
    // below.
    SelectByPolygon(m_rectangleVertices, "*", "CP", m_selection);
    const cad::ResBufPtr zoomBack(
        cad::buildRbChain({{cad::RTSTR, std::string("ZOOM")}, {cad::RTSTR, std::string("P")}}));
    runQuietly(zoomBack.get());
    m_selection = withoutRepeats(m_selection);
    // The selections also find the rectangle itself, which must not be copied.
    CKQEnt::RemoveId(m_selection, {m_rectangle});
    const cad::ObjectIdArray result = ClippedCopies();
    geom::Point3d placed;
    // A completed drag leaves the copies at their new place, with the originals untouched.
    if (CDrag::Move(placed, result, "\n移动", m_rectangleVertices[0]))
        return;
    // A cancelled drag leaves no trace: neither the cut-out nor the blocks made for its clipping.
    KQT::DelObj(result);
    KQT::DelObj(m_clippingBlocks);
}

cad::ObjectIdArray DrawingCutOut::ClippedCopies() {
    cad::ObjectIdArray result;
    // Only the copies are trimmed, so the selected originals stay whole.
    for (cad::ObjectId copy : KQT::CopyEnt(m_selection)) {
        // The copy gives the attributes of a copied reference too: they stay with their reference.
        if (!standsInModelSpace(copy))
            continue;
        // A copy can yield no pieces, one, or several.
        const cad::ObjectIdArray clipped = ClipToFrame(copy);
        result.insert(result.end(), clipped.begin(), clipped.end());
    }
    // The rectangle is deleted only once copying is done; the frame goes last into the result so
    // it moves with the copies.
    KQT::DelObj(m_rectangle);
    result.push_back(m_frame);
    return result;
}

cad::ObjectIdArray DrawingCutOut::ClipToFrame(cad::ObjectId entity) {
    if (CKQEnt::isLINE(entity))
        return ClipLine(entity);
    if (CKQEnt::isLWPOLYLINE(entity))
        return ClipPolyline(entity);
    // ClipBlocks clips only plain INSERT references, so a reference that passes only isKQINSERT is
    // returned unclipped.
    if (CKQEnt::isINSERT(entity) || CKQEnt::isKQINSERT(entity)) {
        ClipBlocks({entity});
        return {entity};
    }
    // The wrapping block is inserted at the frame's first vertex, and its definition is recorded
    // so a cancel can delete it.
    const cad::ObjectId reference = CKQBlk::CreatNoNameBLK({entity}, m_frameVertices.front());
    m_clippingBlocks.push_back(CKQBlk::GetBlkRecId(reference));
    ClipBlocks({reference});
    return {reference};
}

cad::ObjectIdArray DrawingCutOut::ClipLine(cad::ObjectId line) {
    cad::Point3dArray crossings;
    KQTCurve::Get2EntInterset(crossings, line, m_frame);
    geom::Point3d start, end;
    KQTCurve::GetLineStartEnd(line, start, end);
    // With one crossing, one end lies inside; for a line from (0,0) to (5,5) crossing at (2,2)
    // with (5,5) inside, the start moves to (2,2).
    if (crossings.size() == 1) {
        if (CKQGeo::IsPtInArea(end, m_frameVertices))
            KQTLine::SetLineStartp(line, crossings[0]);
        else
            KQTLine::SetLineEndp(line, crossings[0]);
    } else if (crossings.size() == 2) {
        // With two crossings, the line keeps only the span between them, in the order the
        // intersection gives.
        KQTLine::SetLineStartp(line, crossings[0]);
        KQTLine::SetLineEndp(line, crossings[1]);
    } else if (crossings.size() > 2) {
        // With more crossings, the line is cut at start, crossings and end, and a piece is kept
        // when its midpoint lies inside the frame.
        cad::Point3dArray stops{start};
        stops.insert(stops.end(), crossings.begin(), crossings.end());
        stops.push_back(end);
        cad::ObjectIdArray pieces;
        for (std::size_t k = 1; k < stops.size(); ++k) {
            if (!CKQGeo::IsPtInArea(CKQGeo::Mid(stops[k - 1], stops[k]), m_frameVertices))
                continue;
            cad::ObjectId piece = KQT::CopyEnt(line);
            KQTLine::SetLineStartp(piece, stops[k - 1]);
            KQTLine::SetLineEndp(piece, stops[k]);
            pieces.push_back(piece);
        }
        KQT::DelObj(line);
        return pieces;
    }
    // Without crossings, the line stays whole.
    return {line};
}

cad::ObjectIdArray DrawingCutOut::ClipPolyline(cad::ObjectId polyline) {
    // Opening the polyline gives it distinct ends to cut between.
    KQTPLLine::Setclose(polyline, false);
    cad::Point3dArray crossings;
    KQTCurve::Get2EntInterset(crossings, polyline, m_frame);
    if (crossings.empty())
        return {polyline};
    geom::Point3d start, end;
    KQTCurve::GetLineStartEnd(polyline, start, end);
    cad::Point3dArray stops{start};
    stops.insert(stops.end(), crossings.begin(), crossings.end());
    stops.push_back(end);
    // Sorting the stops along the curve makes the spans alternate between inside and outside.
    KQTPLLine::SortPtInCurve(stops, polyline);
    cad::ObjectIdArray pieces;
    // For example, a start inside with crossings c1 and c2 keeps start–c1 and c2–end and drops
    // c1–c2.
    bool inside = CKQGeo::IsPtInArea(start, m_frameVertices);
    for (std::size_t k = 1; k < stops.size(); ++k, inside = !inside) {
        if (!inside)
            continue;
        cad::ObjectId piece = KQT::CopyEnt(polyline);
        KQTPLLine::CutFrom2Pt(stops[k - 1], stops[k], piece);
        pieces.push_back(piece);
    }
    // Only the copied inside spans remain.
    KQT::DelObj(polyline);
    return pieces;
}

void DrawingCutOut::ClipBlocks(const cad::ObjectIdArray& ids) const {
    for (cad::ObjectId reference : ids) {
        if (!CKQEnt::isINSERT(reference))
            continue;
        const std::string xclip = "_.xclip";
        // A reference that already has a clip boundary gets an extra "y" answer before "s"; both
        // chains then hand over the frame.
        const cad::ResBufPtr command(hasClipBoundary(reference)
                                         ? cad::buildRbChain({{cad::RTSTR, xclip},
                                                              {cad::RTENAME, reference},
                                                              {cad::RTSTR, std::string()},
                                                              {cad::RTSTR, std::string("_n")},
                                                              {cad::RTSTR, std::string("y")},
                                                              {cad::RTSTR, std::string("s")},
                                                              {cad::RTENAME, m_frame}})
                                         : cad::buildRbChain({{cad::RTSTR, xclip},
                                                              {cad::RTENAME, reference},
                                                              {cad::RTSTR, std::string()},
                                                              {cad::RTSTR, std::string("_n")},
                                                              {cad::RTSTR, std::string("s")},
                                                              {cad::RTENAME, m_frame}}));
        // Each reference runs its own xclip with OSMODE and CMDECHO at 0.
        runQuietly(command.get());
    }
}

void KQTXQG() {
    // A fresh object per run, so no rectangle, frame or selection carries over between runs.
    DrawingCutOut().Run();
}
