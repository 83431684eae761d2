// CKQEnt: intersections of two entities, a block reference taken by the entities inside it, and
// the entities that lie inside a box.

#include "toolkit/CKQEnt.h"

#include "BlockDrawing.h"

#include "cad/BlockTable.h"
#include "cad/ObjectPtr.h"
#include "cad/entities/BlockReference.h"
#include "cad/entities/Circle.h"
#include "cad/entities/Line.h"
#include "cad/entities/Polyline.h"
#include "cad/entities/Text.h"
#include "testing/GeomMatchers.h"
#include "toolkit/KQT.h"

#include <algorithm>

namespace {

using cad::ObjectId;
using cad::ObjectIdArray;
using cad::ObjectPtr;
using cad::OpenMode;
using cad::Point3dArray;
using geom::Point3d;
using testsupport::IsNear;

// These tests work on the BlockDrawing drawing. The helpers build a scaled reference and compare
// point sets whatever their order.
class CKQEntIntersectionTest : public testsupport::BlockDrawing {
protected:
    // A reference of the unit square scaled 2 along X and 1 along Y.
    ObjectId stretchedSquare() {
        auto* square = new cad::Polyline;
        for (geom::Point2d corner : {geom::Point2d{0, 0}, {1, 0}, {1, 1}, {0, 1}})
            square->addVertexAt(square->numVerts(), corner);
        square->setClosed(true);
        // The scale is (2, 1, 1): the x factor differs from y so that a test can tell which one is
        // used.
        return addReference(addBlock("Square", {square}), {0, 0, 0}, 0, {2, 1, 1});
    }
    // The points, in order of y, equal to the expected ones but for rounding.
    static void expectPoints(Point3dArray points, const Point3dArray& expected) {
        // Sorting by y makes the check independent of the order in which the points come back.
        std::ranges::sort(points, [](const Point3d& a, const Point3d& b) { return a.y < b.y; });
        ASSERT_EQ(points.size(), expected.size());
        for (std::size_t i = 0; i < points.size(); ++i)
            EXPECT_THAT(points[i], IsNear(expected[i], {1e-9, 1e-9}));
    }
};

TEST_F(CKQEntIntersectionTest, AReferenceIsMeasuredAsScaledByItsXFactorEverywhere) {
    const ObjectId ref = stretchedSquare();
    // The vertical line x = 1.5 crosses the square at its bottom and top edges.
    const ObjectId line = add(new cad::Line({1.5, -5, 0}, {1.5, 5, 0}));
    ObjectPtr<cad::BlockReference> openRef(ref, OpenMode::ForRead);
    ObjectPtr<cad::Entity> openLine(line, OpenMode::ForRead);
    // Both orders of operands must give the same points.
    for (bool referenceFirst : {true, false}) {
        // The stale point must be dropped: the result holds exactly the two hits.
        Point3dArray points{{9, 9, 9}};
        cad::Entity* a = referenceFirst ? static_cast<cad::Entity*>(openRef.get()) : openLine.get();
        cad::Entity* b = referenceFirst ? openLine.get() : static_cast<cad::Entity*>(openRef.get());
        ASSERT_EQ(CKQEnt::CalIntersection(points, a, b, cad::Intersect::ExtendBoth, nullptr),
                  cad::Status::Ok);
        // The square reaches y = 2, not 1; and the line is not extended whatever the mode.
        expectPoints(points, {{1.5, 0, 0}, {1.5, 2, 0}});
    }
    Point3dArray direct;
    // The reference-specific call returns the number of points, 2.
    EXPECT_EQ(CKQEnt::RefIntersectWith(direct, openRef.get(), openLine.get(), nullptr), 2);
}

TEST_F(CKQEntIntersectionTest, AProjectionPlaneMeetsWhatLiesAboveAndThePointsStayOnTheEntity) {
    const ObjectId ref = stretchedSquare();
    const ObjectId high = add(new cad::Line({1, -5, 5}, {1, 5, 5}));
    ObjectPtr<cad::BlockReference> openRef(ref, OpenMode::ForRead);
    ObjectPtr<cad::Entity> openHigh(high, OpenMode::ForRead);
    Point3dArray points;
    // Without a plane, a line at z = 5 never meets the square at z = 0, so the call gives status
    // 33 and no points.
    EXPECT_EQ(cad::statusNumber(CKQEnt::CalIntersection(points, openHigh.get(), openRef.get(),
                                                        cad::Intersect::OnBothOperands, nullptr)),
              33);
    EXPECT_TRUE(points.empty());
    geom::Plane plan;
    // Given a plane, the two meet in projection, and the points keep the line's z of 5.
    ASSERT_EQ(
        CKQEnt::CalIntersection(points, openHigh.get(), openRef.get(), cad::Intersect::OnBothOperands, &plan),
        cad::Status::Ok);
    expectPoints(points, {{1, 0, 5}, {1, 2, 5}});
}

TEST_F(CKQEntIntersectionTest, StatusesOfWhatCannotBeIntersected) {
    const ObjectId ref = stretchedSquare();
    const ObjectId other = addReference(addBlock("Other", {}), {});
    const ObjectId line = add(new cad::Line({0, 0, 0}, {10, 0, 0}));
    const ObjectId crossing = add(new cad::Line({5, -1, 0}, {5, 1, 0}));
    const ObjectId text = add(new cad::Text({0, 0, 0}, "T"));
    ObjectPtr<cad::Entity> r(ref, OpenMode::ForRead), o(other, OpenMode::ForRead), l(line, OpenMode::ForRead),
        c(crossing, OpenMode::ForRead), t(text, OpenMode::ForRead);
    Point3dArray points{{9, 9, 9}};
    const auto status = [&points](cad::Entity* a, cad::Entity* b) {
        return cad::statusNumber(
            CKQEnt::CalIntersection(points, a, b, cad::Intersect::OnBothOperands, nullptr));
    };
    // A null on either side gives 20 and leaves the stale point in place.
    EXPECT_EQ(status(nullptr, l.get()), 20);
    EXPECT_EQ(status(l.get(), nullptr), 20);
    EXPECT_EQ(points.size(), 1u);
    // An entity against itself gives 3, and so do two references. A line against text gives 2.
    EXPECT_EQ(status(l.get(), l.get()), 3);
    EXPECT_EQ(status(r.get(), o.get()), 3);
    EXPECT_EQ(status(l.get(), t.get()), 2);
    // Crossing lines give 0 and replace the stale point with the single crossing at (5, 0, 0).
    EXPECT_EQ(status(l.get(), c.get()), 0);
    EXPECT_EQ(points, (Point3dArray{{5, 0, 0}}));
    // A reference to an empty block against a line gives 33.
    EXPECT_EQ(status(o.get(), l.get()), 33);

    Point3dArray untouched{{1, 1, 1}};
    // With a null operand, RefIntersectWith returns 0 and leaves the array as it was.
    EXPECT_EQ(CKQEnt::RefIntersectWith(untouched, nullptr, l.get(), nullptr), 0);
    EXPECT_EQ(
        CKQEnt::RefIntersectWith(untouched, static_cast<cad::BlockReference*>(r.get()), nullptr, nullptr), 0);
    EXPECT_EQ(untouched.size(), 1u);
}

TEST_F(CKQEntIntersectionTest, EntitiesStrictlyInsideTheWidenedBox) {
    const ObjectId inside = add(new cad::Line({1, 1, 0}, {4, 4, 0}));
    const ObjectId partly = add(new cad::Line({1, 1, 0}, {20, 4, 0}));
    const ObjectId touching = add(new cad::Circle({5, 5, 0}, 5.5));
    const ObjectId high = add(new cad::Line({2, 2, 50}, {3, 3, 90}));
    const ObjectId ref = addReference(addBlock("Dot", {new cad::Circle({0, 0, 0}, 1)}), {5, 5, 0});
    // With margin 0.5 the box runs from -0.5 to 10.5 in x and y. partly reaches x = 20 and is out.
    // The high line counts even though its z runs from 50 to 90. The reference's circle spans 4 to
    // 6.
    geom::Extents3d box{{0, 0, 0}, {10, 10, 0}};
    // The circle's box reaches -0.5 and 10.5: exactly the box widened by 0.5, so it is left out.
    EXPECT_EQ(CKQEnt::GetEntInExtents(ObjectIdArray{inside, partly, touching, high, ref}, box, 0.5),
              (ObjectIdArray{inside, high, ref}));
    // A margin of 0.6 reaches past the circle's box, so the circle is taken.
    EXPECT_EQ(CKQEnt::GetEntInExtents(ObjectIdArray{touching}, box, 0.6), ObjectIdArray{touching});

    // The first id that does not open ends the search.
    const ObjectId erased = addLine();
    KQT::DelObj(erased);
    // high comes after the erased line and is never checked.
    EXPECT_EQ(CKQEnt::GetEntInExtents(ObjectIdArray{inside, erased, high}, box, 0.5), ObjectIdArray{inside});
    // Over the whole drawing, also after the drawing changes: a line moved in, the block of the
    // reference grown out of the box, a line added in paper space.
    EXPECT_EQ(CKQEnt::GetEntInExtents(box, 0.5), (ObjectIdArray{inside, high, ref}));
    // Scaling partly by 0.25 about (1, 1) brings its far end (20, 4) to (5.75, 1.75), inside the
    // box.
    cad::ObjectPtr<cad::Entity>(partly, cad::OpenMode::ForWrite)
        ->transformBy(geom::Matrix3d::scaling(0.25, {1, 1, 0}));
    {
        cad::ObjectPtr<cad::BlockReference> reference(ref, cad::OpenMode::ForRead);
        cad::ObjectPtr<cad::BlockTableRecord> dot(reference->blockTableRecord(), cad::OpenMode::ForWrite);
        // A circle at (10, 0) in the block lands at (15, 5) through the reference. That pushes the
        // reference's extents past 10.5, so it drops out.
        auto* far = new cad::Circle({10, 0, 0}, 1);
        ASSERT_EQ(dot->appendEntity(far), cad::Status::Ok);
        far->close();
    }
    cad::ObjectId paper;
    {
        cad::ObjectPtr<cad::BlockTableRecord> space(db.paperSpaceId(), cad::OpenMode::ForWrite);
        auto* line = new cad::Line({1, 2, 0}, {3, 2, 0});
        ASSERT_EQ(space->appendEntity(line, paper), cad::Status::Ok);
        line->close();
    }
    // The paper-space line is found too, listed after the model-space entities.
    EXPECT_EQ(CKQEnt::GetEntInExtents(box, 0.5), (ObjectIdArray{inside, partly, high, paper}));
}

} // namespace
