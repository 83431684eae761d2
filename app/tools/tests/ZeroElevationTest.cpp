// KQZCLEAR: after a Yes the common entities are put at Z 0 with x and y kept; other kinds, custom
// entities among them, and entities that do not open for write keep their Z; No changes nothing.

#include "VossikFixture.h"

#include "app/tools/ZeroElevation.h"

#include "entities/trays/equipref/FCRefInfo.h"
#include "entities/trays/equipref/FNCRef.h"

#include "testing/GeomMatchers.h"
#include "testing/Input.h"

#include "cad/ObjectPtr.h"
#include "cad/entities/Arc.h"
#include "cad/entities/AttributeDefinition.h"
#include "cad/entities/BlockReference.h"
#include "cad/entities/Circle.h"
#include "cad/entities/Line.h"
#include "cad/entities/MText.h"
#include "cad/entities/Point.h"
#include "cad/entities/Polyline.h"
#include "cad/entities/Polyline3d.h"
#include "cad/entities/Solid.h"
#include "cad/entities/Text.h"
#include "ui/MessageBox.h"

#include <string>
#include <vector>

namespace {

using testsupport::IsNear;

using Points = std::vector<geom::Point3d>;

// One entity kind: the entity made in the drawing, the points that place it, and those points after
// the command.
struct KindCase {
    // Passed to SCOPED_TRACE and to the failure messages, so a failing kind is named in the
    // output.
    const char* name;
    // Makes one entity of the kind and returns its id; the argument is the block table record a
    // block reference points to, and the other kinds ignore it.
    cad::ObjectId (*make)(cad::ObjectId block);
    // Reads back the points that place the entity, or an empty list when it no longer opens as the
    // expected class.
    Points (*points)(cad::ObjectId id);
    // Compared point by point, with IsNear, against what points returns after a Yes.
    Points after;
};

// Every kind except the custom entity goes through here, so each lands in the working database of
// the document manager.
cad::ObjectId add(cad::Entity* entity) {
    return testsupport::addEntity(*cad::DocumentManager::instance().workingDatabase(), entity);
}

// A kind that fails to open yields no points, so the test's size assertion fails instead of
// dereferencing a null entity.
template <class Kind> Points pointsOf(cad::ObjectId id, Points (*read)(const Kind&)) {
    cad::ObjectPtr<Kind> entity(id, cad::OpenMode::ForRead);
    return entity ? read(*entity) : Points{};
}

// The order matters: drawingOfEveryKind returns ids in this order, and both tests pair ids[i] with
// kKinds[i].
const KindCase kKinds[] = {
    {"line",
     [](cad::ObjectId) {
         // The two ends sit at different Z, 5 and 7, so both endpoints must be flattened, not just
         // one.
         return add(new cad::Line({0, 0, 5}, {10, 0, 7}));
     },
     [](cad::ObjectId id) {
         return pointsOf<cad::Line>(id, [](const cad::Line& e) {
             return Points{e.startPoint(), e.endPoint()};
         });
     },
     {{0, 0, 0}, {10, 0, 0}}},
    {"text",
     [](cad::ObjectId) {
         return add(new cad::Text({4, 5, 3}, "T"));
     },
     [](cad::ObjectId id) {
         return pointsOf<cad::Text>(id, [](const cad::Text& e) {
             // Both the position and the alignment point are checked, since either could keep its
             // Z.
             return Points{e.position(), e.alignmentPoint()};
         });
     },
     {{4, 5, 0}, {4, 5, 0}}},
    {"attribute definition",
     [](cad::ObjectId) {
         return add(new cad::AttributeDefinition({4, 5, 3}, "D", "TAG", "prompt"));
     },
     [](cad::ObjectId id) {
         // The attribute definition is read through the Text class, so only its position is
         // checked.
         return pointsOf<cad::Text>(id, [](const cad::Text& e) { return Points{e.position()}; });
     },
     {{4, 5, 0}}},
    {"multiline text",
     [](cad::ObjectId) {
         auto* text = new cad::MText;
         text->setLocation({4, 5, 3});
         return add(text);
     },
     [](cad::ObjectId id) {
         return pointsOf<cad::MText>(id, [](const cad::MText& e) { return Points{e.location()}; });
     },
     {{4, 5, 0}}},
    {"block reference",
     [](cad::ObjectId block) {
         return add(new cad::BlockReference({4, 5, 3}, block));
     },
     [](cad::ObjectId id) {
         return pointsOf<cad::BlockReference>(
             id, [](const cad::BlockReference& e) { return Points{e.position()}; });
     },
     {{4, 5, 0}}},
    {"lightweight polyline",
     [](cad::ObjectId) {
         auto* polyline = new cad::Polyline;
         polyline->addVertexAt(0, geom::Point2d{4, 5});
         polyline->addVertexAt(1, geom::Point2d{8, 5});
         // A lightweight polyline keeps 2-D vertices and one elevation, so Z 3 comes from here,
         // and getPointAt reports it on each vertex; after the command the first vertex must read
         // Z 0.
         polyline->setElevation(3);
         return add(polyline);
     },
     [](cad::ObjectId id) {
         return pointsOf<cad::Polyline>(id, [](const cad::Polyline& e) {
             geom::Point3d first;
             e.getPointAt(0, first);
             return Points{first};
         });
     },
     {{4, 5, 0}}},
    {"arc",
     [](cad::ObjectId) {
         return add(new cad::Arc({4, 5, 3}, 2, 0, 1));
     },
     [](cad::ObjectId id) {
         return pointsOf<cad::Arc>(id, [](const cad::Arc& e) { return Points{e.center()}; });
     },
     {{4, 5, 0}}},
    {"circle",
     [](cad::ObjectId) {
         return add(new cad::Circle({4, 5, 3}, 2));
     },
     [](cad::ObjectId id) {
         return pointsOf<cad::Circle>(id, [](const cad::Circle& e) { return Points{e.center()}; });
     },
     {{4, 5, 0}}},
    {"point",
     [](cad::ObjectId) {
         return add(new cad::Point({4, 5, 3}));
     },
     [](cad::ObjectId id) {
         return pointsOf<cad::Point>(id, [](const cad::Point& e) { return Points{e.position()}; });
     },
     {{4, 5, 0}}},
    {"2-D solid",
     [](cad::ObjectId) {
         // Corners at Z 2 and 4 must all reach 0; they are read back through the kCorners corner
         // indexes.
         return add(new cad::Solid({0, 0, 2}, {10, 0, 2}, {0, 5, 4}, {10, 5, 4}));
     },
     [](cad::ObjectId id) {
         return pointsOf<cad::Solid>(id, [](const cad::Solid& e) {
             Points corners(cad::Solid::kCorners);
             for (int i = 0; i < cad::Solid::kCorners; ++i)
                 e.getPointAt(i, corners[static_cast<std::size_t>(i)]);
             return corners;
         });
     },
     {{0, 0, 0}, {10, 0, 0}, {0, 5, 0}, {10, 5, 0}}},
    {"3-D polyline, a kind the command does not name",
     [](cad::ObjectId) {
         // Vertices at Z 3 and 6 are expected back unchanged, since the command leaves this kind
         // alone.
         return add(new cad::Polyline3d({{4, 5, 3}, {8, 5, 6}}));
     },
     [](cad::ObjectId id) {
         return pointsOf<cad::Polyline3d>(id, [](const cad::Polyline3d& e) { return e.vertices(); });
     },
     {{4, 5, 3}, {8, 5, 6}}},
    {"equipment reference, a custom entity",
     [](cad::ObjectId) {
         FCRefInfo placed;
         // The block name passed matches the BOX record that drawingOfEveryKind adds before any
         // kind is made; the new entity's id is read from placed.id, and its Z 3 must survive.
         placed.insterbFm("", "BOX", {4, 5, 3}, 0, 1, 0, 0);
         return placed.id;
     },
     [](cad::ObjectId id) {
         return pointsOf<FNCRef>(id, [](const FNCRef& e) { return Points{e.position()}; });
     },
     {{4, 5, 3}}},
};

class ZeroElevation : public testsupport::VossikHost {
protected:
    void SetUp() override {
        VossikHost::SetUp();
        // Registers the custom class once the host is up and before any test builds an FNCRef.
        FNCRef::rxInit();
    }

    // A new drawing holding one entity of each kind, by the order of kKinds.
    std::vector<cad::ObjectId> drawingOfEveryKind(const testsupport::LayerSpec& layer = {"0"}) {
        // Layer 0 is passed as no layer specs; any other layer, with its locked flag, goes to
        // newDrawingWith.
        cad::Document* document =
            newDrawingWith(layer.name == "0" ? std::vector<testsupport::LayerSpec>{}
                                             : std::vector<testsupport::LayerSpec>{layer});
        cad::Database& db = *document->database();
        // The record referenced by the block reference and by the custom entity, holding one line
        // from (0, 0, 0) to (100, 50, 0).
        const cad::ObjectId box = testsupport::addBlock(db, "BOX", {new cad::Line({0, 0, 0}, {100, 50, 0})});
        std::vector<cad::ObjectId> ids;
        for (const KindCase& kind : kKinds)
            ids.push_back(kind.make(box));
        // Layers are set only after every kind exists, so in the locked-layer case all the
        // entities share the lock, the custom one too.
        for (cad::ObjectId id : ids) {
            cad::ObjectPtr<cad::Entity> entity(id, cad::OpenMode::ForWrite);
            EXPECT_EQ(entity->setLayer(layer.name), cad::Status::Ok);
        }
        return ids;
    }
};

TEST_F(ZeroElevation, TheNamedKindsGoToZeroAndTheOthersStay) {
    const std::vector<cad::ObjectId> ids = drawingOfEveryKind();
    // The answer is queued before KQZCLEAR, so the box the command shows finds it waiting.
    testsupport::feed("@dlg yes click\n");
    KQZCLEAR();
    for (std::size_t i = 0; i < ids.size(); ++i) {
        SCOPED_TRACE(kKinds[i].name);
        const Points got = kKinds[i].points(ids[i]);
        // ASSERT rather than EXPECT ends the test before the loop below can index past either
        // list.
        ASSERT_EQ(got.size(), kKinds[i].after.size());
        for (std::size_t k = 0; k < got.size(); ++k)
            EXPECT_THAT(got[k], IsNear(kKinds[i].after[k]));
    }
    // Exactly one box must appear, with the fixed prompt below and Yes and No buttons.
    ASSERT_EQ(ui::shownMessageBoxes().size(), 1u);
    EXPECT_EQ(ui::shownMessageBoxes()[0].text,
              "是否要对常用实体的Z坐标设置为0\n本次可能时间比较长,与图纸的大小有关,建议先保存图纸");
    EXPECT_EQ(ui::shownMessageBoxes()[0].buttons, ui::Buttons::YesNo);
    testsupport::expectResourcesBalanced();
}

TEST_F(ZeroElevation, NoAndEntitiesThatDoNotOpenForWriteKeepTheirZ) {
    // Two ways the Z must survive: No is answered, or Yes is answered on a locked layer, where the
    // entities do not open for write.
    const struct {
        const char* name;
        const char* answer;
        testsupport::LayerSpec layer;
    } cases[] = {
        {"answered No", "@dlg no click\n", {"0"}},
        {"on a locked layer", "@dlg yes click\n", {.name = "L", .locked = true}},
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(test.name);
        const std::vector<cad::ObjectId> ids = drawingOfEveryKind(test.layer);
        // Recorded in the same fresh drawing just before the command, and compared with exact
        // equality, since no point may move at all.
        std::vector<Points> before;
        for (std::size_t i = 0; i < ids.size(); ++i)
            before.push_back(kKinds[i].points(ids[i]));
        testsupport::feed(test.answer);
        KQZCLEAR();
        for (std::size_t i = 0; i < ids.size(); ++i)
            EXPECT_EQ(kKinds[i].points(ids[i]), before[i]) << kKinds[i].name;
        // Checked once per case, and each case builds its own drawing.
        testsupport::expectResourcesBalanced();
    }
}

} // namespace
