// CKQEnt: moving and transforming, visibility, highlighting, removing ids and DXF-name tests.

#include "toolkit/CKQEnt.h"

#include "BlockDrawing.h"

#include "cad/ObjectPtr.h"
#include "cad/entities/Arc.h"
#include "cad/entities/BlockReference.h"
#include "cad/entities/Circle.h"
#include "cad/entities/Highlighting.h"
#include "cad/entities/Line.h"
#include "cad/entities/MText.h"
#include "cad/entities/Polyline.h"
#include "cad/entities/Text.h"
#include "geom/Angles.h"
#include "testing/Drawing.h"
#include "toolkit/KQT.h"

#include <string>
#include <utility>
#include <vector>

namespace {

using cad::ObjectId;
using cad::ObjectIdArray;
using cad::ObjectPtr;
using cad::OpenMode;
using geom::Point3d;

// Fixture over a block drawing. The two helpers open an entity read-only and return one point, so
// each check sees the entity after the call under test.
class CKQEntTest : public testsupport::BlockDrawing {
protected:
    Point3d lineStart(ObjectId id) { return ObjectPtr<cad::Line>(id, OpenMode::ForRead)->startPoint(); }
    Point3d textPosition(ObjectId id) { return ObjectPtr<cad::Text>(id, OpenMode::ForRead)->position(); }
};

TEST_F(CKQEntTest, MovesAndTransformsWhatOpensForWrite) {
    const ObjectId line = addLine();
    // From addLine's start at the origin, the vector adds (1,2,3). The two-number form then adds 1
    // to x and y only, so z stays 3.
    CKQEnt::move(line, geom::Vector3d{1, 2, 3});
    CKQEnt::move(line, 1, 1);
    EXPECT_EQ(lineStart(line), (Point3d{2, 3, 3}));
    // Scaling by 2 about the origin doubles each coordinate: (2,3,3) becomes (4,6,6).
    CKQEnt::Transform(line, geom::Matrix3d::scaling(2, Point3d::kOrigin));
    EXPECT_EQ(lineStart(line), (Point3d{4, 6, 6}));
    // Once the layer is locked the line cannot be opened for write, so the move does nothing and
    // the start stays at (4,6,6).
    lockEntitysLayer(line);
    CKQEnt::move(line, 5, 5);
    EXPECT_EQ(lineStart(line), (Point3d{4, 6, 6}));
}

// A reference takes its attributes along when it is transformed: transforming them as well, as the
// array form once did, moved them twice.
TEST_F(CKQEntTest, TransformingAnArrayMovesAReferencesAttributesOnce) {
    const ObjectId ref = addReference(addBlock("Tag", {new cad::Line({0, 0, 0}, {1, 0, 0})}), {10, 10, 0});
    const ObjectId attribute = addAttribute(ref, "NO", "1", {10, 12, 0});
    const ObjectId line = addLine();
    const ObjectId locked = addLine();
    lockEntitysLayer(locked);
    // The null id and the locked line are passed over without stopping the array: the line after
    // them still moves.
    CKQEnt::Transform(ObjectIdArray{ref, locked, ObjectId(), line}, geom::Matrix3d::translation({100, 0, 0}));
    EXPECT_EQ(ObjectPtr<cad::BlockReference>(ref, OpenMode::ForRead)->position(), (Point3d{110, 10, 0}));
    // The attribute is moved once by 100, so it sits at x 110; moved a second time it would be at
    // 210.
    EXPECT_EQ(textPosition(attribute), (Point3d{110, 12, 0}));
    EXPECT_EQ(lineStart(line), (Point3d{100, 0, 0}));
    EXPECT_EQ(lineStart(locked), (Point3d{0, 0, 0}));
}

// A module's entity whose class is not loaded, kept as a placeholder, cannot be transformed: it
// stays as it was and is named on the command line, while the rest moves.
TEST_F(CKQEntTest, AnEntityThatCannotBeTransformedStaysAndIsNamed) {
    const geom::Extents3d box{{20, 0, 0}, {25, 5, 0}};
    const ObjectId run = add(testsupport::keptPlaceholder("KqTrayRun", "KQTRAYRUN", box));
    const ObjectId line = addLine();
    // The placeholder is first in the array, so the line moving shows that its failure does not
    // end the loop.
    CKQEnt::Transform(ObjectIdArray{run, line}, geom::Matrix3d::translation({100, 0, 0}));
    EXPECT_EQ(lineStart(line), (Point3d{100, 0, 0}));
    testsupport::expectLeftWholeAndNamed(run, box);
}

TEST_F(CKQEntTest, ShowingAndHiding) {
    const ObjectId line = addLine();
    EXPECT_TRUE(CKQEnt::isShow(line));
    CKQEnt::SetShow(line, false);
    EXPECT_FALSE(CKQEnt::isShow(line));
    CKQEnt::SetShow(line, true);
    EXPECT_TRUE(CKQEnt::isShow(line));
    // Read for write: an entity on a locked layer counts as hidden although it is visible.
    lockEntitysLayer(line);
    EXPECT_FALSE(CKQEnt::isShow(line));
    EXPECT_TRUE(ObjectPtr<cad::Entity>(line, OpenMode::ForRead)->visible());
    // A null id reads as hidden rather than failing.
    EXPECT_FALSE(CKQEnt::isShow(ObjectId()));
}

TEST_F(CKQEntTest, HighlightingOneOrManyStopsAtTheFirstFailure) {
    const ObjectId a = addLine(), b = addLine(), erased = addLine();
    // Erased through KQT, so Highlight on it reports WasErased below.
    KQT::DelObj(erased);
    EXPECT_EQ(CKQEnt::Highlight(a, 1), cad::Status::Ok);
    EXPECT_TRUE(cad::Highlighting::instance().isHighlighted(a));
    EXPECT_EQ(CKQEnt::Highlight(a, 0), cad::Status::Ok);
    EXPECT_FALSE(cad::Highlighting::instance().isHighlighted(a));
    EXPECT_EQ(CKQEnt::Highlight(ObjectId(), 1), cad::Status::InvalidInput);
    EXPECT_EQ(CKQEnt::Highlight(erased, 1), cad::Status::WasErased);

    ObjectIdArray none;
    // An empty array's result is pinned through statusNumber rather than compared with a named
    // status.
    EXPECT_EQ(cad::statusNumber(CKQEnt::Highlight(none, 1)), 16);
    ObjectIdArray ids{a, erased, b};
    // The loop stops at the erased id: a, before it, stays highlighted, and b, after it, is never
    // reached.
    EXPECT_EQ(CKQEnt::Highlight(ids, 1), cad::Status::WasErased);
    EXPECT_TRUE(cad::Highlighting::instance().isHighlighted(a));
    EXPECT_FALSE(cad::Highlighting::instance().isHighlighted(b));
    // Highlighting needs no write open: a locked layer does not stand in the way.
    lockEntitysLayer(b);
    ObjectIdArray both{a, b};
    EXPECT_EQ(CKQEnt::Highlight(both, 0), cad::Status::Ok);
    EXPECT_FALSE(cad::Highlighting::instance().isHighlighted(a));
}

TEST_F(CKQEntTest, RemovesTheFirstOccurrenceOfEachId) {
    const ObjectId a = addLine(), b = addLine(), c = addLine();
    ObjectIdArray ids{a, b, a, c};
    // Each id removes only its first match. The first a drops from the front, the null id finds
    // nothing, and c drops from the end, leaving {b, a}.
    CKQEnt::RemoveId(ids, ObjectIdArray{a, ObjectId(), c});
    EXPECT_EQ(ids, (ObjectIdArray{b, a}));
}

TEST_F(CKQEntTest, TypeTestsCompareTheDxfNameExactly) {
    auto* polyline = new cad::Polyline;
    polyline->addVertexAt(0, {0, 0});
    // The block holds only an attribute definition, reached below as entitiesOf(block).front().
    const ObjectId block = addBlock("B", {attDef("T", "v", {})});
    const ObjectId ref = addReference(block, {});
    const ObjectId attribute = addAttribute(ref, "T", "v");
    const std::vector<std::pair<ObjectId, std::string>> entities{
        {addLine(), "LINE"},
        {add(new cad::Circle({0, 0, 0}, 1)), "CIRCLE"},
        {add(new cad::Arc({0, 0, 0}, 1, 0, 1)), "ARC"},
        {add(polyline), "LWPOLYLINE"},
        {add(new cad::Text({0, 0, 0}, "t")), "TEXT"},
        {add(new cad::MText), "MTEXT"},
        {ref, "INSERT"},
        {attribute, "ATTRIB"},
        {entitiesOf(block).front(), "ATTDEF"},
    };
    // HATCH and KQINSERT have no entity in the list above, so every entity must answer 0 to them.
    const std::vector<std::pair<const char*, int (*)(ObjectId)>> tests{
        {"LINE", CKQEnt::isLINE},         {"CIRCLE", CKQEnt::isCIRCLE},
        {"ARC", CKQEnt::isARC},           {"LWPOLYLINE", CKQEnt::isLWPOLYLINE},
        {"TEXT", CKQEnt::isTEXT},         {"MTEXT", CKQEnt::isMTEXT},
        {"INSERT", CKQEnt::isINSERT},     {"ATTRIB", CKQEnt::isATTRIB},
        {"ATTDEF", CKQEnt::isATTDEF},     {"HATCH", CKQEnt::isHATCH},
        {"KQINSERT", CKQEnt::isKQINSERT},
    };
    // Each entity must match exactly the one predicate whose name equals its DXF name, and answer
    // 0 to all others.
    for (const auto& [id, type] : entities) {
        EXPECT_EQ(CKQEnt::gettype(id), type);
        for (const auto& [name, test] : tests)
            EXPECT_EQ(test(id), name == type ? 1 : 0) << type << " as " << name;
    }
    // The comparison is case-sensitive: lowercase line does not match LINE.
    EXPECT_EQ(CKQEnt::isusetype(entities.front().first, "line"), 0);
    // A null id gives an empty type name rather than failing.
    EXPECT_EQ(CKQEnt::gettype(ObjectId()), "");
    EXPECT_EQ(CKQEnt::isusetype(ObjectId(), ""), 1);
}

} // namespace
