// The host's editing commands on an equipment reference and the line whose end lies on its link
// point: the end follows the reference once, whether the command moves the line too or not, and
// whichever of the two it takes first.

#include "entities/trays/equipref/FCRefInfo.h"
#include "entities/trays/equipref/FNCRef.h"

#include "ScratchInstallation.h"

#include "cad/BlockTable.h"
#include "cad/ObjectPtr.h"
#include "cad/entities/Line.h"
#include "cad/entities/Polyline.h"
#include "hostapp/session/HostLoop.h"
#include "testing/Drawing.h"
#include "testing/GeomMatchers.h"
#include "testing/HostTest.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using cad::ObjectId;
using cad::ObjectPtr;
using cad::OpenMode;
using geom::Point3d;
using ::testing::Contains;
using testsupport::IsNear;
using Points = std::vector<Point3d>;

// A reference of a block spanning (-100,-50)-(100,50) at (1000,1000): its link point on the middle
// of the right side, grip 7, is (1100,1000), where the line starts.
const Points kLine{{1100, 1000, 0}, {1100, 500, 0}, {2000, 500, 0}};

class LinkedLineEditTest : public testsupport::HostTest, protected testsupport::ScratchInstallation {
protected:
    void SetUp() override {
        HostTest::SetUp();
        FNCRef::rxInit();
    }

    // A new drawing, current, holding the reference and the line, and nothing else in the host.
    void newDrawing() {
        testsupport::resetHost();
        db = cad::DocumentManager::instance().newDocument()->database();
        const ObjectId block =
            testsupport::addBlock(*db, "BOX", {new cad::Line({-100, -50, 0}, {100, 50, 0})});
        ref = testsupport::addEntity(*db,
                                     FCRefInfo::newEquipmentReference(block, {1000, 1000, 0}, 0, {1, 1, 1}));
        auto* polyline = new cad::Polyline;
        for (const Point3d& p : kLine)
            polyline->addVertexAt(polyline->numVerts(), {p.x, p.y});
        line = testsupport::addEntity(*db, polyline);
    }

    static std::string handleOf(ObjectId id) {
        return "#" + ObjectPtr<cad::Entity>(id, OpenMode::ForRead)->handle().text();
    }

    // The script with "REF" and "LINE" standing for the two entities' handles.
    std::string withHandles(std::string script) const {
        for (const auto& [name, id] :
             {std::pair{std::string("REF"), ref}, std::pair{std::string("LINE"), line}})
            for (std::size_t at = script.find(name); at != std::string::npos; at = script.find(name))
                script.replace(at, name.size(), handleOf(id));
        return script;
    }

    static Points verticesOf(const cad::Polyline& polyline) {
        Points points;
        for (unsigned int i = 0; i < polyline.numVerts(); ++i) {
            Point3d p;
            polyline.getPointAt(i, p);
            points.push_back(p);
        }
        return points;
    }

    // The link points, in world coordinates, of every equipment reference of model space.
    Points linkPoints() const {
        Points points;
        for (ObjectId id :
             ObjectPtr<cad::BlockTableRecord>(db->modelSpaceId(), OpenMode::ForRead)->entityIds())
            if (ObjectPtr<FNCRef> equipment(id, OpenMode::ForRead); equipment)
                equipment->GetWcsLinePoint(points);
        return points;
    }

    cad::Database* db = nullptr;
    ObjectId ref, line;
    cad::HostLoop loop;
};

bool samePoints(const Points& a, const Points& b) {
    return std::ranges::equal(a, b, [](const Point3d& p, const Point3d& q) { return p.isEqualTo(q); });
}

std::string text(const Points& points) {
    std::string out;
    for (const Point3d& p : points)
        out += "(" + std::to_string(p.x) + "," + std::to_string(p.y) + ")";
    return out;
}

TEST_F(LinkedLineEditTest, TheLinesEndFollowsTheReferenceOnceWhetherTheLineIsEditedWithItOrNot) {
    const std::string bothInOrder = "(select REF)\n(select LINE)\n";
    const std::string bothLineFirst = "(select LINE)\n(select REF)\n";
    const std::string refOnly = "(select REF)\n";
    struct Case {
        const char* name;
        std::string selection;
        std::string command;
        Points line;
    };
    // Moved with the reference, the line keeps its shape; dragged by it, its end lands on the new
    // link point and the vertex after it keeps the first segment square.
    const std::string move = "MOVE\n0,0\n0,1000\n";
    const Points moved{{1100, 2000, 0}, {1100, 1500, 0}, {2000, 1500, 0}};
    const Points movedEnd{{1100, 2000, 0}, {1100, 500, 0}, {2000, 500, 0}};
    const std::string rotate = "ROTATE\n0,0\n90\n";
    const Points rotated{{-1000, 1100, 0}, {-500, 1100, 0}, {-500, 2000, 0}};
    const Points rotatedEnd{{-1000, 1100, 0}, {-1000, 500, 0}, {2000, 500, 0}};
    const std::string scale = "SCALE\n0,0\n2\n";
    const Points scaled{{2200, 2000, 0}, {2200, 1000, 0}, {4000, 1000, 0}};
    const Points scaledEnd{{2200, 2000, 0}, {2200, 500, 0}, {2000, 500, 0}};
    // MIRROR keeping the sources and COPY copy: the original line stays with the original reference.
    const std::string mirror = "MIRROR\n0,0\n0,1000\n\n";
    const std::string copy = "COPY\n0,0\n0,1000\n\n";
    // The pasted reference comes in where its original stands, then moves to the point given: the
    // line on the original's link point stays with the original.
    const std::string paste = "COPYCLIP\nPASTECLIP\n900,1950\n";
    // MIRROR erasing the sources mirrors the reference itself, which drags the line's end as it goes.
    const std::string mirrorItself = "MIRROR\n0,0\n0,1000\nY\n";
    const Points mirrored{{-1100, 1000, 0}, {-1100, 500, 0}, {-2000, 500, 0}};
    const Points mirroredEnd{{-1100, 1000, 0}, {-1100, 500, 0}, {2000, 500, 0}};
    // Grip 7 of the reference is its link point under the line's start, whose own grip 0 is hot
    // with it when the line is selected too.
    const std::string grip = "(grip REF 7 0,1000)\n";
    const Case cases[] = {
        {"MOVE, reference then line", bothInOrder, move, moved},
        {"MOVE, line then reference", bothLineFirst, move, moved},
        {"MOVE, one crossing window", "", "MOVE\nC\n1050,990\n1150,1040\n\n0,0\n0,1000\n", moved},
        {"MOVE, the reference alone", refOnly, move, movedEnd},
        {"ROTATE, reference then line", bothInOrder, rotate, rotated},
        {"ROTATE, line then reference", bothLineFirst, rotate, rotated},
        {"ROTATE, the reference alone", refOnly, rotate, rotatedEnd},
        {"SCALE, reference then line", bothInOrder, scale, scaled},
        {"SCALE, line then reference", bothLineFirst, scale, scaled},
        {"SCALE, the reference alone", refOnly, scale, scaledEnd},
        {"MIRROR, reference then line", bothInOrder, mirror, kLine},
        {"MIRROR, line then reference", bothLineFirst, mirror, kLine},
        {"MIRROR, the reference alone", refOnly, mirror, kLine},
        {"MIRROR itself, reference then line", bothInOrder, mirrorItself, mirrored},
        {"MIRROR itself, line then reference", bothLineFirst, mirrorItself, mirrored},
        {"MIRROR itself, the reference alone", refOnly, mirrorItself, mirroredEnd},
        {"COPY, reference then line", bothInOrder, copy, kLine},
        {"COPY, the reference alone", refOnly, copy, kLine},
        {"COPYCLIP and PASTECLIP, the reference alone", refOnly, paste, kLine},
        {"grip stretch, reference then line", bothInOrder, grip, movedEnd},
        {"grip stretch, line then reference", bothLineFirst, grip, movedEnd},
        {"grip of the reference alone", refOnly, grip, movedEnd},
        {"grip of an unselected reference", "", grip, movedEnd},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        newDrawing();
        ASSERT_EQ(testsupport::runScript(loop, withHandles(c.selection + c.command)), "");
        ObjectPtr<cad::Polyline> edited(line, OpenMode::ForRead);
        ASSERT_TRUE(edited);
        EXPECT_TRUE(samePoints(verticesOf(*edited), c.line)) << text(verticesOf(*edited));
        edited.close();
        // Every line, a mirrored copy too, starts on a link point of a reference.
        const Points links = linkPoints();
        for (ObjectId id :
             ObjectPtr<cad::BlockTableRecord>(db->modelSpaceId(), OpenMode::ForRead)->entityIds())
            if (ObjectPtr<cad::Polyline> polyline(id, OpenMode::ForRead); polyline) {
                const Point3d start = verticesOf(*polyline).front();
                EXPECT_THAT(links, Contains(IsNear(start)));
            }
    }
}

} // namespace
