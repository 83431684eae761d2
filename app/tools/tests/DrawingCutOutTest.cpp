// KQTXQG: what a drawn rectangle touches is copied once, clipped to a frame just outside the
// rectangle and dragged aside with the frame; the drawn entities stay as they were.

#include "VossikFixture.h"

#include "app/tools/DrawingCutOut.h"

#include "testing/Input.h"

#include "cad/BlockTable.h"
#include "cad/ObjectPtr.h"
#include "cad/entities/AttributeReference.h"
#include "cad/entities/BlockReference.h"
#include "cad/entities/Circle.h"
#include "cad/entities/Line.h"
#include "cad/entities/Polyline.h"
#include "cad/entities/SpatialFilter.h"
#include "os/NumberText.h"
#include "ui/MessageBox.h"

#include <cmath>
#include <string>
#include <vector>

namespace {

// Every helper below opens and adds objects through this one database, the drawing the latest
// newDrawingWith set up.
cad::Database& db() {
    return *cad::DocumentManager::instance().workingDatabase();
}

// Three decimals; a value that rounds to zero shows as 0.000 whatever its sign.
std::string number(double value) {
    // Rounding happens before formatting, so 999.9994 becomes 999.999; -0.0004 rounds to -0.0,
    // which compares equal to 0 and is replaced by 0.0, so "-0.000" never appears.
    const double rounded = std::round(value * 1000) / 1000;
    return os::formatFixed(rounded == 0 ? 0.0 : rounded, 3);
}

// Same "x,y" form as the points fed to the command, which keeps the expected strings easy to read
// against the scripts.
std::string point(double x, double y) {
    return number(x) + "," + number(y);
}

// One entity of model space as the tests compare it: its kind and where it lies; a clipped
// reference with its boundary.
std::string describe(cad::ObjectId id) {
    // The casts are tried in turn and the first kind that matches builds the text.
    cad::ObjectPtr<cad::Entity> entity(id, cad::OpenMode::ForRead);
    if (const auto* line = cad::rxCast<cad::Line>(entity.get()))
        return "line " + point(line->startPoint().x, line->startPoint().y) + " " +
               point(line->endPoint().x, line->endPoint().y);
    if (const auto* circle = cad::rxCast<cad::Circle>(entity.get()))
        return "circle " + point(circle->center().x, circle->center().y) + " r" + number(circle->radius());
    if (const auto* polyline = cad::rxCast<cad::Polyline>(entity.get())) {
        // Vertices are listed in index order, so a piece running right to left reads differently
        // from one running left to right.
        std::string text = polyline->isClosed() ? "closed polyline" : "polyline";
        for (unsigned int i = 0; i < polyline->numVerts(); ++i) {
            geom::Point2d vertex;
            polyline->getPoint2dAt(i, vertex);
            text += " " + point(vertex.x, vertex.y);
        }
        return text;
    }
    // Anonymous block names starting with *U are cut to "*U", so an expectation does not depend on
    // the suffix the drawing gives the block.
    if (const auto* reference = cad::rxCast<cad::BlockReference>(entity.get())) {
        cad::ObjectPtr<cad::BlockTableRecord> block(reference->blockTableRecord(), cad::OpenMode::ForRead);
        std::string text = "reference " +
                           std::string(block->getName().starts_with("*U") ? "*U" : block->getName()) +
                           " at " + point(reference->position().x, reference->position().y);
        // An unclipped reference has no filter, and then neither "clipped" nor a boundary is
        // written.
        cad::ObjectPtr<cad::SpatialFilter> filter(cad::spatialFilterOf(*reference), cad::OpenMode::ForRead);
        if (filter) {
            text += " clipped";
            for (const geom::Point2d& corner : filter->boundary())
                text += " " + point(corner.x, corner.y);
        }
        // Attribute texts follow the boundary in the order attributeIds returns them.
        const std::vector<cad::ObjectId> attributes = reference->attributeIds();
        if (!attributes.empty())
            text += " attributes";
        for (cad::ObjectId id : attributes)
            text += " " + cad::ObjectPtr<cad::AttributeReference>(id, cad::OpenMode::ForRead)->textString();
        return text;
    }
    // Any other kind still yields a string, so an unexpected entity fails the comparison instead
    // of stopping the test.
    return "other";
}

std::vector<std::string> modelSpace() {
    // The ids are collected first and the record is closed, so model space is not held open while
    // each entity is opened in describe.
    cad::ObjectPtr<cad::BlockTableRecord> space(db().modelSpaceId(), cad::OpenMode::ForRead);
    std::vector<cad::ObjectId> ids = space->entityIds();
    space.close();
    std::vector<std::string> described;
    for (cad::ObjectId id : ids)
        described.push_back(describe(id));
    return described;
}

// The names of the drawing's blocks, anonymous ones included.
std::vector<std::string> blockNames() {
    // The names come in the table's record order, so two snapshots match only when no block was
    // added or removed.
    cad::ObjectPtr<cad::BlockTable> table(db().blockTableId(), cad::OpenMode::ForRead);
    std::vector<std::string> names;
    for (cad::ObjectId id : table->recordIds())
        names.push_back(cad::symbolRecordName(id));
    return names;
}

void add(cad::Entity* entity) {
    // The id addEntity returns is dropped; tests that need it call addEntity themselves.
    testsupport::addEntity(db(), entity);
}

void polyline(const std::vector<geom::Point2d>& points) {
    // Each vertex is inserted at the current count, so the points keep their given order; the
    // polyline is left open.
    auto* drawn = new cad::Polyline;
    for (const geom::Point2d& p : points)
        drawn->addVertexAt(drawn->numVerts(), p);
    add(drawn);
}

// The block "B", a line through its origin, referenced at (50,50).
cad::ObjectId blockReference() {
    // In the block's own coordinates the line runs from -10 to 10 on the x axis.
    const cad::ObjectId block = testsupport::addBlock(db(), "B", {new cad::Line({-10, 0, 0}, {10, 0, 0})});
    return testsupport::addEntity(db(), new cad::BlockReference({50, 50, 0}, block));
}

// The frame around the rectangle (0,0)-(100,100), moved by the drag to (1000,0).
const std::string kFrame = "closed polyline 999.999,-0.001 999.999,100.001 1100.001,100.001 1100.001,-0.001";
// The frame as the boundary of an anonymous block based at the frame's first vertex.
const std::string kFrameInAnonymousBlock = "clipped 0.000,0.000 0.000,100.002 100.002,100.002 100.002,0.000";

// SetUp gives a blank drawing; the table-driven tests call newDrawingWith again for each case so
// the cases do not see each other's entities.
class DrawingCutOutTest : public testsupport::VossikHost {
protected:
    void SetUp() override {
        VossikHost::SetUp();
        newDrawingWith({});
    }

    // Answers Yes, draws the rectangle (0,0)-(100,100) and ends the drag with the answer.
    static void cutOut(const std::string& drag = "1000,0") {
        // The script answers the message box, gives two corners and then the point that ends the
        // drag; "1000,0" moves the frame 1000 to the right.
        testsupport::feed("@dlg yes click\n0,0\n100,100\n" + drag + "\n");
        KQTXQG();
    }
};

TEST_F(DrawingCutOutTest, TheCopiesAreClippedToTheFrameAndDraggedAside) {
    // The cutOut member lists what is expected after the drawn entities and the frame, in
    // model-space order.
    const struct {
        const char* name;
        void (*draw)();
        std::vector<std::string> cutOut;
    } cases[] = {
        {"a line with one end inside is shortened on its outside end",
         [] {
             add(new cad::Line({50, 50, 0}, {200, 50, 0}));
         },
         {"line 1050.000,50.000 1100.001,50.000"}},
        {"a line with its start outside is shortened at its start",
         [] {
             add(new cad::Line({200, 50, 0}, {50, 50, 0}));
         },
         {"line 1100.001,50.000 1050.000,50.000"}},
        {"a line passing through keeps its inner part",
         [] {
             add(new cad::Line({-50, 50, 0}, {150, 50, 0}));
         },
         {"line 999.999,50.000 1100.001,50.000"}},
        {"a line inside stays whole",
         [] {
             add(new cad::Line({10, 10, 0}, {20, 20, 0}));
         },
         {"line 1010.000,10.000 1020.000,20.000"}},
        {"a polyline that enters and leaves twice gives two pieces",
         [] {
             polyline({{-50, 20}, {150, 20}, {150, 80}, {-50, 80}});
         },
         {"polyline 999.999,20.000 1100.001,20.000", "polyline 1100.001,80.000 999.999,80.000"}},
        {"a polyline starting inside keeps its first piece",
         [] {
             polyline({{50, 50}, {150, 50}, {150, 150}});
         },
         {"polyline 1050.000,50.000 1100.001,50.000"}},
        {"a circle becomes a clipped anonymous reference at the frame's corner",
         [] {
             add(new cad::Circle({100, 100, 0}, 20));
         },
         {"reference *U at 999.999,-0.001 " + kFrameInAnonymousBlock}},
        {"a block reference is clipped to the frame in its block's coordinates",
         [] { blockReference(); },
         {"reference B at 1050.000,50.000 clipped -50.001,-50.001 -50.001,50.001 50.001,50.001 "
          "50.001,-50.001"}},
        {"a block reference keeps its attributes",
         [] {
             cad::ObjectPtr<cad::BlockReference> reference(blockReference(), cad::OpenMode::ForWrite);
             auto* attribute = new cad::AttributeReference({50, 50, 0}, "X", "TAG");
             cad::ObjectId id;
             reference->appendAttribute(attribute, id);
             attribute->close();
         },
         {"reference B at 1050.000,50.000 clipped -50.001,-50.001 -50.001,50.001 50.001,50.001 "
          "50.001,-50.001 "
          "attributes X"}},
        {"a block reference clipped before gets the frame instead",
         [] {
             const cad::ObjectId reference = blockReference();
             cad::ObjectPtr<cad::BlockReference> clipped(reference, cad::OpenMode::ForWrite);
             cad::setSpatialFilter(*clipped, {{-5, -5}, {-5, 5}, {5, 5}, {5, -5}});
         },
         {"reference B at 1050.000,50.000 clipped -50.001,-50.001 -50.001,50.001 50.001,50.001 "
          "50.001,-50.001"}},
    };
    // The frame is the rectangle grown by 0.001 on each side, (-0.001,-0.001)-(100.001,100.001),
    // shifted by 1000; a line from (50,50) to (200,50) is cut at x 100.001 and becomes 1050.000 to
    // 1100.001.
    for (const auto& test : cases) {
        SCOPED_TRACE(test.name);
        newDrawingWith({});
        test.draw();
        // Taken before the command runs, so the comparison also proves the drawn entities are
        // unchanged and kept first.
        const std::vector<std::string> drawn = modelSpace();
        // For the circle centred on the corner (100,100) the copy is expected as a reference
        // placed at the moved first vertex (999.999,-0.001), with the frame boundary in block
        // coordinates, 0 to 100.002.
        cutOut();
        // The frame is drawn before the copies.
        std::vector<std::string> expected = drawn;
        expected.push_back(kFrame);
        // For the block reference at (50,50) the frame's corners less the insertion point give
        // -50.001 to 50.001, and a boundary set earlier, -5 to 5, is expected to be replaced.
        expected.insert(expected.end(), test.cutOut.begin(), test.cutOut.end());
        EXPECT_EQ(modelSpace(), expected);
        // Checked per case, so a leak points at the case named by SCOPED_TRACE.
        testsupport::expectResourcesBalanced();
    }
}

TEST_F(DrawingCutOutTest, EveryEntityIsCopiedOnceAndTheRectangleNever) {
    // The line crosses the frame's right side and the circle its corner, so each kind of copy
    // appears once, and the rectangle drawn at the prompts never shows up in model space.
    add(new cad::Line({50, 50, 0}, {200, 50, 0}));
    add(new cad::Circle({100, 100, 0}, 20));
    cutOut();
    EXPECT_EQ(modelSpace(),
              (std::vector<std::string>{"line 50.000,50.000 200.000,50.000", "circle 100.000,100.000 r20.000",
                                        kFrame, "line 1050.000,50.000 1100.001,50.000",
                                        "reference *U at 999.999,-0.001 " + kFrameInAnonymousBlock}));
    testsupport::expectResourcesBalanced();
}

TEST_F(DrawingCutOutTest, WhatLeavesTheDrawingAsItWas) {
    const struct {
        const char* name;
        const char* script;
    } cases[] = {
        {"No in the message box", "@dlg no click\n0,0\n100,100\n1000,0\n"},
        {"no rectangle", "@dlg yes click\n0,0\n*cancel*\n"},
        {"escape at the drag", "@dlg yes click\n0,0\n100,100\n*cancel*\n"},
        {"the input running out at the drag", "@dlg yes click\n0,0\n100,100\n"},
        {"a rectangle of one point on the circle", "@dlg yes click\n100,80\n100,80\n1000,0\n"},
    };
    // "*cancel*" stands for escape; the last but one script simply ends at the drag, and the last
    // gives both corners at (100,80), a point on the circle of radius 20 around (100,100).
    for (const auto& test : cases) {
        SCOPED_TRACE(test.name);
        newDrawingWith({});
        add(new cad::Line({50, 50, 0}, {200, 50, 0}));
        add(new cad::Circle({100, 100, 0}, 20));
        const std::vector<std::string> drawn = modelSpace();
        // Block names are compared too, since a circle's copy would otherwise leave an anonymous
        // block behind even when model space looks unchanged.
        const std::vector<std::string> blocks = blockNames();
        testsupport::feed(test.script);
        KQTXQG();
        EXPECT_EQ(modelSpace(), drawn);
        EXPECT_EQ(blockNames(), blocks) << "no block is left of the circle's clipping";
        testsupport::expectResourcesBalanced();
        // After No the rest of the script is never read, so the queue is emptied before the next
        // case feeds its own.
        testsupport::clearInput();
    }
}

TEST_F(DrawingCutOutTest, TheQuestionAdvisesSavingFirst) {
    // Cleared first, so the one box counted is the one this run shows.
    ui::clearShownMessageBoxes();
    testsupport::feed("@dlg no click\n");
    KQTXQG();
    // ASSERT stops the test before indexing an empty list.
    ASSERT_EQ(ui::shownMessageBoxes().size(), 1u);
    EXPECT_EQ(ui::shownMessageBoxes()[0].text,
              "是否要在图纸上割出局部图\n本次操作的对象可能比较复杂,建议先保存图纸");
    EXPECT_EQ(ui::shownMessageBoxes()[0].buttons, ui::Buttons::YesNo);
}

// A rectangle drawn on a layer that is off cannot be selected: nothing is cut out, and neither the
// rectangle nor its frame stays behind.
TEST_F(DrawingCutOutTest, NothingFoundLeavesNoRectangleBehind) {
    // The current layer is the hidden one, so the rectangle drawn at the prompts lands on a layer
    // that is off.
    newDrawingWith({{.name = "hidden", .off = true}});
    ASSERT_EQ(db().setClayer(testsupport::layerId("hidden")), cad::Status::Ok);
    cutOut();
    // Model space is expected empty: no copy, and neither the rectangle nor the frame remains.
    EXPECT_EQ(modelSpace(), std::vector<std::string>{});
    testsupport::expectResourcesBalanced();
}

} // namespace
