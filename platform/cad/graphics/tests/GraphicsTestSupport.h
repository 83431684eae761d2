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
shared::RecordedGraphics recordModelSpace(const cad::Database& db);
// The graphics of one entity drawn on its own.
shared::RecordedGraphics recordEntity(const cad::Entity& entity);

std::vector<shared::PrimitiveKind> kindsOf(const shared::RecordedGraphics& graphics);
// Where an arc's parameter t lands.
geom::Point3d arcPointAt(const shared::RecordedArc& arc, double t);

} // namespace testsupport
