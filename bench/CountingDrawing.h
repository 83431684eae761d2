#pragma once
// The counting phase's drawing and project: the benchmark drawing (bench/BenchDrawing.h) with each
// frame made a count frame of one floor (building "BENCH", floor the frame's number in drawing
// order, zone "A") and the blocks "EQ1".."EQ20" as the drawing's counting-block table, and the
// project's block library, which holds only the first half of those blocks, so that half of the
// statistics tables' legend cells find their block there and half do not.

#include "BenchDrawing.h"

#include <cstdint>
#include <string>

namespace bench {

inline constexpr const char* kCountBuilding = "BENCH";
inline constexpr const char* kCountZone = "A";
inline constexpr int kLibraryBlockCount = kBlockCount / 2;

// Makes the drawing in the working drawing of the host (the counting-block table is a drawing
// string of the working drawing) and saves it; throws when a step fails.
void makeCountingDrawing(std::int64_t references, std::uint64_t seed, const std::string& path);

// Writes the block library "ZARADODI.dwg" into the project folder; throws when it cannot be saved.
void makeBlockLibrary(const std::string& projectFolder);

} // namespace bench
