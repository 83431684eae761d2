/*
 * Lets the user pick a tray route point by point while a temporary polyline shows it, and
 * classifies each point against a tray found in a square window around it. PickTrayPath records
 * one code and one tray id per point.
 */
#include "entities/trays/cabletray/TrayPathPicking.h"

#include "entities/trays/cabletray/FCQJLine.h"

#include "entities/FamilySettings.h"

#include "toolkit/FSsget.h"
#include "toolkit/KQT.h"

#include "cad/ObjectPtr.h"
#include "cad/Vocabulary.h"
#include "hostapp/editor/Editor.h"
#include "hostapp/session/DocumentManager.h"
#include "os/NumberText.h"

int ClassifyTrayPoint(const geom::Point3d& p, cad::ObjectId& id) {
    const double r = os::parseDouble(ReadSetting("100", "LINEWEIGHT", kQJLineSection));
    cad::ObjectIdArray found;
    // The window reaches r either way from p, so with the default of 100 it is a 200-unit square.
    FSsget().GetSSTwoPoint({p.x + r, p.y + r, p.z}, {p.x - r, p.y - r, p.z}, FCQJLine::kDxfName, found);
    for (const cad::ObjectId candidate : found) {
        // Set before opening, so if no candidate opens, id keeps the last one tried while
        // kTrayNone is returned.
        id = candidate;
        cad::ObjectPtr<FCQJLine> tray(candidate, cad::OpenMode::ForRead);
        if (!tray)
            continue;
        // Start and end are tested before the inner vertices, using exact point equality, and the
        // first tray that opens decides.
        if (p.isEqualTo(tray->startPoint()))
            return kTrayStart;
        if (p.isEqualTo(tray->endPoint()))
            return kTrayEnd;
        for (const geom::Point3d& vertex : tray->getlinepts())
            if (p.isEqualTo(vertex))
                return kTrayVertex;
        return kTrayOnTray;
    }
    return kTrayNone;
}

void RecordTrayPoint(const geom::Point3d& point, std::vector<int>& codes, cad::ObjectIdArray& ids) {
    cad::ObjectId id;
    codes.push_back(ClassifyTrayPoint(point, id));
    ids.push_back(id);
}

bool PickTrayPath(cad::Point3dArray& points, std::vector<int>& codes, cad::ObjectIdArray& ids) {
    cad::Editor& editor = cad::Editor::instance();
    geom::Point3d first, next;
    if (editor.getPoint("\n第一点:", first) != cad::RTNORM)
        return false;
    points.push_back(first);
    RecordTrayPoint(first, codes, ids);
    // If the second point is not given, the first point, code and id stay in the arrays even
    // though false is returned.
    if (editor.getPoint(first, "\n下一点:", next) != cad::RTNORM)
        return false;
    RecordTrayPoint(next, codes, ids);
    points.push_back(next);
    auto* route = new cad::Polyline;
    route->addVertexAt(0, geom::Point2d{first.x, first.y});
    route->addVertexAt(1, geom::Point2d{next.x, next.y});
    const cad::ObjectId shown =
        KQT::AddToModelSpaceAndClonse(route, cad::DocumentManager::instance().workingDatabase());
    geom::Point3d last = next;
    // Any result other than RTNORM, including Enter or cancel, ends the route and returns true.
    while (editor.getPoint(last, "\n下一点:", next) == cad::RTNORM) {
        RecordTrayPoint(next, codes, ids);
        points.push_back(next);
        last = next;
        cad::ObjectPtr<cad::Polyline> polyline(shown, cad::OpenMode::ForWrite);
        if (!polyline) {
            // Still taken away: the route must not stay behind in the drawing.
            KQT::del(shown);
            return false;
        }
        polyline->addVertexAt(polyline->numVerts(), geom::Point2d{next.x, next.y});
    }
    KQT::del(shown);
    return true;
}
