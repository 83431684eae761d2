// MLINE: 340 its MLINESTYLE, 71 its flags (2: closed), 210 its normal, then each vertex: 11 its
// location, 12 the direction of its segment, 13 its miter direction, and per element of the style
// 74 the number of its parameters and the parameters (41), the first the element's offset along the
// miter, then 75 and that many fill parameters (42). The style (an object another program's file
// keeps as a placeholder): 70 its flags, then 71 its elements, each a 49 offset, 62 colour and 6
// line type. Each element runs through its miter points; the style's flags add the miter lines at
// inner vertices, square, round and inner round caps at the ends of an open line, and the fill
// between the outermost elements.
#include "cad/KeptItemReader.h"
#include "cad/KeptKindDrawing.h"
#include "cad/ObjectPtr.h"
#include "cad/Placeholder.h"
#include "cad/graphics/WorldDraw.h"
#include "geom/Angles.h"

#include <algorithm>
#include <numeric>

namespace cad {

namespace {

using geom::Point3d;
using geom::Vector3d;
using Points = std::vector<Point3d>;

// The style's flags.
constexpr int kFill = 1;
constexpr int kShowMiters = 2;
constexpr int kStartSquare = 16;
constexpr int kStartInnerArc = 32;
constexpr int kStartRound = 64;
constexpr int kEndSquare = 256;
constexpr int kEndInnerArc = 512;
constexpr int kEndRound = 1024;
// The line's flag of a closed line.
constexpr int kClosed = 2;

struct MultilineStyle {
    int flags = 0;
    std::vector<double> offsets;
};

// The style the line references, opened for read: its kept items as another program's file gave
// them.
std::optional<MultilineStyle> styleOf(const KeptItemReader& line) {
    KeptItemReader find = line;
    if (!find.seek(dxf::kHardPointerId))
        return std::nullopt;
    const ObjectPtr<PlaceholderObject> style(find.take(dxf::kHardPointerId)->resval.rlname,
                                             OpenMode::ForRead);
    if (!style || style->kept().dxfName != "MLINESTYLE" || !style->kept().entityList)
        return std::nullopt;
    KeptItemReader items(style->kept().entityList.get());
    MultilineStyle found;
    found.flags = static_cast<int>(items.firstNumber(70).value_or(0));
    if (!items.seek(71))
        return std::nullopt;
    const std::optional<int> count = items.count(71);
    for (int i = 0; count && i < *count; ++i) {
        if (!items.seek(49))
            return std::nullopt;
        found.offsets.push_back(*items.number(49));
    }
    if (found.offsets.empty())
        return std::nullopt;
    return found;
}

// Each vertex's points of the elements: its location moved along its miter by each element's
// offset. None when a vertex does not give one offset per element.
std::optional<std::vector<Points>> miterPoints(KeptItemReader items, std::size_t elements) {
    std::vector<Points> miters;
    while (items.seek(11)) {
        const Point3d location = *items.point(11);
        items.point(12);
        const std::optional<Point3d> miter = items.point(13);
        if (!miter)
            return std::nullopt;
        Points points;
        for (std::size_t element = 0; element < elements; ++element) {
            const std::optional<int> count = items.count(74);
            if (!count)
                return std::nullopt;
            double offset = 0;
            for (int i = 0; i < *count; ++i) {
                const std::optional<double> parameter = items.number(41);
                if (!parameter)
                    return std::nullopt;
                if (i == 0)
                    offset = *parameter;
            }
            points.push_back(location + miter->asVector() * offset);
            for (int i = items.count(75).value_or(0); i > 0; --i)
                items.number(42);
        }
        miters.push_back(std::move(points));
    }
    return miters;
}

class MultilineDrawing {
public:
    MultilineDrawing(WorldGeometry& geometry, const MultilineStyle& style, const Vector3d& normal)
        : m_geometry(geometry), m_flags(style.flags), m_normal(normal), m_order(style.offsets.size()) {
        std::iota(m_order.begin(), m_order.end(), std::size_t{0});
        std::ranges::stable_sort(
            m_order, [&](std::size_t a, std::size_t b) { return style.offsets[a] < style.offsets[b]; });
    }

    void draw(std::vector<Points> miters, bool closed) {
        if (closed)
            miters.push_back(miters.front());
        if (m_flags & kFill)
            fill(miters);
        if (!closed)
            caps(miters.front(), kStartSquare, kStartRound, kStartInnerArc, false);
        for (std::size_t element = 0; element < m_order.size(); ++element) {
            Points run;
            for (const Points& miter : miters)
                run.push_back(miter[element]);
            m_geometry.polyline(run);
        }
        if (m_flags & kShowMiters)
            for (std::size_t i = closed ? 0 : 1; i + 1 < miters.size(); ++i)
                miterLine(miters[i]);
        if (!closed)
            caps(miters.back(), kEndSquare, kEndRound, kEndInnerArc, true);
    }

private:
    std::size_t bottom() const { return m_order.front(); }
    std::size_t top() const { return m_order.back(); }

    void miterLine(const Points& miter) { m_geometry.polyline({miter[top()], miter[bottom()]}); }

    // Half a circle from one point to the other, turning counter-clockwise about the normal.
    void halfCircle(const Point3d& from, const Point3d& to) {
        const Point3d center = from + (to - from) / 2;
        m_geometry.circularArc(center, from.distanceTo(center), m_normal, from - center, geom::kPi);
    }

    void caps(const Points& miter, int square, int round, int innerArc, bool atEnd) {
        if (m_flags & square)
            miterLine(miter);
        if (m_flags & round)
            atEnd ? halfCircle(miter[bottom()], miter[top()]) : halfCircle(miter[top()], miter[bottom()]);
        if ((m_flags & innerArc) && m_order.size() > 3) {
            const std::size_t inner = m_order[1], outer = m_order[m_order.size() - 2];
            atEnd ? halfCircle(miter[inner], miter[outer]) : halfCircle(miter[outer], miter[inner]);
        }
    }

    // The area between the outermost elements.
    void fill(const std::vector<Points>& miters) {
        Points outline;
        for (const Points& miter : miters)
            outline.push_back(miter[bottom()]);
        for (auto miter = miters.rbegin(); miter != miters.rend(); ++miter)
            outline.push_back((*miter)[top()]);
        m_geometry.polygon(outline);
    }

    WorldGeometry& m_geometry;
    const int m_flags;
    const Vector3d m_normal;
    // The elements from the lowest offset to the highest.
    std::vector<std::size_t> m_order;
};

} // namespace

bool drawMultiline(const ResBuf* items, WorldGeometry& geometry) {
    const KeptItemReader reader(items);
    const std::optional<MultilineStyle> style = styleOf(reader);
    if (!style)
        return false;
    const std::optional<std::vector<Points>> miters = miterPoints(reader, style->offsets.size());
    const Vector3d normal = reader.firstPoint(dxf::kNormal).value_or(Point3d{0, 0, 1}).asVector();
    if (!miters || miters->size() < 2 || normal.isZeroLength())
        return false;
    const bool closed = (static_cast<int>(reader.firstNumber(71).value_or(0)) & kClosed) != 0;
    MultilineDrawing(geometry, *style, normal.normal()).draw(*miters, closed);
    return true;
}

} // namespace cad
