#pragma once
// The curves that run at a distance beside a line, arc, circle, lightweight or 2-D polyline.
//
// Side: a positive distance offsets to the right of the direction of travel, seen from the tip of
// the curve's normal (for a line, the right of its direction about its normal); a negative one to
// the left. Arcs and circles run counter-clockwise, so a positive distance grows their radius, and
// a counter-clockwise closed polyline grows outwards.
//
// A polyline is offset segment by segment in its own plane (segments of no length are skipped):
// straight segments move sideways, arc segments keep their centre and change their radius. Each
// offset segment is then joined to the next at the point where their lines or circles meet nearest
// the vertex between them (directly where they already meet, as at tangent joins); where they do
// not meet, a straight segment bridges the gap. The bulges are worked out from the joined vertices,
// so every arc ends exactly on its vertices. An arc segment whose radius would become zero or less,
// or whose joins cross so that it would run backwards, is dropped and its neighbours are joined to
// each other instead; straight segments are kept even where their joins cross.

#include "cad/Status.h"

#include <vector>

namespace cad {

class Entity;

// Asks a curve for its offsets (Curve::getOffsetCurves). Appends to `offsets` the curves at
// `distance` from `curve`: new entities, not in a database, of the source's kind (a line, arc,
// circle, lightweight or 2-D polyline) with its properties; the caller owns them. NotApplicable for
// entities that are not curves; InvalidInput, with nothing added,
// when no curve remains (an arc or circle whose radius would be zero or less, a line of no length
// or one along its normal, a polyline whose segments all vanish).
Status offsetCurves(const Entity& curve, double distance, std::vector<Entity*>& offsets);

} // namespace cad
