/*
 * Tests translateCoords between world, user and display coordinates, with the user system and the
 * view set through DocumentViews on documents made by DocumentManager. Each test starts from the
 * EditorTest fixture, and the translate helper expects success before returning the converted
 * point. The cases cover the identity of a new drawing, a moved and turned UCS, the view's target,
 * direction and twist, refused codes, a UCS kept per document, and the checks on UCS axes and
 * views.
 */
#include "EditorTestSupport.h"

#include "cad/Vocabulary.h"
#include "geom/Angles.h"
#include "hostapp/editor/CoordTranslation.h"
#include "hostapp/editor/DocumentViews.h"
#include "hostapp/session/DocumentManager.h"
#include "testing/GeomMatchers.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using namespace cad;
using geom::Point3d;
using geom::Vector3d;
using testsupport::EditorTest;
using testsupport::IsNear;

using CoordTranslationTest = EditorTest;

Point3d translate(const Point3d& point, int from, int to, bool displacement = false) {
    Point3d result;
    // A failed conversion is reported here but still returns the point as left, so the checks that
    // follow fail too instead of the test stopping.
    EXPECT_EQ(translateCoords(point, from, to, displacement, result), RTNORM);
    return result;
}

// The test's tolerance: conversions multiply a few matrices, so a few ulps of drawing units.
bool near(const Point3d& a, const Point3d& b) {
    return a.distanceTo(b) < 1e-9;
}

// The samples mix zero, negative, large and tiny coordinates.
const Point3d kSamples[] = {{0, 0, 0}, {1, 2, 3}, {-250.5, 1e4, -7}, {10, 5, 2}, {0.001, -0.002, 1e-6}};
const int kCodes[] = {kWorldCoords, kUserCoords, kDisplayCoords};

TEST_F(CoordTranslationTest, WorldUserAndDisplayAgreeInANewDrawing) {
    // The first pass runs with no document at all, and translation must still succeed without
    // changing anything.
    for (bool withDocument : {false, true}) {
        if (withDocument)
            DocumentManager::instance().newDocument();
        for (int from : kCodes)
            for (int to : kCodes)
                for (const Point3d& p : kSamples) {
                    EXPECT_TRUE(near(translate(p, from, to), p)) << from << "->" << to;
                    EXPECT_TRUE(near(translate(p, from, to, true), p)) << from << "->" << to;
                }
    }
}

TEST_F(CoordTranslationTest, RotatedAndMovedUcsConvertsBothWays) {
    DocumentManager::instance().newDocument();
    const Point3d origin{10, 5, 2};
    // The two directions are already perpendicular, since (1,1,0)·(-1,1,1) = 0. The stored axes
    // are therefore just their normals, and the x, y and z below match them.
    ASSERT_EQ(DocumentViews::instance().setCurrentUcs(origin, {1, 1, 0}, {-1, 1, 1}), Status::Ok);
    const Vector3d x = Vector3d{1, 1, 0}.normal();
    const Vector3d y = Vector3d{-1, 1, 1}.normal();
    const Vector3d z = x.crossProduct(y);

    EXPECT_TRUE(near(translate(origin + x * 2 + y * 3 + z * 4, kWorldCoords, kUserCoords), {2, 3, 4}));
    EXPECT_TRUE(near(translate({2, 3, 4}, kUserCoords, kWorldCoords), origin + x * 2 + y * 3 + z * 4));
    // A displacement is turned, never moved by the origin.
    EXPECT_TRUE(near(translate((x * 2).asPoint(), kWorldCoords, kUserCoords, true), {2, 0, 0}));
    EXPECT_TRUE(near(translate({0, 0, 1}, kUserCoords, kWorldCoords, true), z.asPoint()));
    EXPECT_TRUE(near(translate(origin, kWorldCoords, kUserCoords), {0, 0, 0}));

    // Every pair of systems, each system with itself included, must round-trip each sample both as
    // a point and as a displacement.
    for (const Point3d& p : kSamples)
        for (int from : kCodes)
            for (int to : kCodes)
                for (bool displacement : {false, true}) {
                    const Point3d there = translate(p, from, to, displacement);
                    EXPECT_TRUE(near(translate(there, to, from, displacement), p))
                        << from << "->" << to << (displacement ? " displacement" : " point");
                }
}

TEST_F(CoordTranslationTest, DisplayFollowsTheViewsTargetDirectionAndTwist) {
    DocumentManager::instance().newDocument();
    ViewState view;
    view.twist = geom::kPi / 2;
    view.target = {5, 5, 0};
    ASSERT_EQ(DocumentViews::instance().setCurrentView(view), Status::Ok);
    // The target goes to the display origin whatever the twist is.
    EXPECT_TRUE(near(translate({5, 5, 0}, kWorldCoords, kDisplayCoords), {0, 0, 0}));
    // The drawing turns counter-clockwise on the screen: world X points up.
    EXPECT_TRUE(near(translate({1, 0, 0}, kWorldCoords, kDisplayCoords, true), {0, 1, 0}));

    view = ViewState{};
    view.direction = {1, 0, 0};
    ASSERT_EQ(DocumentViews::instance().setCurrentView(view), Status::Ok);
    // Seen from +X: world Y runs to the right, world Z up, and the viewer looks down -X.
    EXPECT_TRUE(near(translate({0, 1, 0}, kWorldCoords, kDisplayCoords, true), {1, 0, 0}));
    EXPECT_TRUE(near(translate({0, 0, 1}, kWorldCoords, kDisplayCoords, true), {0, 1, 0}));
    // World X, which points at the viewer, becomes display Z.
    EXPECT_TRUE(near(translate({1, 0, 0}, kWorldCoords, kDisplayCoords, true), {0, 0, 1}));
}

TEST_F(CoordTranslationTest, UnknownCodesAreRefusedAndLeaveTheResultAlone) {
    // Codes outside the three known ones are refused, on either side of the conversion.
    for (auto [from, to] : {std::pair{-1, 0}, {0, 3}, {4, 1}}) {
        Point3d result{7, 8, 9};
        EXPECT_EQ(translateCoords({1, 2, 3}, from, to, false, result), RTERROR);
        EXPECT_EQ(result, (Point3d{7, 8, 9}));
    }
}

TEST_F(CoordTranslationTest, EachDocumentKeepsItsOwnUcs) {
    DocumentManager& manager = DocumentManager::instance();
    DocumentViews& views = DocumentViews::instance();
    Document* first = manager.newDocument();
    ASSERT_EQ(views.setCurrentUcs({1, 2, 3}, {0, 1, 0}, {-1, 0, 0}), Status::Ok);
    // A new document starts with the world UCS, not the first document's UCS.
    manager.newDocument();
    EXPECT_TRUE(views.currentUcs().isWorld());
    ASSERT_EQ(manager.activateDocument(first), Status::Ok);
    EXPECT_EQ(views.currentUcs().origin, (Point3d{1, 2, 3}));
    ASSERT_EQ(manager.closeDocument(first), Status::Ok);
    EXPECT_TRUE(views.currentUcs().isWorld());
    manager.newDocument();
    EXPECT_TRUE(views.currentUcs().isWorld());
}

TEST_F(CoordTranslationTest, UcsAxesAreMadeUnitAndPerpendicularOrRefused) {
    DocumentViews& views = DocumentViews::instance();
    // Valid arguments are still refused when no document exists.
    EXPECT_EQ(views.setCurrentUcs({}, {1, 0, 0}, {0, 1, 0}), Status::NoDatabase);
    EXPECT_EQ(views.setCurrentView(ViewState{}), Status::NoDatabase);

    DocumentManager::instance().newDocument();
    // Neither input is unit and the two are not perpendicular, yet the stored axes come out unit
    // and square to each other.
    ASSERT_EQ(views.setCurrentUcs({}, {2, 0, 0}, {1, 1, 0}), Status::Ok);
    EXPECT_THAT(views.currentUcs().xAxis, IsNear({1, 0, 0}));
    EXPECT_THAT(views.currentUcs().yAxis, IsNear({0, 1, 0}));
    // Parallel directions are refused here, and a zero direction on the next line.
    EXPECT_EQ(views.setCurrentUcs({5, 5, 5}, {1, 0, 0}, {-3, 0, 0}), Status::InvalidInput);
    EXPECT_EQ(views.setCurrentUcs({5, 5, 5}, {0, 0, 0}, {0, 1, 0}), Status::InvalidInput);
    EXPECT_THAT(views.currentUcs().yAxis, IsNear({0, 1, 0})); // unchanged by the refusals

    ViewState view;
    // A zero view direction is refused here, and a zero height below.
    view.direction = {};
    EXPECT_EQ(views.setCurrentView(view), Status::InvalidInput);
    view = ViewState{};
    view.height = 0;
    EXPECT_EQ(views.setCurrentView(view), Status::InvalidInput);
}

} // namespace
