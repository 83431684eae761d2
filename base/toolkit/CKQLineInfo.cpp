/*
 * Builds and edits one lightweight polyline held by id. A CKQLineInfo either reads an existing
 * polyline's vertices into m_arptLine or draws a new one into model space from points. The setters
 * then restyle that polyline by opening it for write through m_idLine. m_nameLine and m_idLine are
 * given the same id both in the constructor and in create. draw refreshes m_arptLine, but the
 * methods that add vertices change only the polyline in the drawing, so m_arptLine can fall behind
 * it.
 */
#include "toolkit/CKQLineInfo.h"

#include "cad/LinetypeFile.h"
#include "cad/ObjectPtr.h"
#include "cad/entities/Polyline.h"
#include "hostapp/editor/Editor.h"
#include "hostapp/session/DocumentManager.h"
#include "toolkit/KQLayer.h"
#include "toolkit/KQT.h"

#include <algorithm>

using cad::ObjectPtr;
using cad::OpenMode;
using cad::Polyline;
using geom::Point2d;
using geom::Point3d;

// Index numVerts() places the vertex after the last one, with bulge 0.
void CKQLineInfo::appendVertex(Polyline& polyline, Point2d pt) {
    // A width of -1 leaves the vertex at the polyline's default width.
    polyline.addVertexAt(polyline.numVerts(), pt, 0, -1, -1);
}

CKQLineInfo::CKQLineInfo(cad::ObjectId id) : m_nameLine(id), m_idLine(id) {
    if (id.isNull())
        return;
    // A null id, or an id that does not open as a polyline, leaves m_arptLine empty.
    ObjectPtr<Polyline> polyline(id, OpenMode::ForRead);
    if (!polyline)
        return;
    for (unsigned int i = 0; i < polyline->numVerts(); ++i) {
        Point2d vertex;
        polyline->getPoint2dAt(i, vertex);
        // The stored vertices get z = 0 whatever the polyline's elevation.
        m_arptLine.push_back({vertex.x, vertex.y, 0});
    }
}

void CKQLineInfo::create(const cad::Point2dArray& vertices, double firstBulge, bool linetypeGeneration) {
    auto* polyline = new Polyline;
    polyline->setPlinegen(linetypeGeneration);
    for (const Point2d& vertex : vertices)
        appendVertex(*polyline, vertex);
    // Only the first segment gets a bulge, so all other segments stay straight. An empty array
    // gives a polyline with no vertex.
    if (!vertices.empty())
        polyline->setBulgeAt(0, firstBulge);
    // The new id replaces whatever polyline this object held before.
    m_idLine = KQT::AddToModelSpaceAndClonse(polyline, cad::DocumentManager::instance().workingDatabase());
    m_nameLine = m_idLine;
}

int CKQLineInfo::draw(cad::Point3dArray& pts) {
    cad::Point2dArray vertices;
    for (const Point3d& pt : pts)
        vertices.push_back({pt.x, pt.y});
    return draw(vertices);
}

int CKQLineInfo::draw(cad::Point2dArray& pts) {
    m_arptLine.clear();
    for (const Point2d& pt : pts)
        m_arptLine.push_back({pt.x, pt.y, 0});
    // draw returns 1 whether or not the polyline reached the drawing.
    create(pts);
    return 1;
}

int CKQLineInfo::DrawRect() {
    cad::Editor& editor = cad::Editor::instance();
    Point3d first;
    if (editor.getPoint("\n输入范围点:", first) != cad::RTNORM)
        return 0;
    Point3d opposite;
    if (editor.getCorner(first, "\n下一点:", opposite) != cad::RTNORM)
        return 0;
    const double minX = std::min(first.x, opposite.x);
    const double maxX = std::max(first.x, opposite.x);
    const double minY = std::min(first.y, opposite.y);
    const double maxY = std::max(first.y, opposite.y);
    // The corners are put in order whichever way the user dragged. Example: first (5,5) and
    // opposite (1,2) give (1,2), (1,5), (5,5), (5,2).
    cad::Point3dArray corners{{minX, minY, 0}, {minX, maxY, 0}, {maxX, maxY, 0}, {maxX, minY, 0}};
    draw(corners);
    // The polyline is closed afterwards, so the fourth corner joins the first without a repeated
    // point.
    Setclose(m_idLine);
    return 1;
}

int CKQLineInfo::DrawRect(Point3d p1, Point3d p2) {
    // Repeating p1 as the fifth point closes the outline by its geometry, and the two middle
    // corners get z = 0.
    cad::Point3dArray points{p1, {p2.x, p1.y, 0}, p2, {p1.x, p2.y, 0}, p1};
    return draw(points);
}

void CKQLineInfo::Setclose(cad::ObjectId id) {
    ObjectPtr<Polyline> polyline(id, OpenMode::ForWrite);
    if (polyline && !polyline->isClosed())
        polyline->setClosed(true);
}

int CKQLineInfo::setline(std::string layer, double width, int colour, std::string linetype,
                         double linetypeScale) {
    if (m_idLine.isNull())
        return 0;
    if (!layer.empty())
        KQLayer::SetEntLayer(m_idLine, layer);
    ObjectPtr<Polyline> polyline(m_idLine, OpenMode::ForWrite);
    if (polyline) {
        // A negative number or an empty string means "leave as is"; the one-setting helpers below
        // pass these for every other setting.
        if (colour >= 0)
            polyline->setColorIndex(colour);
        if (!linetype.empty()) {
            // The line type is loaded into the drawing before the polyline names it.
            addlinetype(linetype);
            polyline->setLinetype(linetype);
        }
        if (linetypeScale >= 0)
            polyline->setLinetypeScale(linetypeScale);
        if (width >= 0)
            for (unsigned int i = 0; i < polyline->numVerts(); ++i)
                polyline->setWidthsAt(i, width, width);
    }
    // The result is 1 for any held id, even when the polyline does not open.
    return 1;
}

int CKQLineInfo::setweight(double width) {
    return setline({}, width, -1, {}, -1.0);
}

int CKQLineInfo::setcolor(int colour) {
    return setline({}, -1.0, colour, {}, -1.0);
}

int CKQLineInfo::setlinetype(std::string linetype) {
    return setline({}, -1.0, -1, std::move(linetype), -1.0);
}

int CKQLineInfo::setlinesc(double linetypeScale) {
    return setline({}, -1.0, -1, {}, linetypeScale);
}

int CKQLineInfo::setlayer(std::string layer) {
    if (m_idLine.isNull())
        return 0;
    return KQLayer::SetEntLayer(m_idLine, std::move(layer));
}

int CKQLineInfo::setweight(int index, double width) {
    if (m_idLine.isNull())
        return 0;
    ObjectPtr<Polyline> polyline(m_idLine, OpenMode::ForWrite);
    // Only a positive width at an existing vertex index is applied; 1 is returned either way.
    if (polyline && width > 0 && index >= 0 && static_cast<unsigned int>(index) < polyline->numVerts())
        polyline->setWidthsAt(static_cast<unsigned int>(index), width, width);
    return 1;
}

int CKQLineInfo::setlinetype(cad::ObjectId linetypeId) {
    ObjectPtr<Polyline> polyline(m_idLine, OpenMode::ForWrite);
    if (polyline)
        polyline->setLinetype(linetypeId);
    return 1;
}

int CKQLineInfo::addlinetype(std::string& name) {
    // Whether the line type was found, or is there already, the caller goes on to set it by name.
    if (cad::Database* db = cad::DocumentManager::instance().workingDatabase())
        cad::loadLinetypeFile(name, "acad.lin", *db);
    return 1;
}

// Appends after the polyline's last vertex in the drawing; m_arptLine is left unchanged.
int CKQLineInfo::addendpt(Point2d pt) {
    if (m_idLine.isNull())
        return 0;
    ObjectPtr<Polyline> polyline(m_idLine, OpenMode::ForWrite);
    if (!polyline)
        return 0;
    appendVertex(*polyline, pt);
    return 1;
}

int CKQLineInfo::addendpt(Point3d pt) {
    // The point's z is dropped.
    return addendpt(Point2d{pt.x, pt.y});
}

Point3d CKQLineInfo::getLastP() {
    if (m_idLine.isNull())
        return {};
    ObjectPtr<Polyline> polyline(m_idLine, OpenMode::ForWrite);
    if (!polyline || polyline->numVerts() == 0)
        return {};
    // A closed polyline ends where it starts.
    const unsigned int index = polyline->isClosed() ? 0 : polyline->numVerts() - 1;
    Point3d last;
    polyline->getPointAt(index, last);
    return last;
}

int CKQLineInfo::addpt(Point3d pt, int index) {
    if (m_idLine.isNull())
        return 0;
    ObjectPtr<Polyline> polyline(m_idLine, OpenMode::ForWrite);
    // A negative index, or one at or past the vertex count, returns 0 before anything changes.
    if (!polyline || index < 0 || static_cast<unsigned int>(index) >= polyline->numVerts())
        return 0;
    appendVertex(*polyline, {pt.x, pt.y});
    return 1;
}
