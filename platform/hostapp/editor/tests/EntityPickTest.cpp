// Which entity a pick finds: the nearest pickable one within the aperture, measured from what it
// draws (lines, arcs, circles, lightweight and 2-D polylines with arc segments, points; texts by
// their cells; block references by what their block draws, so a frame by its lines); the one drawn
// last among equals; never one that is hidden, on a layer that is off or frozen, or outside model
// space. And picks answered from the script, by point and handle.

#include "EditorTestSupport.h"
#include "testing/Drawing.h"

#include "cad/LayerTable.h"
#include "cad/ObjectPtr.h"
#include "cad/Vocabulary.h"
#include "cad/entities/Arc.h"
#include "cad/entities/BlockReference.h"
#include "cad/entities/Circle.h"
#include "cad/entities/Line.h"
#include "cad/entities/Point.h"
#include "cad/entities/Polyline.h"
#include "cad/entities/Polyline2d.h"
#include "cad/entities/Text.h"
#include "geom/Angles.h"
#include "hostapp/editor/DocumentViews.h"
#include "hostapp/editor/Editor.h"
#include "hostapp/editor/EntityPicking.h"
#include "shared/ScriptParser.h"
#include "testing/GeomMatchers.h"
#include "testing/Input.h"

#include <gtest/gtest.h>

#include <map>

namespace {

using namespace cad;
using geom::Point3d;
using testsupport::addBlock;
using testsupport::addEntity;
using testsupport::addLayer;
using testsupport::feed;
using testsupport::IsNear;

class EntityPickTest : public testsupport::EditorTest {
protected:
    void SetUp() override {
        EditorTest::SetUp();
        db = DocumentManager::instance().newDocument()->database();
        named["line"] = addEntity(*db, new Line({0, 0, 0}, {10, 0, 0}));
        named["line above"] = addEntity(*db, new Line({0, 1, 0}, {10, 1, 0}));
        named["circle"] = addEntity(*db, new Circle({20, 0, 0}, 2));
        named["arc"] = addEntity(*db, new Arc({30, 0, 0}, 2, 0, geom::kPi));
        auto* polyline = new Polyline;
        polyline->addVertexAt(0, {40, 0}, 1);
        polyline->addVertexAt(1, {50, 0});
        polyline->addVertexAt(2, {50, 10});
        named["polyline"] = addEntity(*db, polyline);
        named["point"] = addEntity(*db, new Point({60, 0, 0}));
        auto* text = new Text;
        text->setPosition({70, 0, 0});
        text->setHeight(2.5);
        text->setTextString("ABC");
        named["text"] = addEntity(*db, text);
        named["insert"] = addEntity(
            *db, new BlockReference({90, 0, 0}, addBlock(*db, "SOCKET", {new Circle({0, 0, 0}, 1)})));
        named["under"] = addEntity(*db, new Line({100, 0, 0}, {110, 0, 0}));
        named["over"] = addEntity(*db, new Line({100, 0, 0}, {110, 0, 0}));

        auto* off = new Line({0, 20, 0}, {10, 20, 0});
        off->setLayer(addLayer(*db, {"OFF"}));
        ObjectPtr<LayerTableRecord>(off->layerId(), OpenMode::ForWrite)->setIsOff(true);
        addEntity(*db, off);
        auto* frozen = new Line({0, 25, 0}, {10, 25, 0});
        frozen->setLayer(addLayer(*db, {.name = "FROZEN", .frozen = true}));
        addEntity(*db, frozen);
        auto* hidden = new Line({0, 30, 0}, {10, 30, 0});
        hidden->setVisibility(false);
        named["hidden"] = addEntity(*db, hidden);
        addEntity(*db, new Line({0, 40, 0}, {10, 40, 0}), db->paperSpaceId());
        PolylineShape shape;
        shape.vertices = {{{150, 0}, 0, 0, 1}, {{160, 0}}, {{160, 10}}};
        auto* polyline2d = new Polyline2d;
        polyline2d->setShape(shape);
        named["polyline2d"] = addEntity(*db, polyline2d);

        // A room text, then a drawing frame over it: a block reference of four lines.
        auto* room = new Text;
        room->setPosition({230, 30, 0});
        room->setHeight(3);
        room->setTextString("101");
        named["room text"] = addEntity(*db, room);
        const ObjectId frame =
            addBlock(*db, "FRAME",
                     {new Line({0, 0, 0}, {100, 0, 0}), new Line({100, 0, 0}, {100, 60, 0}),
                      new Line({100, 60, 0}, {0, 60, 0}), new Line({0, 60, 0}, {0, 0, 0})});
        named["frame"] = addEntity(*db, new BlockReference({200, 0, 0}, frame));
        // Sixteen units long, turned 45 degrees: its box holds much it does not cover.
        auto* turned = new Text;
        turned->setPosition({400, 0, 0});
        turned->setHeight(2);
        turned->setRotation(geom::kPi / 4);
        turned->setTextString("ABCDEFGH");
        named["turned text"] = addEntity(*db, turned);
    }

    std::string nameOf(ObjectId id) const {
        for (const auto& [name, named_id] : named)
            if (named_id == id)
                return name;
        return id.isNull() ? "" : "?";
    }

    Database* db = nullptr;
    std::map<std::string, ObjectId> named;
};

struct PickCase {
    Point3d at;
    const char* found;
};

TEST_F(EntityPickTest, APickFindsTheNearestPickableEntityWithinTheAperture) {
    const PickCase cases[] = {
        {{5, 0, 0}, "line"},
        {{5, 0.4, 0}, "line"},
        {{5, 0.6, 0}, "line above"},
        {{5, -0.9, 0}, "line"},
        {{5, -1.2, 0}, "" /* beyond the aperture */},
        {{22.5, 0, 0}, "circle"},
        {{20, 0, 0}, "" /* the centre is a radius away */},
        {{30, 2.5, 0}, "arc"},
        {{30, -2, 0}, "" /* where the arc does not run */},
        {{45, -5.5, 0}, "polyline" /* on its arc segment */},
        {{45, 4, 0}, ""},
        {{50.5, 5, 0}, "polyline"},
        {{155, -5.5, 0}, "polyline2d" /* on its arc segment */},
        {{155, 4, 0}, "" /* inside its box, away from its segments */},
        {{60.5, 0.5, 0}, "point"},
        {{71, 1, 0}, "text" /* inside its box */},
        {{90, 0, 0}, "insert" /* its circle a radius away */},
        {{231, 31, 0}, "room text" /* inside the frame, on the text */},
        {{250, 50, 0}, "" /* inside the frame, where it draws nothing */},
        {{200.5, 30, 0}, "frame" /* on its left line */},
        {{300, 59.5, 0}, "frame" /* at its top right corner */},
        {{405, 6, 0}, "turned text" /* on its cells */},
        {{411, 1, 0}, "" /* inside its box, away from its cells */},
        {{105, 0, 0}, "over" /* drawn last */},
        {{5, 20, 0}, "" /* layer off */},
        {{5, 25, 0}, "" /* layer frozen */},
        {{5, 30, 0}, "" /* invisible */},
        {{5, 40, 0}, "" /* paper space */},
    };
    for (const PickCase& c : cases)
        EXPECT_EQ(nameOf(pickEntityAt(*db, c.at)), c.found) << c.at.x << "," << c.at.y;
}

TEST_F(EntityPickTest, ScriptedPicksByPointAndHandle) {
    Editor& editor = Editor::instance();
    ObjectId id;
    Point3d picked;

    feed("5,0\n");
    ASSERT_EQ(editor.getEntity("\nPick: ", id, picked), RTNORM);
    EXPECT_EQ(nameOf(id), "line");
    EXPECT_EQ(picked, (Point3d{5, 0, 0}));

    feed("#" + named["circle"].handle().text() + "\n");
    ASSERT_EQ(editor.getEntity("\nPick: ", id, picked), RTNORM);
    EXPECT_EQ(nameOf(id), "circle");
    EXPECT_THAT(picked, IsNear({20, 0, 0})) << "a handle pick points at the middle of the extents";

    feed("nonsense\n90,0\n");
    ASSERT_EQ(editor.getEntity("", id, picked), RTNORM);
    EXPECT_EQ(nameOf(id), "insert");
    EXPECT_EQ(shared::CommandLine::instance().takeTranscript(),
              "\nPick: \nPick: \nSelect object: \n*Invalid selection*\nSelect object: ");
}

TEST_F(EntityPickTest, MissesEnterKeywordsAndCancel) {
    Editor& editor = Editor::instance();
    ObjectId id = named["line"];
    Point3d picked{1, 2, 3};
    const std::string hiddenHandle = "#" + named["hidden"].handle().text();
    for (const char* answer : {"500,500", "", "#FFFFF", hiddenHandle.c_str()}) {
        feed(std::string(answer) + "\n");
        EXPECT_EQ(editor.getEntity("\nPick: ", id, picked), RTERROR) << answer;
    }
    EXPECT_EQ(nameOf(id), "line") << "a failed pick leaves the results alone";
    EXPECT_EQ(picked, (Point3d{1, 2, 3}));

    feed("e\n");
    editor.initGet(0, "E");
    EXPECT_EQ(editor.getEntity("\nPick: ", id, picked), RTKWORD);
    feed("\n5,0\n");
    editor.initGet(InputFlag::NoNull);
    EXPECT_EQ(editor.getEntity("\nPick: ", id, picked), RTNORM)
        << "with Enter refused, the pick is asked again";
    feed("*cancel*\n");
    EXPECT_EQ(editor.getEntity("\nPick: ", id, picked), RTCAN);
    EXPECT_EQ(editor.getEntity("\nPick: ", id, picked), RTCAN) << "the input has ended";
}

TEST_F(EntityPickTest, PicksAreTypedInUserCoordinates) {
    ASSERT_EQ(DocumentViews::instance().setCurrentUcs({100, 100, 0}, {0, 1, 0}, {-1, 0, 0}), Status::Ok);
    // World (5, 0) seen from a system turned a quarter left around (100, 100).
    feed("-100,95\n");
    ObjectId id;
    Point3d picked;
    ASSERT_EQ(Editor::instance().getEntity("\nPick: ", id, picked), RTNORM);
    EXPECT_EQ(nameOf(id), "line");
    EXPECT_EQ(picked, (Point3d{-100, 95, 0}));
}

} // namespace
