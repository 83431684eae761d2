#pragma once
// The counts every reader of the benchmark's drawing makes, so ours and the others' can be
// compared: per frame, the block references by block name (a reference belongs to the frame its
// insertion point lies in) and the length of the trays (a tray belongs to the frame all its
// vertices lie in). Readers collect what they find; tallying and the digest are shared, and
// bench/dxf_drawing.py does the same in Python.

#include "BenchDrawing.h"

#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace bench {

struct PlanPoint {
    double x = 0, y = 0;
};

// What a reader found in model space.
struct Collected {
    std::vector<Rect> frames;
    struct Reference {
        std::string block;
        PlanPoint position;
    };
    std::vector<Reference> references;
    std::vector<std::vector<PlanPoint>> trays;
};

// The box of the points (at least one).
Rect boundsOf(const std::vector<PlanPoint>& points);

struct FrameTally {
    Rect frame;
    std::map<std::string, std::int64_t> references;
    double trayLength = 0;
};

// Per frame, in the order of the frames' lower-left corners (by y, then x).
std::vector<FrameTally> tally(const Collected& collected);

// One line per frame: "<x> <y>: EQ1=<n> ... tray=<length in thousandths>", and the FNV-1a hash of
// that text as 16 hex digits.
std::string tallyText(const std::vector<FrameTally>& tallies);
std::string digestOf(const std::string& text);

} // namespace bench
