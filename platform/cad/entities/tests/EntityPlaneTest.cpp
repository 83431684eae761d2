// The plane an entity lies in.

#include "cad/entities/EntityPlane.h"
#include "cad/entities/Arc.h"
#include "cad/entities/BlockReference.h"
#include "cad/entities/Circle.h"
#include "cad/entities/Line.h"
#include "cad/entities/MText.h"
#include "cad/entities/Point.h"
#include "cad/entities/Polyline.h"
#include "cad/entities/Text.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace {

using namespace cad;

using geom::Point3d;
using geom::Vector3d;

// Checks that getPlane reports the plane of each flat entity kind through a table of cases. Each
// case builds an entity and gives the planarity it expects, a point the reported plane must hold
// and a direction the plane's normal must be parallel to. The first test walks the table and owns
// each made entity through a unique_ptr. The second checks that a line of no length is refused and
// that both outputs are left as they were. kTilted is the unit vector (0, 0.6, 0.8), since 3-4-5
// gives length 1.
const Vector3d kTilted = Vector3d{0, 3, 4} / 5;

// make returns a new entity that the test takes ownership of. onPlane need not be a point of the
// entity, only one that the plane must hold.
struct PlaneCase {
    const char* name;
    std::function<Entity*()> make;
    Planarity planarity;
    Point3d onPlane;
    Vector3d normal;
};

const PlaneCase kCases[] = {
    {"line in plan",
     [] {
         return new Line({1, 2, 3}, {4, 2, 3});
     },
     Planarity::Linear,
     {1, 2, 3},
     Vector3d::kZAxis},
    {"line along its normal",
     [] {
         // A line running along Z still gets a plane. The case expects a normal along X, which
         // gives the YZ plane, and that plane contains the line.
         return new Line({0, 0, 0}, {0, 0, 5});
     },
     Planarity::Linear,
     {0, 0, 0},
     Vector3d::kXAxis},
    {"tilted circle",
     [] {
         auto* circle = new Circle({1, 1, 1}, 2);
         circle->setNormal(kTilted);
         return circle;
     },
     Planarity::Planar,
     {1, 1, 1},
     kTilted},
    {"arc",
     [] {
         return new Arc({0, 0, 7}, 1, 0, 1);
     },
     Planarity::Planar,
     {0, 0, 7},
     Vector3d::kZAxis},
    {"polyline at its elevation",
     [] {
         auto* polyline = new Polyline;
         // The vertex is at (3,3), yet the case checks (9,9,4): any point at the elevation lies in
         // the flat plane of Z normal.
         polyline->addVertexAt(0, {3, 3});
         polyline->setElevation(4);
         return polyline;
     },
     Planarity::Planar,
     {9, 9, 4},
     Vector3d::kZAxis},
    {"point",
     [] {
         return new Point({1, 2, 3});
     },
     Planarity::Planar,
     {1, 2, 3},
     Vector3d::kZAxis},
    {"text",
     [] {
         // The text sits at z 2, so the off-text point (5,5,2) must lie on its plane as well.
         return new Text({0, 0, 2}, "T");
     },
     Planarity::Planar,
     {5, 5, 2},
     Vector3d::kZAxis},
    {"mtext",
     [] {
         auto* mtext = new MText;
         mtext->setLocation({0, 0, -1});
         return mtext;
     },
     Planarity::Planar,
     {0, 0, -1},
     Vector3d::kZAxis},
    {"block reference",
     [] {
         return new BlockReference({0, 0, 6}, ObjectId());
     },
     Planarity::Planar,
     {0, 0, 6},
     Vector3d::kZAxis},
};

TEST(EntityPlane, FlatKindsLieInThePlaneOfTheirNormalAndALineInAPlaneThatHoldsIt) {
    for (const PlaneCase& c : kCases) {
        std::unique_ptr<Entity> entity(c.make());
        geom::Plane plane;
        // Planarity starts as NonPlanar, which no case expects, so a passing check shows that
        // getPlane wrote it.
        Planarity planarity = Planarity::NonPlanar;
        ASSERT_EQ(getPlane(*entity, plane, planarity), Status::Ok) << c.name;
        EXPECT_EQ(planarity, c.planarity) << c.name;
        EXPECT_TRUE(plane.isOn(c.onPlane)) << c.name;
        EXPECT_TRUE(plane.normal().isParallelTo(c.normal)) << c.name;
    }
}

TEST(EntityPlane, ALineWithoutLengthHasNoPlane) {
    Line dot({1, 1, 1}, {1, 1, 1});
    // Plane and planarity are seeded with values unlike any answer, so the last two checks show
    // that a NotApplicable result writes neither output.
    geom::Plane plane({5, 5, 5}, Vector3d::kXAxis);
    Planarity planarity = Planarity::Planar;
    EXPECT_EQ(getPlane(dot, plane, planarity), Status::NotApplicable);
    EXPECT_EQ(planarity, Planarity::Planar);
    EXPECT_EQ(plane.origin(), (Point3d{5, 5, 5}));
}

} // namespace
