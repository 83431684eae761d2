#pragma once
// The benchmark's drawing, made through the platform's public API: F frames (closed rectangles,
// lightweight polylines on layer "FRAME"), N references of the blocks "EQ1".."EQ20" (each block a
// circle and an attribute definition; every reference carries its attribute) and T trays (open
// lightweight polylines of a few vertices on layer "TRAY"), placed at random inside the frames.
// F = N/1000 (at least one), T = N/10. The random numbers (splitmix64) and the order they are
// drawn in are the same as in bench/dxf_drawing.py, so the DXF it writes holds the same drawing.

#include <cstdint>
#include <string>
#include <vector>

namespace cad {
class Database;
class ObjectId;
} // namespace cad

namespace bench {

inline constexpr std::uint64_t kDefaultSeed = 20261214;
inline constexpr int kBlockCount = 20;
inline constexpr const char* kFrameLayer = "FRAME";
inline constexpr const char* kTrayLayer = "TRAY";

// splitmix64: a tiny generator that Python reproduces bit for bit.
class SplitMix64 {
public:
    explicit SplitMix64(std::uint64_t seed) : m_state(seed) {}
    std::uint64_t next();
    // In [0, 1), from the top 53 bits.
    double unit();
    // In [0, n).
    std::uint64_t below(std::uint64_t n) { return next() % n; }

private:
    std::uint64_t m_state;
};

struct Size {
    std::int64_t references = 0;
    std::int64_t frames = 0;
    std::int64_t trays = 0;
    static Size of(std::int64_t references);
};

// A frame's rectangle, in drawing units.
struct Rect {
    double minX = 0, minY = 0, maxX = 0, maxY = 0;
};

// The frames laid out in rows, in drawing order.
std::vector<Rect> frameLayout(std::int64_t frames);

// Adds the block of an equipment symbol "EQ<n>" (a circle and the attribute definition "NO").
cad::ObjectId addEquipmentBlock(cad::Database& db, const std::string& name);

// Makes the drawing in a working database (one with the default tables).
void buildDrawing(cad::Database& db, const Size& size, std::uint64_t seed);

} // namespace bench
