// The interactive dialogues of CKQLineInfo: plain point after point, and with arcs, closing
// options and undo.

#include "toolkit/CKQLineInfo.h"

#include "cad/ObjectPtr.h"
#include "cad/entities/Polyline.h"
#include "geom/Tolerance.h"
#include "hostapp/editor/Editor.h"
#include "shared/CommandLine.h"
#include "toolkit/CKQGeo.h"

using cad::ObjectPtr;
using cad::OpenMode;
using cad::Polyline;
using geom::Point2d;
using geom::Point3d;

namespace {

// Drops z; the polyline holds two-dimensional vertices only.
Point2d plan(const Point3d& pt) {
    return {pt.x, pt.y};
}

// Lifts vertex `index` back to a point with z 0; the index must be below numVerts().
Point3d vertexAt(const Polyline& polyline, unsigned int index) {
    Point2d vertex;
    polyline.getPoint2dAt(index, vertex);
    return {vertex.x, vertex.y, 0};
}

// The point of the guide line nearest to pt: the line through the last vertex along the last
// segment, prolonged. A segment of no length gives no direction, and the last vertex is taken.
Point3d footOnGuideLine(const Polyline& polyline, const Point3d& pt) {
    // Needs at least two vertices, which every polyline drawEx holds has.
    const unsigned int count = polyline.numVerts();
    const Point2d last = plan(vertexAt(polyline, count - 1));
    const geom::Vector2d direction = last - plan(vertexAt(polyline, count - 2));
    const double tol = geom::Tolerance::global().equalPoint;
    if (direction.lengthSqrd() <= tol * tol)
        return {last.x, last.y, 0};
    // Projection onto the guide line: last (2, 0), previous (0, 0) and pt (5, 3) give direction
    // (2, 0), factor 6 / 4 = 1.5 and foot (5, 0).
    const Point2d foot =
        last + direction * ((plan(pt) - last).dotProduct(direction) / direction.lengthSqrd());
    return {foot.x, foot.y, 0};
}

// Asks for the second and the end point of an arc.
bool askArc(Point3d& second, Point3d& end) {
    // False once either answer is not a point; the end is not asked after a failed second point.
    cad::Editor& editor = cad::Editor::instance();
    return editor.getPoint("\n圆弧第二点: ", second) == cad::RTNORM &&
           editor.getPoint("\n圆弧终点: ", end) == cad::RTNORM;
}

} // namespace

// The point list is appended to, not cleared, and keeps the points given before an early return.
int CKQLineInfo::draw() {
    cad::Editor& editor = cad::Editor::instance();
    Point3d first;
    if (editor.getPoint("\n第一点:", first) != cad::RTNORM)
        return 0;
    m_arptLine.push_back(first);
    Point3d next;
    if (editor.getPoint(first, "\n下一点:", next) != cad::RTNORM)
        return 0;
    m_arptLine.push_back(next);
    // The polyline appears only once two points are known; later points extend it in place.
    create({plan(first), plan(next)});
    // Enter, escape or any non-point answer ends the loop and still counts as success.
    while (editor.getPoint(next, "\n下一点:", next) == cad::RTNORM) {
        m_arptLine.push_back(next);
        ObjectPtr<Polyline> polyline(m_idLine, OpenMode::ForWrite);
        if (!polyline)
            return 0;
        appendVertex(*polyline, plan(next));
    }
    return 1;
}

bool CKQLineInfo::drawEx() {
    cad::Editor& editor = cad::Editor::instance();
    Point3d first;
    if (editor.getPoint("\n第一点: ", first) != cad::RTNORM)
        return false;

    Point3d last;
    // Lets the answer A arrive as a keyword (RTKWORD) instead of being rejected.
    editor.initGet(0, "A");
    const int started = editor.getPoint(first, "\n圆弧A/<指定下一点>", last);
    std::string keyword;
    if (started == cad::RTNORM) {
        create({plan(first), plan(last)}, 0, true);
    } else if (started == cad::RTKWORD && editor.getInput(keyword) == cad::RTNORM && keyword == "A") {
        Point3d second;
        if (!askArc(second, last))
            return false;
        // The arc's bulge goes on the first vertex, bending the first segment through the second
        // arc point.
        create({plan(first), plan(last)}, CKQGeo::GetBulgeOf3Pt(first, second, last), true);
    } else {
        return false;
    }

    for (;;) {
        editor.initGet(0, "A C G J U H");
        Point3d picked;
        const int answer =
            editor.getPoint(last, "\n圆弧A/闭合C/隔一点闭合G/隔一点J/回退U/换向H<下一点>", picked);
        // Cleared each round so a point answer never matches the keyword of an earlier round.
        keyword.clear();
        if (answer == cad::RTKWORD)
            editor.getInput(keyword);
        else if (answer != cad::RTNORM)
            // The dialogue ends here; a polyline that undo erased is not a drawing.
            return !m_idLine.isNull();
        // H is accepted but changes nothing; the prompt repeats.
        if (keyword == "H")
            continue;

        ObjectPtr<Polyline> polyline(m_idLine, OpenMode::ForWrite);
        if (!polyline)
            return false;
        const unsigned int count = polyline->numVerts();
        if (answer == cad::RTNORM) {
            appendVertex(*polyline, plan(picked));
            last = picked;
        } else if (keyword == "A") {
            Point3d second;
            Point3d end;
            if (!askArc(second, end))
                return false;
            // The bulge on the current last vertex turns the segment to the new end into an arc
            // through `second`.
            polyline->setBulgeAt(count - 1,
                                 CKQGeo::GetBulgeOf3Pt(vertexAt(*polyline, count - 1), second, end));
            appendVertex(*polyline, plan(end));
            last = end;
        } else if (keyword == "C") {
            if (count >= 3) {
                polyline->setClosed(true);
                return true;
            }
            shared::CommandLine::instance().print("\n点数少于3, 不得闭合, 重新选择: \n");
        } else if (keyword == "G") {
            if (count == 2) {
                shared::CommandLine::instance().print("\n点数少于3, 不满足隔一点闭合条件, 重新选择:\n");
                continue;
            }
            // Closes via the foot of the first vertex on the guide line: vertices (0, 0), (4, 1),
            // (4, 3) get (4, 0) added, then the closing segment runs back to (0, 0).
            appendVertex(*polyline, plan(footOnGuideLine(*polyline, vertexAt(*polyline, 0))));
            polyline->setClosed(true);
            return true;
        } else if (keyword == "J") {
            Point3d between;
            if (editor.getPoint("\n指定点:", between) != cad::RTNORM)
                continue;
            // The line runs straight on to the foot nearest `between`, then turns to `between`
            // itself.
            appendVertex(*polyline, plan(footOnGuideLine(*polyline, between)));
            appendVertex(*polyline, plan(between));
            last = between;
        } else if (keyword == "U") {
            // Undoing the second vertex erases the whole polyline and clears both ids; the
            // dialogue goes on, and ending it now returns false.
            if (count == 2) {
                polyline->erase();
                m_idLine = cad::ObjectId::kNull;
                m_nameLine = cad::ObjectId::kNull;
                continue;
            }
            // The new last vertex, count - 2, loses its bulge so no arc leads from it any more.
            polyline->removeVertexAt(count - 1);
            polyline->setBulgeAt(count - 2, 0);
            last = vertexAt(*polyline, count - 2);
        }
    }
}
