#pragma once
// Shared pieces of the graphics tests: the recorded graphics of drawings built in code.

#include "cad/Database.h"
#include "shared/RecordedGraphics.h"
#include "testing/Drawing.h"

#include <string>
#include <vector>

namespace cad {
class Entity;
}

namespace testsupport {

// The graphics of model space.
cad::RecordedGraphics recordModelSpace(const cad::Database& db);
// The graphics of one entity drawn on its own.
cad::RecordedGraphics recordEntity(const cad::Entity& entity);

std::vector<cad::PrimitiveKind> kindsOf(const cad::RecordedGraphics& graphics);
// Where an arc's parameter t lands.
geom::Point3d arcPointAt(const cad::RecordedArc& arc, double t);

} // namespace testsupport
