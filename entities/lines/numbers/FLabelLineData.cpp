/*
 * Creates number lines and room lines in the working database and edits existing ones by id. A new
 * line is built by newLine() from the family's settings. append() then puts it into model space on
 * the number-line layer and remembers its id. Each editing member records the id in m_idLine,
 * opens the line for write and changes its records or vertices. show() hands the open line to
 * DLGLabelLine.
 */
#include "entities/lines/numbers/FLabelLineData.h"

#include "entities/lines/numbers/FLabelLineDialog.h"

#include "toolkit/KQLayer.h"
#include "toolkit/KQT.h"

#include "cad/ObjectPtr.h"
#include "hostapp/editor/Editor.h"
#include "hostapp/session/DocumentManager.h"
#include "os/Resources.h"

// The height is assigned after getdef(), so h replaces whatever txth getdef() leaves. Vertices are
// appended at numVerts(), which keeps the order of the points. The entity takes the width LW and
// colour index LC held in the line's own settings.
template <class Line> Line* FLabelLineData<Line>::newLine(const cad::Point2dArray& points, double h) {
    auto* line = new Line;
    line->getdef();
    line->txth = h;
    for (const geom::Point2d& p : points)
        line->addVertexAt(line->numVerts(), p);
    line->setWeight(line->LW);
    line->setColorIndex(line->LC);
    return line;
}

// Returns 0 when the working database gives back a null id. On success both m_idLine and
// m_nameLine hold the new id, which addendpt() and the editing members work from.
template <class Line> int FLabelLineData<Line>::append(Line* line) {
    const cad::ObjectId id =
        KQT::AddToModelSpaceAndClonse(line, cad::DocumentManager::instance().workingDatabase());
    if (id.isNull())
        return 0;
    m_idLine = id;
    m_nameLine = id;
    KQLayer::SetEntLayer(id, std::string(kNumberLineLayer));
    return 1;
}

// The z of every point is dropped: the line gets the 2D points, and m_arptLine is emptied and
// refilled with the same points at z 0.
template <class Line> int FLabelLineData<Line>::drawNUM(cad::Point3dArray& pts, double h) {
    m_arptLine.clear();
    cad::Point2dArray points;
    for (const geom::Point3d& p : pts) {
        points.push_back({p.x, p.y});
        m_arptLine.push_back({p.x, p.y, 0});
    }
    return append(newLine(points, h));
}

template <class Line> int FLabelLineData<Line>::drawNUM(double h) {
    cad::Editor& editor = cad::Editor::instance();
    geom::Point3d first;
    geom::Point3d next;
    // Cancelling either of the first two prompts returns 0 before anything is created; the second
    // prompt is based on the first point.
    if (editor.getPoint("\n第一点:", first) != cad::RTNORM ||
        editor.getPoint(first, "\n下一点:", next) != cad::RTNORM)
        return 0;
    if (!append(newLine({{first.x, first.y}, {next.x, next.y}}, h)))
        return 0;
    // Each further point is based on the last one and passed to addendpt(). The loop ends on the
    // first input that is not a point, and the line drawn so far stays, so the result is 1.
    while (editor.getPoint(next, "\n下一点:", next) == cad::RTNORM) {
        addendpt(next);
        // The line is reopened by id after each addendpt(), and its width and colour index are
        // applied again from LW and LC.
        cad::ObjectPtr<Line> line(m_idLine, cad::OpenMode::ForWrite);
        if (line) {
            line->setWeight(line->LW);
            line->setColorIndex(line->LC);
        }
    }
    return 1;
}

template <class Line> void FLabelLineData<Line>::adddata(cad::ObjectId id, const Record& data) {
    m_idLine = id;
    cad::ObjectPtr<Line> line(id, cad::OpenMode::ForWrite);
    if (!line)
        return;
    line->m_data.push_back(data);
    line->setWeight(line->getWeight());
}

template <class Line>
void FLabelLineData<Line>::addmidpt(cad::ObjectId id, Record data, int n, geom::Point3d pt) {
    m_idLine = id;
    cad::ObjectPtr<Line> line(id, cad::OpenMode::ForWrite);
    if (line)
        line->addmidpt(data, n, pt);
}

template <class Line> void FLabelLineData<Line>::delmidpt(cad::ObjectId id, int n) {
    m_idLine = id;
    cad::ObjectPtr<Line> line(id, cad::OpenMode::ForWrite);
    if (!line)
        return;
    // Removing a vertex from a two-vertex line would leave a single point, so the whole line is
    // erased instead.
    if (line->numVerts() == 2)
        line->erase();
    else
        line->delmidpt(n);
}

template <class Line>
void FLabelLineData<Line>::setroomname(cad::ObjectId id, const std::string& room, int n) {
    m_idLine = id;
    cad::ObjectPtr<Line> line(id, cad::OpenMode::ForWrite);
    if (!line)
        return;
    // An n outside 0..size-1 leaves every record as it was.
    if (n >= 0 && static_cast<std::size_t>(n) < line->m_data.size())
        line->m_data[static_cast<std::size_t>(n)].room = room;
    line->setColorIndex(line->colorIndex());
}

template <class Line> void FLabelLineData<Line>::Getdata(cad::ObjectId id, std::vector<Record>& data) {
    m_idLine = id;
    cad::ObjectPtr<Line> line(id, cad::OpenMode::ForWrite);
    if (line)
        data = line->m_data;
}

template <class Line> void FLabelLineData<Line>::Setdata(cad::ObjectId id, const std::vector<Record>& data) {
    m_idLine = id;
    cad::ObjectPtr<Line> line(id, cad::OpenMode::ForWrite);
    if (line)
        line->m_data = data;
}

template <class Line> bool FLabelLineData<Line>::show(cad::ObjectId id) {
    m_idLine = id;
    // The resources are registered before the scope and the dialog, which is built from
    // kLineDialog in that module. The line stays open for write until show() returns, after the
    // dialog has closed.
    registerLineResources();
    os::ResourceScope resources(os::resourceModule(kPardelResources));
    cad::ObjectPtr<Line> line(id, cad::OpenMode::ForWrite);
    if (!line)
        return false;
    DLGLabelLine<Line> dialog(*line);
    return dialog.doModal() == ui::IdOk;
}

template <class Line> double FLabelLineData<Line>::GetTextHeight(cad::ObjectId id) {
    m_idLine = id;
    cad::ObjectPtr<cad::Polyline> line(id, cad::OpenMode::ForWrite);
    // The id is opened as a polyline and tried against both classes whatever Line is, so
    // FNUMLineData can also read a room line's height.
    if (auto* number = cad::rxCast<FNUMLine>(line.get()))
        return number->txth;
    if (auto* room = cad::rxCast<FRoomLine>(line.get()))
        return room->txth;
    return 5.0;
}

// Explicit instantiations matching the extern declarations in the header.
template class FLabelLineData<FNUMLine>;
template class FLabelLineData<FRoomLine>;
