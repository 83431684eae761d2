/*
 * Builds equipment-reference test drawings. The constructor registers FNCRef and clears the
 * command line, and the destructor clears it again. placeBox makes the "BOX" block on first use
 * and places it through FCRefInfo, and polylines are added and read back as their vertices.
 */
#include "EquipRefFixture.h"

#include "entities/trays/equipref/FCRefInfo.h"

#include "shared/CommandLine.h"
#include "toolkit/CKQBlk.h"

#include "cad/ObjectPtr.h"
#include "cad/entities/Line.h"
#include "cad/entities/Polyline.h"

namespace testsupport {

EquipRefDrawing::EquipRefDrawing() {
    FNCRef::rxInit();
    shared::CommandLine::instance().clear();
}

EquipRefDrawing::~EquipRefDrawing() {
    shared::CommandLine::instance().clear();
}

cad::ObjectId EquipRefDrawing::addBox(const std::string& name) {
    return addBlock(db, name, {new cad::Line({0, 0, 0}, {100, 50, 0})});
}

cad::ObjectId EquipRefDrawing::placeBox(const geom::Point3d& at, double rotation) {
    cad::ObjectId record;
    // The block is added only when no record of that name is found, so repeated placements share
    // one block.
    if (!CKQBlk::GetRecid("BOX", record))
        addBox("BOX");
    FCRefInfo info;
    // A result other than 1 fails the test without stopping it, and info.id is returned either
    // way.
    EXPECT_EQ(info.insterbFm("/nowhere/none.dwg", "BOX", at, rotation, 1, 0, 0), 1);
    return info.id;
}

cad::ObjectId EquipRefDrawing::addPolyline(const std::vector<geom::Point3d>& points) {
    auto* line = new cad::Polyline;
    for (const geom::Point3d& p : points)
        line->addVertexAt(line->numVerts(), geom::Point2d{p.x, p.y});
    return add(line);
}

std::vector<geom::Point3d> EquipRefDrawing::vertices(cad::ObjectId polyline) {
    std::vector<geom::Point3d> points;
    cad::ObjectPtr<cad::Polyline> line(polyline, cad::OpenMode::ForRead);
    // An id that cannot be opened as a polyline gives no points.
    for (unsigned int i = 0; line && i < line->numVerts(); ++i) {
        geom::Point3d p;
        line->getPointAt(i, p);
        points.push_back(p);
    }
    return points;
}

} // namespace testsupport
