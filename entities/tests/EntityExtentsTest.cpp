// Every entity family of the module answers its extents with the box of what it draws, in a
// drawing, where the families draw their labels, outlines and symbols: picks, windows and the
// spatial index find an entity by those extents.

#include "entities/lines/connections/KQGPLine.h"
#include "entities/lines/counting/FCountLine.h"
#include "entities/lines/leaders/FCLeader.h"
#include "entities/lines/leaders/FNCLeader.h"
#include "entities/lines/numbers/FNUMLine.h"
#include "entities/lines/numbers/FRoomLine.h"
#include "entities/trays/cabletray/FCQJLine.h"
#include "entities/trays/equipref/FCRefInfo.h"
#include "entities/trays/equipref/FNCRef.h"
#include "entities/trays/pasline/FCPASLine.h"
#include "entities/trays/trayline/FNQJLine.h"

#include "ScratchInstallation.h"
#include "testing/Drawing.h"

#include "cad/ObjectPtr.h"
#include "cad/entities/Circle.h"
#include "cad/entities/Line.h"
#include "cad/graphics/DrawnExtents.h"
#include "cad/graphics/GraphicsRecorder.h"
#include "os/NumberText.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

// Each test gets both a working drawing, whose db and add() the cases use, and a scratch
// installation; the constructor calls rxInit on ten entity classes before any test body makes one
// of them.
class EntityExtentsTest : public testsupport::WorkingDrawing, protected testsupport::ScratchInstallation {
protected:
    EntityExtentsTest() {
        FNCLeader::rxInit();
        FCLeader::rxInit();
        FCQJLine::rxInit();
        FCPASLine::rxInit();
        FNCRef::rxInit();
        FNQJLine::rxInit();
        FNUMLine::rxInit();
        FRoomLine::rxInit();
        FCountLine::rxInit();
        KQGPLine::rxInit();
    }
};

// Each point is appended after the current last vertex (index numVerts()), so the path keeps the
// given order; for example {{10,10},{300,200}} gives a two-vertex line. The new object belongs to
// the caller until it is handed on.
template <class Line> Line* through(std::initializer_list<geom::Point2d> points) {
    auto* line = new Line;
    for (const geom::Point2d& p : points)
        line->addVertexAt(line->numVerts(), p, 0, 0, 0);
    return line;
}

// Extents are written as "(minx,miny)-(maxx,maxy)" with three decimals and no z. Invalid extents
// become "none", and differences that round away at three decimals compare equal; the tray test
// expects, for example, "(0.000,-55.000)-(3000.000,2000.000)"-style text.
std::string box(const geom::Extents3d& extents) {
    if (!extents.isValid())
        return "none";
    const auto n = [](double v) { return os::formatFixed(v, 3); };
    return "(" + n(extents.minPoint.x) + "," + n(extents.minPoint.y) + ")-(" + n(extents.maxPoint.x) + "," +
           n(extents.maxPoint.y) + ")";
}

TEST_F(EntityExtentsTest, EachFamilysExtentsAreTheBoxOfWhatItDraws) {
    // The two blocks give the broadcast line and the equipment reference something to draw: a
    // circle of radius 150 for the speaker, and a 100 by 50 diagonal line for the equipment.
    const cad::ObjectId speaker = testsupport::addBlock(db, "SPK", {new cad::Circle({0, 0, 0}, 150)});
    const cad::ObjectId equipment =
        testsupport::addBlock(db, "BOX", {new cad::Line({0, 0, 0}, {100, 50, 0})});
    // Each case keeps a name for failure messages and a factory that returns a new entity that is
    // not yet in the drawing.
    struct Case {
        const char* name;
        std::function<cad::Entity*()> make;
    };
    const Case cases[] = {
        {"leader with a framed text on the right, away from the origin",
         [] {
             auto* leader = new FNCLeader({5000, 3000, 0}, {5400, 3600, 0});
             // There are two text lines, one of them non-ASCII, so the label's box comes from more
             // than one line.
             leader->data().lines = {{"ABC"}, {"下行"}};
             leader->data().frameMode = 2;
             leader->data().arrowMode = 11;
             leader->data().arrowSize = 50;
             return leader;
         }},
        {"leader to the left, text below the shoulder",
         [] {
             auto* leader = new FNCLeader({-2000, 100, 0}, {-2600, 500, 0});
             leader->data().lines = {{"WXYZ"}};
             leader->data().linePosition = -1;
             leader->data().arrowMode = 4;
             return leader;
         }},
        {"older leader",
         [] {
             return through<FCLeader>({{10, 10}, {300, 200}});
         }},
        {"broadcast line",
         [&] {
             // This lambda and the next capture by reference because they read the block ids
             // above, which outlive the loop that calls them.
             auto* line = new FCPASLine(cad::Point3dArray{{0, 0, 0}, {6000, 0, 0}});
             line->m_speaker = speaker;
             line->m_box = speaker;
             line->count = 3;
             return line;
         }},
        {"equipment reference, turned",
         [&] {
             return FCRefInfo::newEquipmentReference(equipment, {700, 800, 0}, 0.5, {});
         }},
        {"tray line",
         [] {
             return through<FNQJLine>({{0, 0}, {800, 600}});
         }},
        {"number line",
         [] {
             auto* line = through<FNUMLine>({{0, 0}, {1000, 0}, {1000, 800}});
             // There is one number entry per vertex: three vertices give N0, N1 and N2.
             line->m_data.resize(3);
             for (std::size_t i = 0; i < 3; ++i)
                 line->m_data[i].num = "N" + std::to_string(i);
             return line;
         }},
        {"room line",
         [] {
             auto* line = through<FRoomLine>({{0, 0}, {1000, 0}});
             // As with the number line, two vertices get two room entries.
             line->m_data.resize(2);
             line->m_data[0].room = "101";
             line->m_data[1].room = "102";
             return line;
         }},
        {"counting line",
         [] {
             auto* line = through<FCountLine>({{0, 0}, {2000, 0}, {2000, 1500}});
             // The data is copied, so none of the edits reach the line until setData below.
             FCountData data = line->data();
             data.system = "PDS";
             FCountRecord header;
             header.values = {"UTP"};
             FCountRecord section;
             // An endIndex of 2 is the last vertex of this three-vertex path.
             section.endIndex = 2;
             section.length = 3.5;
             section.values = {"2"};
             data.records = {header, section};
             line->setData(data);
             return line;
         }},
        {"connection line with a bend",
         [] {
             auto* line = through<KQGPLine>({{0, 0}, {1000, 0}, {1000, 1000}});
             line->put_isD(true);
             line->put_dLength(200);
             return line;
         }},
    };
    // Each entity is added and then reopened by id, so what is measured is the resident object.
    // Its drawing is recorded and boxed, and that box is then compared with getGeomExtents.
    for (const Case& c : cases) {
        const cad::ObjectId id = add(c.make());
        cad::ObjectPtr<cad::Entity> entity(id, cad::OpenMode::ForRead);
        ASSERT_TRUE(entity) << c.name;
        cad::GraphicsRecorder recorder;
        recorder.geometry().draw(*entity);
        const geom::Extents3d drawn = cad::graphicsExtents(recorder.graphics());
        // This must hold, or an entity that draws nothing would pass: its invalid extents would
        // also print as "none".
        ASSERT_TRUE(drawn.isValid()) << c.name;
        geom::Extents3d extents;
        EXPECT_EQ(entity->getGeomExtents(extents), cad::Status::Ok) << c.name;
        EXPECT_EQ(box(extents), box(drawn)) << c.name;
    }
}

// The cable tray is measured by its centre line alone, although its outline draws wider: the trays
// joined, counted and routed by their paths keep the box of those paths.
TEST_F(EntityExtentsTest, ACableTraysExtentsAreItsCentreLines) {
    // The path runs 3000 east and then 2000 north.
    const cad::ObjectId id = add(new FCQJLine(cad::Point3dArray{{0, 0, 0}, {3000, 0, 0}, {3000, 2000, 0}}));
    cad::ObjectPtr<cad::Entity> tray(id, cad::OpenMode::ForRead);
    ASSERT_TRUE(tray);
    geom::Extents3d extents;
    EXPECT_EQ(tray->getGeomExtents(extents), cad::Status::Ok);
    EXPECT_EQ(box(extents), "(0.000,0.000)-(3000.000,2000.000)");
    cad::GraphicsRecorder recorder;
    recorder.geometry().draw(*tray);
    // The outline lies 55 to each side of the path and reaches beyond the path's box only below
    // the first run and to the right of the second. That gives -55 and 3055, while the ends add
    // nothing.
    EXPECT_EQ(box(cad::graphicsExtents(recorder.graphics())), "(0.000,-55.000)-(3055.000,2000.000)");
}

} // namespace
