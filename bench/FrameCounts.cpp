/*
 * Turns what a reader collected into per-frame tallies and a text digest. tally sorts a copy of
 * the frames and indexes it with FrameFinder. It then credits each block reference to the frame
 * holding its insertion point, and each tray's length to the frame holding all its vertices.
 * tallyText writes one line per tally and digestOf hashes that text, so readers can be compared by
 * one short string.
 */
#include "FrameCounts.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <unordered_map>

namespace bench {

namespace {

// Finds the frame a point lies in through a grid of cells as large as the largest frame, so each
// point tests the few frames of its own cell.
class FrameFinder {
public:
    // The grid starts at the frames' lowest corner, and each frame is listed in every cell it
    // overlaps, so checking only the point's cell misses none. Example: frames (0,0)-(100,50) and
    // (200,0)-(250,40) give a cell size of 100. The first frame sits in columns 0 and 1 and the
    // second in column 2. Point (120,10) finds the first frame's list but lies outside that frame,
    // so the result is -1.
    explicit FrameFinder(const std::vector<Rect>& frames) : m_frames(frames) {
        if (frames.empty())
            return;
        m_originX = frames.front().minX;
        m_originY = frames.front().minY;
        for (const Rect& frame : frames) {
            m_originX = std::min(m_originX, frame.minX);
            m_originY = std::min(m_originY, frame.minY);
            // The cell size starts at 1 and only grows, up to the largest width or height of any
            // frame.
            m_cell = std::max({m_cell, frame.maxX - frame.minX, frame.maxY - frame.minY});
        }
        for (std::size_t i = 0; i < frames.size(); ++i) {
            const Rect& frame = frames[i];
            for (std::int64_t cx = column(frame.minX); cx <= column(frame.maxX); ++cx)
                for (std::int64_t cy = row(frame.minY); cy <= row(frame.maxY); ++cy)
                    m_cells[key(cx, cy)].push_back(i);
        }
    }

    // The index of the first frame holding the point (edges count), or -1.
    std::int64_t frameAt(const PlanPoint& point) const {
        const auto cell = m_cells.find(key(column(point.x), row(point.y)));
        if (cell == m_cells.end())
            return -1;
        // Cells list frames by ascending index, so where frames overlap the lowest index wins.
        for (std::size_t i : cell->second) {
            const Rect& frame = m_frames[i];
            if (point.x >= frame.minX && point.x <= frame.maxX && point.y >= frame.minY &&
                point.y <= frame.maxY)
                return static_cast<std::int64_t>(i);
        }
        return -1;
    }

private:
    std::int64_t column(double x) const {
        return static_cast<std::int64_t>(std::floor((x - m_originX) / m_cell));
    }
    std::int64_t row(double y) const {
        return static_cast<std::int64_t>(std::floor((y - m_originY) / m_cell));
    }
    static std::int64_t key(std::int64_t column, std::int64_t row) { return column * 1000003 + row; }

    const std::vector<Rect>& m_frames;
    double m_originX = 0, m_originY = 0, m_cell = 1;
    std::unordered_map<std::int64_t, std::vector<std::size_t>> m_cells;
};

double traceLength(const std::vector<PlanPoint>& vertices) {
    double length = 0;
    // Sums the straight segments between consecutive vertices; fewer than two vertices give 0.
    for (std::size_t i = 1; i < vertices.size(); ++i) {
        const double dx = vertices[i].x - vertices[i - 1].x;
        const double dy = vertices[i].y - vertices[i - 1].y;
        length += std::sqrt(dx * dx + dy * dy);
    }
    return length;
}

std::int64_t rounded(double value) {
    // Rounds halves up: 2.5 gives 3 and -2.5 gives -2.
    return static_cast<std::int64_t>(std::floor(value + 0.5));
}

} // namespace

Rect boundsOf(const std::vector<PlanPoint>& points) {
    Rect bounds{points.front().x, points.front().y, points.front().x, points.front().y};
    for (const PlanPoint& point : points)
        bounds = {std::min(bounds.minX, point.x), std::min(bounds.minY, point.y),
                  std::max(bounds.maxX, point.x), std::max(bounds.maxY, point.y)};
    return bounds;
}

std::vector<FrameTally> tally(const Collected& collected) {
    // The finder is built on the sorted copy, so its indices are also the indices into tallies.
    std::vector<Rect> frames = collected.frames;
    std::ranges::sort(frames, [](const Rect& a, const Rect& b) {
        return a.minY != b.minY ? a.minY < b.minY : a.minX < b.minX;
    });
    std::vector<FrameTally> tallies;
    for (const Rect& frame : frames)
        tallies.push_back({frame, {}, 0});
    const FrameFinder finder(frames);
    for (const Collected::Reference& reference : collected.references)
        if (const std::int64_t frame = finder.frameAt(reference.position); frame >= 0)
            ++tallies[static_cast<std::size_t>(frame)].references[reference.block];
    for (const std::vector<PlanPoint>& tray : collected.trays) {
        if (tray.empty())
            continue;
        const std::int64_t frame = finder.frameAt(tray.front());
        // A tray counts only when every vertex resolves to the same frame as its first vertex.
        const bool inside = frame >= 0 && std::ranges::all_of(tray, [&](const PlanPoint& vertex) {
                                return finder.frameAt(vertex) == frame;
                            });
        if (inside)
            tallies[static_cast<std::size_t>(frame)].trayLength += traceLength(tray);
    }
    return tallies;
}

std::string tallyText(const std::vector<FrameTally>& tallies) {
    std::string text;
    for (const FrameTally& frame : tallies) {
        text +=
            std::to_string(rounded(frame.frame.minX)) + " " + std::to_string(rounded(frame.frame.minY)) + ":";
        // The map iterates in block-name order, so each line's content is stable across readers.
        for (const auto& [block, count] : frame.references)
            text += " " + block + "=" + std::to_string(count);
        // The length is written in thousandths: 12.3456 becomes 12346.
        text += " tray=" + std::to_string(rounded(frame.trayLength * 1000)) + "\n";
    }
    return text;
}

std::string digestOf(const std::string& text) {
    std::uint64_t hash = 0xCBF29CE484222325ULL;
    for (unsigned char byte : text) {
        hash ^= byte;
        hash *= 0x100000001B3ULL;
    }
    char digits[17];
    std::snprintf(digits, sizeof digits, "%016llx", static_cast<unsigned long long>(hash));
    return digits;
}

} // namespace bench
