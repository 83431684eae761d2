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

// A head line with the vertices, then the drawn pieces.
void dumpConnectionLine(cad::ObjectId id) {
    cad::ObjectPtr<KQGPLine> line(id, cad::OpenMode::ForRead);
    if (!line)
        return;
    std::string text = "\nKQGPLINE #" + KQT::GetObjectHandle(id) + " isK=" + std::to_string(line->get_isK()) +
                       " kLength=" + KQT::double2str(line->get_kLength(), 2) +
                       " rest=" + std::to_string(line->isRest()) + " vertices=";
    for (unsigned int i = 0; i < line->numVerts(); ++i) {
        geom::Point3d p;
        line->getPointAt(i, p);
        text += point(p);
    }
    std::vector<cad::Polyline*> pieces;
    line->GetEnts(pieces);
    for (cad::Polyline* piece : pieces) {
        geom::Point3d a, b;
        piece->getPointAt(0, a);
        piece->getPointAt(1, b);
        text += "\n  piece " + point(a) + point(b);
        delete piece;
    }
    shared::CommandLine::instance().print(text);
}
