// CKQBlk's references and definitions: moving, turning and scaling references, questions about
// definitions, appending to them, and turning entities into a definition with a reference.

#include "BlockDrawing.h"

#include "cad/BlockTable.h"
#include "cad/ObjectPtr.h"
#include "cad/entities/BlockReference.h"
#include "cad/entities/Line.h"
#include "cad/graphics/GraphicsRecorder.h"
#include "geom/Angles.h"
#include "os/Clock.h"
#include "toolkit/CKQBlk.h"
#include "toolkit/KQT.h"

#include <functional>

namespace {

using namespace cad;
using geom::Point3d;

// This fixture has no setup of its own. Tests that fix the clock rely on TearDown to release it.
class CKQBlkTest : public testsupport::BlockDrawing {
protected:
    // Releases a clock fixed by a test so that later tests read the real time.
    void TearDown() override { os::Clock::release(); }

    static void expectNear(Point3d actual, Point3d expected) {
        EXPECT_NEAR(actual.x, expected.x, 1e-9);
        EXPECT_NEAR(actual.y, expected.y, 1e-9);
        EXPECT_NEAR(actual.z, expected.z, 1e-9);
    }
    static Scale3d scaleOf(ObjectId ref) {
        ObjectPtr<BlockReference> open(ref, OpenMode::ForRead);
        return open->scaleFactors();
    }
    static double rotationOf(ObjectId ref) {
        ObjectPtr<BlockReference> open(ref, OpenMode::ForRead);
        return open->rotation();
    }
    static ObjectIdArray modelSpace(Database& drawing) { return entitiesOf(drawing.modelSpaceId()); }
    static std::pair<Point3d, Point3d> endsOf(ObjectId line) {
        ObjectPtr<Line> open(line, OpenMode::ForRead);
        return {open->startPoint(), open->endPoint()};
    }
};

TEST_F(CKQBlkTest, ScalesWithTheFixedDepthFactorAndMovesReferencesOnly) {
    const ObjectId block = addBlock("EQ", {new Line({0, 0, 0}, {1, 0, 0})});
    const ObjectId ref = addReference(block, {1, 2, 3});
    // Scaling a reference by 2 sets x and y to 2 but the z factor to 0.1. A return of 1 means
    // success.
    EXPECT_EQ(CKQBlk::ScaleEnt(ref, 2), 1);
    EXPECT_EQ(scaleOf(ref), (Scale3d{2, 2, 0.1}));
    // With two points the move is by their difference: (1, 2, 3) + ((2, 3, 4) - (1, 1, 1)) gives
    // (2, 4, 6).
    EXPECT_EQ(CKQBlk::MoveEnt(ref, Point3d{1, 1, 1}, Point3d{2, 3, 4}), 1);
    expectNear(CKQBlk::GetBlockpt(ref), {2, 4, 6});
    // With one point the reference is placed at that point, not moved by it.
    EXPECT_EQ(CKQBlk::MoveEnt(ref, Point3d{7, 8, 9}), 1);
    Point3d at;
    EXPECT_EQ(CKQBlk::GetBlockName(ref, at), "EQ");
    expectNear(at, {7, 8, 9});

    const ObjectId line = addLine();
    // A null id and a line both make every call report 0, an origin, an empty name or a null id.
    for (ObjectId notARef : {ObjectId(), line}) {
        EXPECT_EQ(CKQBlk::ScaleEnt(notARef, 2), 0);
        EXPECT_EQ(CKQBlk::RotateEnt(notARef, {}, 1), 0);
        EXPECT_EQ(CKQBlk::MoveEnt(notARef, Point3d{1, 1, 1}), 0);
        EXPECT_EQ(CKQBlk::MoveEnt(notARef, Point3d(), Point3d{1, 1, 1}), 0);
        EXPECT_EQ(CKQBlk::GetBlockpt(notARef), Point3d());
        EXPECT_EQ(CKQBlk::GetBlkRefName(notARef), "");
        EXPECT_TRUE(CKQBlk::GetBlkRecId(notARef).isNull());
    }
    // On a locked layer the move is refused and reports 0.
    lockEntitysLayer(ref);
    EXPECT_EQ(CKQBlk::MoveEnt(ref, Point3d{0, 0, 0}), 0);
}

TEST_F(CKQBlkTest, TurningReplacesTheRotationAndTurnsThePositionAboutTheBase) {
    const ObjectId ref = addReference(addBlock("EQ", {}), {12, 2, 5}, geom::toRadians(30));
    // The reference at (12, 2, 5) lies 10 from the base along x. Turning by 45 degrees puts it at
    // (2 + 10·√0.5, 2 + 10·√0.5), and its z becomes the base's 1.
    EXPECT_EQ(CKQBlk::RotateEnt(ref, {2, 2, 1}, geom::toRadians(45)), 1);
    // The rotation becomes 45 degrees, replacing the earlier 30 rather than adding to it.
    EXPECT_NEAR(rotationOf(ref), geom::toRadians(45), 1e-12);
    const double half = 10 * std::sqrt(0.5);
    expectNear(CKQBlk::GetBlockpt(ref), {2 + half, 2 + half, 1});
}

TEST_F(CKQBlkTest, AnswersQuestionsAboutDefinitions) {
    const ObjectId first = addLine();
    const ObjectId block =
        addBlock("Socket", {new Line({0, 0, 0}, {1, 0, 0}), new Line({0, 0, 0}, {0, 1, 0})});
    {
        ObjectPtr<BlockTableRecord> open(block, OpenMode::ForWrite);
        open->setComments("wall socket");
    }
    ObjectId found;
    // The lookup ignores case: SOCKET finds the definition named Socket.
    EXPECT_TRUE(CKQBlk::GetRecid("SOCKET", found));
    EXPECT_EQ(found, block);
    EXPECT_FALSE(CKQBlk::GetRecid("none", found));
    EXPECT_EQ(CKQBlk::GetBlkRecName(block), "Socket");
    EXPECT_EQ(CKQBlk::GetBlkRecDescribe(block), "wall socket");
    // An id that is not a definition gives an empty name.
    EXPECT_EQ(CKQBlk::GetBlkRecName(first), "");

    ObjectIdArray members = CKQBlk::GetAllEnt(block);
    ASSERT_EQ(members.size(), 2u);
    // Erased members are left out of GetAllEnt's result.
    ObjectPtr<DbObject>(members[0], OpenMode::ForWrite)->erase();
    EXPECT_EQ(CKQBlk::GetAllEnt(block), ObjectIdArray{members[1]});

    const ObjectId ref = addReference(block, {});
    EXPECT_EQ(CKQBlk::GetBlkRecId(ref), block);
    // Renaming the definition shows through the reference to it.
    EXPECT_TRUE(CKQBlk::SetBlkRecName(block, "Plug"));
    EXPECT_EQ(CKQBlk::GetBlockName(ref), "Plug");
    EXPECT_FALSE(CKQBlk::SetBlkRecName(ObjectId(), "Plug"));
}

TEST_F(CKQBlkTest, ListsOnlyDefinitionsWithoutAStarInTheirNames) {
    const ObjectId named = addBlock("EQ", {});
    {
        ObjectPtr<BlockTable> table(db.blockTableId(), OpenMode::ForWrite);
        auto* anonymous = new BlockTableRecord;
        ASSERT_EQ(anonymous->setName("*U"), Status::Ok);
        ASSERT_EQ(table->add(anonymous), Status::Ok);
        anonymous->close();
    }
    const ObjectId other = addBlock("Frame", {});
    // The anonymous *U definition is skipped, and the others come back in the order they were
    // added.
    EXPECT_EQ(CKQBlk::GetAllNamedBlk(&db), (ObjectIdArray{named, other}));
    EXPECT_TRUE(CKQBlk::GetAllNamedBlk(nullptr).empty());

    const std::string path = save(db, "names.dwg");
    // The prefilled entry must go: the names replace the array's contents rather than being
    // appended to it.
    StringArray names{"stale"};
    EXPECT_EQ(CKQBlk::GetAllBLKname(path, names), 2);
    EXPECT_EQ(names, (StringArray{"EQ", "Frame"}));
    // A file that cannot be read gives 0 and an emptied list.
    EXPECT_EQ(CKQBlk::GetAllBLKname(pathOf("missing.dwg"), names), 0);
    EXPECT_TRUE(names.empty());
}

TEST_F(CKQBlkTest, AppendsToDefinitionsAndLeavesAnUnplacedEntityToTheCaller) {
    const ObjectId block = addBlock("EQ", {});
    auto* kept = new Line({0, 0, 0}, {1, 0, 0});
    // With close 0 the entity is appended but left open, and the caller closes it.
    const ObjectId added = CKQBlk::AddToBlock(kept, 0, "EQ", &db);
    ASSERT_FALSE(added.isNull());
    EXPECT_TRUE(kept->isWriteEnabled()); // still the caller's, open
    kept->close();
    EXPECT_EQ(CKQBlk::GetAllEnt(block), ObjectIdArray{added});

    // The overload taking a definition id, called with close 1, closes the entity, so it can be
    // opened for write again.
    const ObjectId closed = CKQBlk::AddToBlock(new Line({0, 0, 0}, {2, 0, 0}), block, 1);
    EXPECT_TRUE(ObjectPtr<Line>(closed, OpenMode::ForWrite));

    auto* unplaced = new Line({0, 0, 0}, {1, 0, 0});
    // An unknown block name or a null database fails. With close 0 the entity is not placed
    // anywhere, and the caller deletes it.
    EXPECT_TRUE(CKQBlk::AddToBlock(unplaced, 0, "none", &db).isNull());
    EXPECT_TRUE(CKQBlk::AddToBlock(unplaced, 0, "EQ", nullptr).isNull());
    EXPECT_FALSE(unplaced->isDatabaseResident());
    delete unplaced;
    // With close 1 the entity is the operation's either way.
    EXPECT_TRUE(CKQBlk::AddToBlock(new Line({0, 0, 0}, {1, 0, 0}), 1, "none", &db).isNull());
}

TEST_F(CKQBlkTest, ADefinitionMadeOfEntitiesDrawsThemWhereTheyWere) {
    const ObjectId a = add(new Line({10, 10, 0}, {12, 10, 0}));
    const ObjectId b = add(new Line({10, 10, 0}, {10, 15, 0}));
    // The null id is skipped, so there are two members. The lines are erased from model space, and
    // new entities are added to the definition shifted by minus the base: (12, 10) becomes (2, 0)
    // and (10, 15) becomes (0, 5). A unit-scale reference at the base then draws them where they
    // were.
    const ObjectId ref = CKQBlk::CreatBLK({a, ObjectId(), b}, {10, 10, 0}, "Made");
    ASSERT_FALSE(ref.isNull());
    EXPECT_TRUE(a.isErased());
    EXPECT_TRUE(b.isErased());
    EXPECT_EQ(CKQBlk::GetBlockName(ref), "Made");
    expectNear(CKQBlk::GetBlockpt(ref), {10, 10, 0});
    EXPECT_EQ(scaleOf(ref), (Scale3d{1, 1, 1}));
    const ObjectIdArray members = CKQBlk::GetAllEnt(CKQBlk::GetBlkRecId(ref));
    ASSERT_EQ(members.size(), 2u);
    expectNear(endsOf(members[0]).second, {2, 0, 0});
    expectNear(endsOf(members[1]).second, {0, 5, 0});
    EXPECT_EQ(modelSpace(db), ObjectIdArray{ref});
}

TEST_F(CKQBlkTest, AnEmptyArrayMakesAnEmptyDefinitionAndATakenNameErasesNothing) {
    // An empty array still gives an empty definition and a reference at the base.
    const ObjectId empty = CKQBlk::CreatBLK({}, {3, 4, 0}, "Empty");
    EXPECT_TRUE(CKQBlk::GetAllEnt(CKQBlk::GetBlkRecId(empty)).empty());
    expectNear(CKQBlk::GetBlockpt(empty), {3, 4, 0});

    const ObjectId line = addLine();
    // A name already taken, or one containing a bar, gives a null id. In both cases the line is
    // left as it was.
    EXPECT_TRUE(CKQBlk::CreatBLK({line}, {}, "Empty").isNull());
    EXPECT_TRUE(CKQBlk::CreatBLK({line}, {}, "bad|name").isNull());
    EXPECT_FALSE(line.isErased());
}

TEST_F(CKQBlkTest, TemporaryAndAnonymousDefinitionsAreBasedAtTheLowerLeftCorner) {
    // The clock is fixed so that the temporary name, built from its reading, is known in advance.
    os::Clock::fix({2024, 1, 5, 9, 30, 7});
    const ObjectIdArray lines{add(new Line({5, 8, 2}, {9, 3, 1})), add(new Line({6, 1, 4}, {7, 7, 7}))};
    const ObjectId temp = CKQBlk::CreatTEMPBLK(lines);
    EXPECT_EQ(CKQBlk::GetBlockName(temp), "KQTM20240105093007");
    // The base takes the smallest x, y and z over all the ends (5, 1 and 1), even though no single
    // end has all three.
    expectNear(CKQBlk::GetBlockpt(temp), {5, 1, 1});
    // A second one within the same second would take the same name.
    EXPECT_TRUE(CKQBlk::CreatTEMPBLK({addLine()}).isNull());

    // Without a base, the anonymous definition is based at the lower left of the line's extents,
    // (-1, -4, 0). Names are numbered *U1, *U2 in order of creation.
    const ObjectId anonymous = CKQBlk::CreatNoNameBLK({add(new Line({-1, 2, 0}, {3, -4, 0}))});
    EXPECT_EQ(CKQBlk::GetBlockName(anonymous), "*U1");
    expectNear(CKQBlk::GetBlockpt(anonymous), {-1, -4, 0});
    // A base that is given is used as it stands.
    const ObjectId based = CKQBlk::CreatNoNameBLK({addLine()}, {1, 1, 0});
    EXPECT_EQ(CKQBlk::GetBlockName(based), "*U2");
    expectNear(CKQBlk::GetBlockpt(based), {1, 1, 0});
}

// The texts a block shows when drawn (model space for the drawing), each where it stands.
std::vector<shared::RecordedText> shownTexts(ObjectId block) {
    GraphicsRecorder recorder;
    EXPECT_TRUE(recorder.drawBlockContents(block));
    std::vector<shared::RecordedText> texts;
    for (const shared::GraphicPrimitive& primitive : recorder.graphics())
        if (primitive.kind == shared::PrimitiveKind::Text)
            texts.push_back(primitive.text);
    return texts;
}

// Returns the texts of a reference's attributes in order. Anything that does not open as a
// reference gives none.
std::vector<std::string> attributeTexts(ObjectId ref) {
    ObjectPtr<BlockReference> open(ref, OpenMode::ForRead);
    if (!open)
        return {};
    std::vector<std::string> texts;
    for (ObjectId id : open->attributeIds())
        texts.push_back(ObjectPtr<AttributeReference>(id, OpenMode::ForRead)->textString());
    return texts;
}

TEST_F(CKQBlkTest, AReferenceMovedIntoANewDefinitionKeepsItsAttributes) {
    // Fixed so that the temporary maker's name is predictable and the single call per pass cannot
    // clash.
    os::Clock::fix({2024, 1, 5, 9, 30, 7});
    struct Maker {
        const char* name;
        std::function<ObjectId(const ObjectIdArray&)> make;
    };
    const Maker makers[] = {
        {"named",
         [](const ObjectIdArray& ids) {
             return CKQBlk::CreatBLK(ids, {10, 0, 0}, "Made");
         }},
        {"temporary", [](const ObjectIdArray& ids) { return CKQBlk::CreatTEMPBLK(ids); }},
        {"anonymous", [](const ObjectIdArray& ids) { return CKQBlk::CreatNoNameBLK(ids); }},
        {"anonymous at a base",
         [](const ObjectIdArray& ids) {
             return CKQBlk::CreatNoNameBLK(ids, {-3, 7, 0});
         }},
    };
    const ObjectId equipment = addBlock("EQ", {new Line({0, 0, 0}, {2, 0, 0}), attDef("NAME", "?", {0, 1, 0}),
                                               attDef("NUM", "?", {0, -1, 0})});
    // Each pass builds a fresh reference with two attributes and a line, all in model space.
    for (const Maker& maker : makers) {
        SCOPED_TRACE(maker.name);
        const ObjectId ref = addReference(equipment, {20, 5, 0});
        addAttribute(ref, "NAME", "配电箱", {20, 6, 0});
        addAttribute(ref, "NUM", "A-1", {20, 4, 0});
        const ObjectId line = add(new Line({18, 2, 0}, {25, 2, 0}));
        // Only the two attributes draw as text; the line draws none.
        const std::vector<shared::RecordedText> before = shownTexts(db.modelSpaceId());
        ASSERT_EQ(before.size(), 2u);

        // The reference and the line both go into the new definition.
        const ObjectId made = maker.make({ref, line});
        ASSERT_FALSE(made.isNull());
        EXPECT_TRUE(ref.isErased());
        EXPECT_TRUE(line.isErased());
        // The drawing shows the same texts in the same places.
        const std::vector<shared::RecordedText> after = shownTexts(db.modelSpaceId());
        ASSERT_EQ(after.size(), before.size());
        for (std::size_t i = 0; i < before.size(); ++i) {
            EXPECT_EQ(after[i].text, before[i].text);
            expectNear(after[i].origin, before[i].origin);
        }
        // The definition holds the reference with its own attributes.
        const ObjectIdArray members = CKQBlk::GetAllEnt(CKQBlk::GetBlkRecId(made));
        ASSERT_EQ(members.size(), 2u);
        EXPECT_EQ(attributeTexts(members[0]), (std::vector<std::string>{"配电箱", "A-1"}));
        // Erasing the made reference keeps the next pass's count of shown texts at two.
        KQT::DelObj(made);
    }
}

TEST_F(CKQBlkTest, AReferenceWhoseAttributeCannotMoveStaysInTheDrawing) {
    const ObjectId equipment = addBlock("EQ", {new Line({0, 0, 0}, {2, 0, 0})});
    const ObjectId ref = addReference(equipment, {20, 5, 0});
    const ObjectId attribute = addAttribute(ref, "NAME", "配电箱", {20, 6, 0});
    // Locking the attribute's layer keeps the attribute from moving.
    lockEntitysLayer(attribute);
    const ObjectId line = add(new Line({18, 2, 0}, {25, 2, 0}));

    // The call still succeeds. The reference with its locked attribute stays in model space, and
    // the definition gets only the line.
    const ObjectId made = CKQBlk::CreatBLK({ref, line}, {10, 0, 0}, "Made");
    ASSERT_FALSE(made.isNull());
    EXPECT_FALSE(ref.isErased());
    EXPECT_EQ(attributeTexts(ref), std::vector<std::string>{"配电箱"});
    EXPECT_TRUE(line.isErased());
    EXPECT_EQ(CKQBlk::GetAllEnt(CKQBlk::GetBlkRecId(made)).size(), 1u);
}

} // namespace
