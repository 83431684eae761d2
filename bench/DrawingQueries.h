#pragma once
// What the benchmark asks of a loaded drawing, through the platform's public API only, so a faster
// database, file or selection underneath shows in the times unchanged.

#include "FrameCounts.h"

#include <cstdint>
#include <vector>

namespace cad {
class Database;
}

namespace bench {

// One pass over model space: frames, block references by block name, tray vertices.
Collected collectModelSpace(cad::Database& db);

// The working drawing's block references of blocks named "EQ1*", through a whole-drawing selection
// with a filter list; the number found.
std::int64_t selectFilteredReferences();

// What a crossing selection of the frame's rectangle finds in the working drawing.
std::int64_t selectCrossing(const Rect& frame);

// The same by a scan of every model-space entity, testing its extents against the rectangle.
std::int64_t scanCrossing(cad::Database& db, const Rect& frame);

} // namespace bench
