// Entities moved, turned, scaled and mirrored.

#include "testing/Drawing.h"
#include "testing/EntityKinds.h"
#include "testing/GeomMatchers.h"

#include "cad/BlockTable.h"
#include "cad/ObjectPtr.h"
#include "cad/entities/Arc.h"
#include "cad/entities/AttributeReference.h"
#include "cad/entities/BlockReference.h"
#include "cad/entities/Circle.h"
#include "cad/entities/Line.h"
#include "cad/entities/MText.h"
#include "cad/entities/NormalPlane.h"
#include "cad/entities/Point.h"
#include "cad/entities/Polyline.h"
#include "cad/entities/Polyline2d.h"
#include "cad/entities/Text.h"
#include "geom/Angles.h"
#include "geom/Plane.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace {

using namespace cad;
using namespace testsupport;

using geom::Matrix3d;
using geom::Point3d;
using geom::Vector3d;

const Matrix3d kQuarterTurn = Matrix3d::rotation(geom::kPi / 2, Vector3d::kZAxis, Point3d::kOrigin);
// The mirror line runs along y through the origin, so x changes sign: (10,5,0) goes to (-10,5,0),
// as the block reference test expects.
const Matrix3d kMirrorInY = Matrix3d::mirroringLine({0, 0, 0}, {0, 1, 0});
// A uniform factor of 2 about (1,1,0).
const Matrix3d kDouble = Matrix3d::scaling(2, {1, 1, 0});
// Turned, mirrored in a tilted plane, scaled and moved at once.
const Matrix3d kMixed = Matrix3d::translation({5, -3, 2}) * Matrix3d::scaling(1.5, Point3d::kOrigin) *
                        Matrix3d::mirroring(geom::Plane({1, 2, 3}, {1, 1, 1})) *
                        Matrix3d::rotation(0.7, {1, 2, 2}, {0, 1, 0});

// Points equal one by one, within a tolerance that forgives rounding only.
void expectSamePoints(std::vector<Point3d> actual, std::vector<Point3d> expected) {
    // An ASSERT here returns only from this helper; the calling test goes on.
    ASSERT_EQ(actual.size(), expected.size());
    for (std::size_t i = 0; i < actual.size(); ++i)
        EXPECT_THAT(actual[i], IsNear(expected[i], {1e-9, 1e-9})) << i;
}

// The points are taken by value, so the caller's vector stays as it was.
std::vector<Point3d> transformed(std::vector<Point3d> points, const Matrix3d& xform) {
    for (Point3d& p : points)
        p.transformBy(xform);
    return points;
}

// The grip points of lines, polylines and points follow any rotation, reflection, uniform scaling
// and translation. (A circle's quadrants stay at the axes of its new plane instead.)
TEST(TransformBy, GripPointsFollowTheTransform) {
    // Each kind is made by a factory so every transform starts from a fresh, untransformed entity.
    const std::function<Entity*()> kinds[] = {
        [] {
            return new Line({1, 2, 3}, {4, -5, 6});
        },
        [] {
            auto* polyline = new Polyline;
            polyline->addVertexAt(0, {1, 1}, 0.5);
            polyline->addVertexAt(1, {4, 2});
            polyline->addVertexAt(2, {3, 7}, -1);
            polyline->setElevation(2);
            // A normal off the z axis, so the polyline's own coordinates are tilted against the
            // world's and the transform has to carry the plane as well.
            polyline->setNormal({0, 3, 4});
            return polyline;
        },
        [] {
            auto* polyline = new Polyline2d;
            PolylineShape shape;
            shape.vertices = {{{1, 1}, 0, 0, 0.5}, {{4, 2}, 0, 0, 0}, {{3, 7}, 0, 0, 0}};
            shape.elevation = -1;
            shape.normal = {1, 0, 1};
            polyline->setShape(shape);
            return polyline;
        },
        [] {
            return new Point({3, 2, 1});
        },
    };
    for (const auto& make : kinds)
        for (const Matrix3d& xform : {kQuarterTurn, kMirrorInY, kDouble, kMixed}) {
            // The entities are not in a database, so unique_ptr owns and deletes each one.
            std::unique_ptr<Entity> entity(make());
            SCOPED_TRACE(entity->isA()->name());
            std::vector<Point3d> before, after;
            entity->getGripPoints(before);
            ASSERT_EQ(entity->transformBy(xform), Status::Ok);
            entity->getGripPoints(after);
            // Grip points after the transform must equal the transformed grip points from before
            // it.
            expectSamePoints(after, transformed(before, xform));
        }
}

TEST(TransformBy, CircleKeepsItsShapeInItsNewPlane) {
    Circle circle({1, 2, 3}, 2);
    circle.setNormal({1, 1, 0});
    circle.setThickness(1);
    const Vector3d normal = circle.normal();
    ASSERT_EQ(circle.transformBy(kMixed), Status::Ok);
    expectSamePoints({circle.center()}, transformed({{1, 2, 3}}, kMixed));
    // Only the 1.5 scaling in kMixed changes lengths, so the radius goes from 2 to 3 and the
    // thickness from 1 to 1.5.
    EXPECT_NEAR(circle.radius(), 3, 1e-12);
    EXPECT_NEAR(circle.thickness(), 1.5, 1e-12);
    // The new normal is the old one carried by the matrix and made unit length.
    EXPECT_THAT(circle.normal(), IsNear(normal.transformedBy(kMixed).normal(), {1e-9, 1e-9}));
}

TEST(TransformBy, RotatedLineTurnsAboutTheCentre) {
    Line line({1, 0, 0}, {2, 0, 0});
    ASSERT_EQ(line.transformBy(kQuarterTurn), Status::Ok);
    // A quarter turn about the origin takes (1,0,0) to (0,1,0) and (2,0,0) to (0,2,0).
    expectSamePoints({line.startPoint(), line.endPoint()}, {{0, 1, 0}, {0, 2, 0}});
}

TEST(TransformBy, MirroredPolylineFlipsItsBulgesAndKeepsItsWidths) {
    Polyline polyline;
    polyline.addVertexAt(0, {1, 0}, 0.5, 0.1, 0.2);
    polyline.addVertexAt(1, {3, 0}, -1);
    ASSERT_EQ(polyline.transformBy(kMirrorInY), Status::Ok);
    double bulge = 0, start = 0, end = 0;
    polyline.getBulgeAt(0, bulge);
    // The reflection reverses each bulge's sign, 0.5 to -0.5 and -1 to 1, while the normal stays
    // +Z; the widths are not changed.
    EXPECT_EQ(bulge, -0.5);
    polyline.getBulgeAt(1, bulge);
    EXPECT_EQ(bulge, 1);
    polyline.getWidthsAt(0, start, end);
    EXPECT_EQ(start, 0.1);
    EXPECT_EQ(end, 0.2);
    EXPECT_EQ(polyline.normal(), Vector3d::kZAxis);
    geom::Extents3d extents;
    ASSERT_EQ(polyline.getGeomExtents(extents), Status::Ok);
    // The first segment bulged to y < 0 before; its mirror image still does.
    EXPECT_LT(extents.minPoint.y, 0);
}

TEST(TransformBy, ScaledPolylineScalesItsWidths) {
    Polyline polyline;
    polyline.setConstantWidth(0.5);
    polyline.addVertexAt(0, {0, 0});
    ASSERT_EQ(polyline.transformBy(kDouble), Status::Ok);
    double start = 0, end = 0;
    polyline.getWidthsAt(0, start, end);
    // The constant width of 0.5 and the vertex width both double to 1.
    EXPECT_EQ(start, 1);
    EXPECT_EQ(polyline.constantWidth(), 1);
}

// A reflection reverses an arc's direction: the new start is the image of the old end.
TEST(TransformBy, MirroredArcSwapsItsEnds) {
    for (const Matrix3d& xform : {kMirrorInY, kMixed}) {
        // Angles 0.2 to 1.9 give a sweep of 1.7, so the point at 0.85 past the start is the arc's
        // middle.
        Arc arc({2, 1, 0}, 3, 0.2, 1.9);
        const Point3d start = arc.startPoint(), end = arc.endPoint();
        const Point3d middle = arc.center() + (arc.startPoint() - arc.center()).rotateBy(0.85, arc.normal());
        ASSERT_EQ(arc.transformBy(xform), Status::Ok);
        // The new start must be the image of the old end, and the new end the image of the old
        // start.
        expectSamePoints({arc.startPoint(), arc.endPoint()}, transformed({end, start}, xform));
        const double sweep = geom::normalizeAngle(arc.endAngle() - arc.startAngle());
        EXPECT_NEAR(sweep, 1.7, 1e-9);
        const Point3d newMiddle =
            arc.center() + (arc.startPoint() - arc.center()).rotateBy(sweep / 2, arc.normal());
        // The sweep staying 1.7 and the new middle lying on the image of the old one show the arc
        // kept the mirrored side and not its complement.
        expectSamePoints({newMiddle}, transformed({middle}, xform));
    }
}

TEST(TransformBy, CirclesArcsAndPolylinesRefuseNonUniformScaling) {
    Matrix3d stretch;
    // Setting only entry[0][0] scales x differently from y and z.
    stretch.entry[0][0] = 2;
    Circle circle({1, 1, 0}, 1);
    Arc arc({1, 1, 0}, 1, 0, 1);
    Polyline polyline;
    polyline.addVertexAt(0, {1, 1});
    for (Entity* entity : std::initializer_list<Entity*>{&circle, &arc, &polyline})
        EXPECT_EQ(entity->transformBy(stretch), Status::NotApplicable) << entity->isA()->name();
    // The refused transform leaves the circle unchanged.
    EXPECT_EQ(circle.center(), (Point3d{1, 1, 0}));
    EXPECT_EQ(circle.radius(), 1);
}

TEST(TransformBy, TextTurnsAndScalesItsHeight) {
    Text text({1, 0, 0}, "A", 2.5, 0.25);
    MText mtext;
    mtext.setLocation({1, 0, 0});
    mtext.setWidth(10);
    // The quarter turn acts first and the doubling second: (1,0,0) goes to (0,1,0), then to
    // (0,2,0), the height 2.5 becomes 5 and the MText width 10 becomes 20.
    const Matrix3d xform = Matrix3d::scaling(2, Point3d::kOrigin) * kQuarterTurn;
    ASSERT_EQ(text.transformBy(xform), Status::Ok);
    ASSERT_EQ(mtext.transformBy(xform), Status::Ok);
    EXPECT_THAT(text.position(), IsNear({0, 2, 0}));
    EXPECT_NEAR(text.rotation(), 0.25 + geom::kPi / 2, 1e-12);
    EXPECT_DOUBLE_EQ(text.height(), 5);
    // A uniform scaling leaves the width factor at 1.
    EXPECT_DOUBLE_EQ(text.widthFactor(), 1);
    EXPECT_THAT(mtext.location(), IsNear({0, 2, 0}));
    EXPECT_NEAR(mtext.rotation(), geom::kPi / 2, 1e-12);
    EXPECT_DOUBLE_EQ(mtext.textHeight(), 5);
    EXPECT_DOUBLE_EQ(mtext.width(), 20);
}

// A mirror image of a text keeps the text's base line and up direction as the reflection gives
// them: it stands on the other side of its plane and reads backwards, never upside down.
TEST(TransformBy, MirroredTextKeepsItsUpDirection) {
    // Three reflections: in the y axis, in the x axis, and in kMixed's tilted plane.
    for (const Matrix3d& mirror : {kMirrorInY, Matrix3d::mirroringLine({0, 0, 0}, {1, 0, 0}), kMixed}) {
        Text text({1, 0, 0}, "A", 2.5, 0.25);
        text.setThickness(3);
        MText mtext;
        mtext.setRotation(0.25);
        // The base line and up directions and the extrusion vector are computed and transformed
        // before the entities are, and then compared with what the entities report.
        const Vector3d along = planeDirection(text.normal(), 0.25).transformBy(mirror);
        const Vector3d up = planeDirection(text.normal(), 0.25 + geom::kPi / 2).transformBy(mirror);
        const Vector3d extrusion = (text.normal() * 3).transformBy(mirror);
        ASSERT_EQ(text.transformBy(mirror), Status::Ok);
        ASSERT_EQ(mtext.transformBy(mirror), Status::Ok);
        // Under kMixed the vectors also grow by 1.5, so they are divided by the length of the base
        // line direction before comparing with unit directions.
        const double scale = along.length();
        EXPECT_THAT(planeDirection(text.normal(), text.rotation()), IsNear(along / scale));
        EXPECT_THAT(planeDirection(text.normal(), text.rotation() + geom::kPi / 2), IsNear(up / scale));
        EXPECT_THAT(text.normal() * text.thickness(), IsNear(extrusion));
        EXPECT_THAT(planeDirection(mtext.normal(), mtext.rotation()), IsNear(along / scale));
        EXPECT_THAT(planeDirection(mtext.normal(), mtext.rotation() + geom::kPi / 2), IsNear(up / scale));
    }
}

TEST(TransformBy, EntityOpenForReadIsNotChanged) {
    // Each kind is added to its own database and then opened only for read.
    for (const KindCase& kind : allKinds()) {
        Database db;
        const ObjectId id = addEntity(db, kind.make(db));
        ObjectPtr<Entity> entity(id, OpenMode::ForRead);
        const auto before = dumpFields(*entity);
        EXPECT_EQ(entity->transformBy(kQuarterTurn), Status::NotOpenForWrite) << kind.name();
        // A refused transform must leave every dumped field as it was.
        EXPECT_EQ(dumpFields(*entity), before) << kind.name();
    }
}

class ReferenceTransform : public ::testing::Test {
protected:
    void SetUp() override {
        // The block's one point shows where the reference puts block coordinates; the attribute is
        // invisible, so the reference's extents are that point alone.
        const ObjectId block = addBlock(db, "MARK", {new Point({1, 2, 0})});
        auto* reference = new BlockReference({10, 5, 0}, block);
        reference->setRotation(0.3);
        // Rotation 0.3 and scale factors (1,2,1) make the reference turned and stretched, so block
        // axes differ from world axes.
        reference->setScaleFactors({1, 2, 1});
        ObjectPtr<BlockTableRecord> modelSpace(db.modelSpaceId(), OpenMode::ForWrite);
        ASSERT_EQ(modelSpace->appendEntity(reference, referenceId), Status::Ok);
        auto* attribute = new AttributeReference({12, 5, 0}, "1", "N");
        attribute->setInvisible(true);
        // The attribute is appended after the reference is in model space.
        ASSERT_EQ(reference->appendAttribute(attribute, attributeId), Status::Ok);
        attribute->close();
        // Both are closed so the tests can open them by id.
        reference->close();
    }

    Point3d markPosition() {
        ObjectPtr<BlockReference> reference(referenceId, OpenMode::ForRead);
        geom::Extents3d extents;
        EXPECT_EQ(reference->getGeomExtents(extents), Status::Ok);
        // The reference's extents are the single point, so their low corner is where the point
        // stands in the world.
        return extents.minPoint;
    }
    Point3d attributePosition() {
        return ObjectPtr<AttributeReference>(attributeId, OpenMode::ForRead)->position();
    }
    Status transform(const Matrix3d& xform) {
        // The pointer opens the reference for write for this one call only.
        return ObjectPtr<BlockReference>(referenceId, OpenMode::ForWrite)->transformBy(xform);
    }

    Database db;
    ObjectId referenceId, attributeId;
};

TEST_F(ReferenceTransform, BlockAndAttributesFollowTheTransformOnce) {
    // The fixture is not reset between transforms, so they pile up; each one is checked from the
    // positions just before it.
    for (const Matrix3d& xform : {kQuarterTurn, kMirrorInY, kDouble, kMixed}) {
        const Point3d mark = markPosition(), attribute = attributePosition();
        ASSERT_EQ(transform(xform), Status::Ok);
        // The attribute must move exactly by the transform, not once with the reference and again
        // on its own.
        expectSamePoints({markPosition(), attributePosition()}, transformed({mark, attribute}, xform));
    }
}

TEST_F(ReferenceTransform, MirroringMakesTheXScaleNegative) {
    ASSERT_EQ(transform(kMirrorInY), Status::Ok);
    ObjectPtr<BlockReference> reference(referenceId, OpenMode::ForRead);
    // The mirror flips x, so the x scale goes from 1 to -1, y keeps 2, and the position (10,5,0)
    // goes to (-10,5,0).
    EXPECT_NEAR(reference->scaleFactors().x, -1, 1e-12);
    EXPECT_NEAR(reference->scaleFactors().y, 2, 1e-12);
    EXPECT_THAT(reference->position(), IsNear({-10, 5, 0}));
}

TEST_F(ReferenceTransform, StretchAgainstTheBlocksOwnAxesIsRefusedAndChangesNothing) {
    Matrix3d stretch;
    // Stretching world x by 3 does not match the reference's axes, turned by 0.3, so no scale
    // factors can express it.
    stretch.entry[0][0] = 3;
    const Point3d mark = markPosition(), attribute = attributePosition();
    EXPECT_EQ(transform(stretch), Status::NotApplicable);
    expectSamePoints({markPosition(), attributePosition()}, {mark, attribute});
}

TEST_F(ReferenceTransform, AttributeOpenElsewhereStopsTheTransform) {
    const Point3d mark = markPosition();
    // This test holds the attribute open for write, so the reference cannot open it during its
    // transform.
    ObjectPtr<AttributeReference> attribute(attributeId, OpenMode::ForWrite);
    EXPECT_NE(transform(kDouble), Status::Ok);
    // The reference's own placement must stay as it was while its attribute cannot follow.
    expectSamePoints({markPosition()}, {mark});
}

} // namespace
