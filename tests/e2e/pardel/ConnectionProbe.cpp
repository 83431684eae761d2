/*
 * Connection-line commands for the probe: draw a line through answered points, break or restore
 * every line through KQGPLineData, and print a line's pieces by the ends of each polyline GetEnts
 * returns.
 */
#include "ConnectionProbe.h"

#include "entities/lines/connections/KQGPLine.h"
#include "entities/lines/connections/KQGPLineData.h"

#include "toolkit/KQT.h"

#include "cad/ObjectPtr.h"
#include "hostapp/editor/Editor.h"
#include "shared/CommandLine.h"

#include <string>

namespace {

std::string point(const geom::Point3d& p) {
    return "(" + KQT::double2str(p.x, 2) + "," + KQT::double2str(p.y, 2) + ")";
}

} // namespace

void connectionLineCommand() {
    cad::Point3dArray points;
    geom::Point3d p;
    // Any answer other than RTNORM ends the points, and draw gets whatever was gathered, even
    // none.
    while (cad::Editor::instance().getPoint("\npoint: ", p) == cad::RTNORM)
        points.push_back(p);
    KQGPLineData().draw(points);
}

void breakConnectionLinesCommand() {
    KQGPLineData().breakline();
}

void restoreConnectionLinesCommand() {
    KQGPLineData().restline();
}

// The pieces the line draws, whole or broken.
void printConnectionLayout(cad::ObjectId id) {
    cad::ObjectPtr<KQGPLine> line(id, cad::OpenMode::ForRead);
    if (!line)
        return;
    std::string text = "\nlayout #" + KQT::GetObjectHandle(id);
    std::vector<cad::Polyline*> pieces;
    line->GetEnts(pieces);
    for (cad::Polyline* piece : pieces) {
        geom::Point3d a, b;
        piece->getPointAt(0, a);
        piece->getPointAt(1, b);
        text += "\n  piece " + point(a) + point(b);
        // Each piece GetEnts returns is deleted here once printed; only its first two vertices are
        // shown.
        delete piece;
    }
    shared::CommandLine::instance().print(text);
}
