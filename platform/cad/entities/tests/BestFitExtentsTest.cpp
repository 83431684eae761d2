// A block reference measured entity by entity where each entity lands.

#include "testing/Drawing.h"
#include "testing/EntityKinds.h"

#include "cad/BlockTable.h"
#include "cad/ObjectPtr.h"
#include "cad/entities/AttributeDefinition.h"
#include "cad/entities/AttributeReference.h"
#include "cad/entities/BlockReference.h"
#include "cad/entities/Circle.h"
#include "cad/entities/Line.h"
#include "geom/Angles.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using namespace cad;
using namespace testsupport;

using geom::Point3d;

void expectBox(const geom::Extents3d& box, Point3d min, Point3d max) {
    EXPECT_TRUE(box.minPoint.isEqualTo(min, {1e-9, 1e-9})) << box.minPoint.x << ' ' << box.minPoint.y;
    EXPECT_TRUE(box.maxPoint.isEqualTo(max, {1e-9, 1e-9})) << box.maxPoint.x << ' ' << box.maxPoint.y;
}

ObjectId insert(Database& db, ObjectId block, Point3d position, double rotation) {
    auto* reference = new BlockReference(position, block);
    reference->setRotation(rotation);
    return addEntity(db, reference);
}

TEST(BestFitExtents, ATurnedCircleAddsItsOwnBoxNotItsBoxTurned) {
    Database db;
    const ObjectId block = addBlock(db, "RING", {new Line({0, 0, 0}, {1, 0, 0}), new Circle({10, 0, 0}, 1)});
    const ObjectId reference = insert(db, block, {0, 0, 0}, geom::kPi / 4);
    ObjectPtr<BlockReference> open(reference, OpenMode::ForRead);
    geom::Extents3d fitted, boxed;
    ASSERT_EQ(open->geomExtentsBestFit(fitted), Status::Ok);
    ASSERT_EQ(open->getGeomExtents(boxed), Status::Ok);
    const double c = 10 / std::sqrt(2.0);
    expectBox(fitted, {0, 0, 0}, {c + 1, c + 1, 0});
    EXPECT_LT(boxed.minPoint.y, fitted.minPoint.y - 0.1);

    // Placed again by a parent's transform.
    geom::Extents3d moved;
    ASSERT_EQ(open->geomExtentsBestFit(moved, geom::Matrix3d::translation({5, 0, 0})), Status::Ok);
    expectBox(moved, {5, 0, 0}, {c + 6, c + 1, 0});
}

TEST(BestFitExtents, NestedBlocksVisibleAttributesAndNothingToMeasure) {
    Database db;
    const ObjectId inner = addBlock(db, "INNER", {new Circle({0, 0, 0}, 1)});
    const ObjectId outer = addBlock(
        db, "OUTER",
        {new BlockReference({10, 0, 0}, inner), new AttributeDefinition({50, 50, 0}, "", "TAG", "")});
    const ObjectId reference = insert(db, outer, {0, 0, 0}, geom::kPi / 2);
    {
        ObjectPtr<BlockReference> open(reference, OpenMode::ForWrite);
        auto* hidden = new AttributeReference({-20, 0, 0}, "X", "TAG");
        hidden->setInvisible(true);
        ObjectId id;
        ASSERT_EQ(open->appendAttribute(hidden, id), Status::Ok);
        hidden->close();
    }
    ObjectPtr<BlockReference> open(reference, OpenMode::ForRead);
    geom::Extents3d fitted;
    ASSERT_EQ(open->geomExtentsBestFit(fitted), Status::Ok);
    // Only the nested circle shows: the definition asks for a value and the attribute is hidden.
    expectBox(fitted, {-1, 9, 0}, {1, 11, 0});

    const ObjectId empty = addBlock(db, "EMPTY", {});
    const ObjectId nothing = insert(db, empty, {0, 0, 0}, 0);
    ObjectPtr<BlockReference> openEmpty(nothing, OpenMode::ForRead);
    EXPECT_EQ(openEmpty->geomExtentsBestFit(fitted), Status::NotApplicable);
}

TEST(BestFitExtents, ABlockHoldingAReferenceToItselfIsMeasuredOnce) {
    Database db;
    const ObjectId block = addBlock(db, "SELF", {new Line({0, 0, 0}, {1, 0, 0})});
    {
        ObjectPtr<BlockTableRecord> open(block, OpenMode::ForWrite);
        auto* self = new BlockReference({5, 0, 0}, block);
        ASSERT_EQ(open->appendEntity(self), Status::Ok);
        self->close();
    }
    const ObjectId reference = insert(db, block, {0, 0, 0}, 0);
    ObjectPtr<BlockReference> open(reference, OpenMode::ForRead);
    geom::Extents3d fitted;
    ASSERT_EQ(open->geomExtentsBestFit(fitted), Status::Ok);
    expectBox(fitted, {0, 0, 0}, {1, 0, 0});
}

} // namespace
