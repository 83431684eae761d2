/*
 * Records graphics through a GraphicsRecorder, for all of model space or for one entity drawn on
 * its own, and reads back primitive kinds and arc points for the tests' checks.
 */
#include "GraphicsTestSupport.h"

#include "cad/Entity.h"
#include "cad/graphics/GraphicsRecorder.h"

#include <gtest/gtest.h>

#include <cmath>

namespace testsupport {

using namespace cad;

shared::RecordedGraphics recordModelSpace(const Database& db) {
    GraphicsRecorder recorder;
    // EXPECT, not ASSERT, because the function returns a value: a failed draw fails the test but
    // still returns what was recorded.
    EXPECT_TRUE(recorder.drawBlockContents(db.modelSpaceId()));
    return recorder.takeGraphics();
}

shared::RecordedGraphics recordEntity(const Entity& entity) {
    GraphicsRecorder recorder;
    recorder.geometry().draw(entity);
    return recorder.takeGraphics();
}

std::vector<shared::PrimitiveKind> kindsOf(const shared::RecordedGraphics& graphics) {
    std::vector<shared::PrimitiveKind> kinds;
    for (const shared::GraphicPrimitive& primitive : graphics)
        kinds.push_back(primitive.kind);
    return kinds;
}

geom::Point3d arcPointAt(const shared::RecordedArc& arc, double t) {
    // Arcs are stored as an ellipse, so t = 0 lands at the end of the major axis.
    return arc.center + arc.majorAxis * std::cos(t) + arc.minorAxis * std::sin(t);
}

} // namespace testsupport
