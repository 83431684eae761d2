// CKQEnt: exploding entities into their owner block, in its two variants.

#include "toolkit/CKQEnt.h"

#include "BlockDrawing.h"

#include "cad/ObjectPtr.h"
#include "cad/entities/BlockReference.h"
#include "cad/entities/Line.h"
#include "cad/entities/Polyline.h"
#include "cad/entities/Text.h"
#include "toolkit/KQT.h"

namespace {

using cad::ObjectId;
using cad::ObjectIdArray;
using cad::ObjectPtr;
using cad::OpenMode;

class CKQEntExplodeTest : public testsupport::BlockDrawing {
protected:
    // Builds an open polyline, appending each point after the last vertex. The caller adds it to a
    // drawing.
    static cad::Polyline* polyline(std::initializer_list<geom::Point2d> points) {
        auto* made = new cad::Polyline;
        for (const geom::Point2d& point : points)
            made->addVertexAt(made->numVerts(), point);
        return made;
    }
    // The owner of each id, and that it is a line.
    static ObjectId lineOwner(ObjectId id) {
        ObjectPtr<cad::Line> line(id, OpenMode::ForRead);
        EXPECT_TRUE(line);
        // Gives a null id when the piece is not a line, after the failure has been recorded.
        return line ? line->ownerId() : ObjectId();
    }
};

TEST_F(CKQEntExplodeTest, PiecesJoinTheOwnerAndTheSourceIsErased) {
    const ObjectId path = add(polyline({{0, 0}, {10, 0}, {10, 10}}));
    const ObjectId line = addLine();
    // The three-vertex polyline gives two line pieces, first and second, followed by the line's
    // own id.
    const ObjectIdArray pieces = CKQEnt::Explode(ObjectIdArray{path, line});
    // A line cannot be exploded: its own id stands in the result and it stays.
    ASSERT_EQ(pieces.size(), 3u);
    EXPECT_EQ(pieces[2], line);
    EXPECT_FALSE(line.isErased());
    // Pieces of an entity in model space are appended to model space.
    EXPECT_EQ(lineOwner(pieces[0]), db.modelSpaceId());
    EXPECT_EQ(ObjectPtr<cad::Line>(pieces[1], OpenMode::ForRead)->endPoint(), (geom::Point3d{10, 10, 0}));
    EXPECT_TRUE(path.isErased());

    // Inside a block the pieces go to that block.
    const ObjectId block = addBlock("Frame", {polyline({{0, 0}, {5, 0}})});
    // The polyline inside Frame explodes into one piece owned by Frame. Frame then lists only that
    // piece, so the source is gone from it.
    const ObjectIdArray inBlock = CKQEnt::Explodevyk(entitiesOf(block).front());
    ASSERT_EQ(inBlock.size(), 1u);
    EXPECT_EQ(lineOwner(inBlock[0]), block);
    EXPECT_EQ(entitiesOf(block), inBlock);
}

TEST_F(CKQEntExplodeTest, TheVariantsDifferOverFailuresEmptyResultsAndErasedEntities) {
    const ObjectId line = addLine();
    // For an entity that cannot be exploded, Explode returns its own id while Explodevyk returns
    // nothing. Neither erases it.
    EXPECT_EQ(CKQEnt::Explode(line), ObjectIdArray{line});
    EXPECT_TRUE(CKQEnt::Explodevyk(line).empty());
    EXPECT_FALSE(line.isErased());

    // One vertex explodes into nothing: Explode erases it, Explodevyk keeps it.
    const ObjectId kept = add(polyline({{1, 1}}));
    EXPECT_TRUE(CKQEnt::Explodevyk(kept).empty());
    EXPECT_FALSE(kept.isErased());
    EXPECT_TRUE(CKQEnt::Explode(kept).empty());
    EXPECT_TRUE(kept.isErased());

    // Explode opens erased entities too; Explodevyk leaves them.
    const ObjectId erased = add(polyline({{0, 0}, {1, 0}}));
    // Erased before either call is made.
    KQT::DelObj(erased);
    EXPECT_TRUE(CKQEnt::Explodevyk(erased).empty());
    const ObjectIdArray pieces = CKQEnt::Explode(erased);
    // Explode still yields the one piece, and the source stays erased.
    EXPECT_EQ(pieces.size(), 1u);
    EXPECT_TRUE(erased.isErased());

    const ObjectId locked = add(polyline({{0, 0}, {1, 0}}));
    lockEntitysLayer(locked);
    // A locked entity and a null id both give nothing, and the locked entity is not erased.
    EXPECT_TRUE(CKQEnt::Explode(ObjectIdArray{locked, ObjectId()}).empty());
    EXPECT_FALSE(locked.isErased());
}

TEST_F(CKQEntExplodeTest, AReferenceGivesItsBlocksEntitiesAndItsAttributesAsTexts) {
    const ObjectId inner = addBlock("Inner", {new cad::Line({0, 0, 0}, {1, 0, 0})});
    const ObjectId outer = addBlock("Outer", {new cad::BlockReference({3, 0, 0}, inner)});
    // Outer holds a reference to Inner at (3, 0, 0). Exploding a reference to Outer at (100, 0, 0)
    // gives that nested reference at (103, 0, 0), not Inner's line.
    const ObjectId ref = addReference(outer, {100, 0, 0});
    const ObjectId attribute = addAttribute(ref, "NO", "A-1", {100, 5, 0});

    const ObjectIdArray pieces = CKQEnt::Explode(ref);
    ASSERT_EQ(pieces.size(), 2u);
    ObjectPtr<cad::BlockReference> nested(pieces[0], OpenMode::ForRead);
    ASSERT_TRUE(nested);
    EXPECT_EQ(nested->blockTableRecord(), inner);
    EXPECT_EQ(nested->position(), (geom::Point3d{103, 0, 0}));
    nested.close();
    ObjectPtr<cad::Text> text(pieces[1], OpenMode::ForRead);
    ASSERT_TRUE(text);
    // The attribute becomes a Text of exactly that class, holding the attribute's string, in model
    // space.
    EXPECT_EQ(text->isA(), cad::Text::desc());
    EXPECT_EQ(text->textString(), "A-1");
    EXPECT_EQ(text->ownerId(), db.modelSpaceId());
    text.close();
    // Both the reference and its attribute end up erased.
    EXPECT_TRUE(ref.isErased());
    EXPECT_TRUE(attribute.isErased());
}

} // namespace
