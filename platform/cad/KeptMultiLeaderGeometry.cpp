// MULTILEADER: its context (300 "CONTEXT_DATA{" to 301 "}") gives 40 the overall scale, 41 the
// text height, 140 the arrowheads' size, 290 whether it holds a text, then 304 the text, 11 its
// normal, 12 its insertion point, 13 its direction, 43 its width and 171 its attachment; then each
// leader (302 "LEADER{" to 303 "}"): 10 the point it ends at, 11 the direction of its landing
// (dogleg) and 40 its length, each of its lines (304 "LEADER_LINE{" to 305 "}") as its vertices
// (10), and 271 how it attaches (0: to a side of the text, so along a landing). After the context:
// 170 the lines' kind (0 none, 1 straight, 2 curved) and 291 whether a landing is drawn.
// Each line runs from its first vertex (with a closed filled arrowhead there) through the others to
// the leader's end, and on along its landing; the text is drawn as a multi-line text of those
// items.
#include "cad/KeptItemReader.h"
#include "cad/KeptKindDrawing.h"
#include "cad/entities/MText.h"
#include "cad/entities/NormalPlane.h"
#include "cad/graphics/WorldDraw.h"
#include "geom/Angles.h"
#include "geom/InterpolatedSpline.h"

#include <cmath>
#include <string_view>

namespace cad {

namespace {

using geom::Point3d;
using geom::Vector3d;
using Points = std::vector<Point3d>;

// The half angle of a closed filled arrowhead at its tip.
constexpr double kArrowHalfAngle = 18.924644 / 2 * geom::kPi / 180;
// Points along a curved leader line per span between its vertices.
constexpr int kCurveSamplesPerSpan = 16;

struct LeaderLine {
    Points vertices;
};

struct Leader {
    Point3d end;
    Vector3d landing = Vector3d::kXAxis;
    double landingLength = 0;
    bool alongLanding = true;
    std::vector<LeaderLine> lines;
};

struct MultiLeader {
    double scale = 1;
    double textHeight = 0;
    double arrowSize = 0;
    std::optional<std::string> text;
    Vector3d textNormal = Vector3d::kZAxis;
    Point3d textPosition;
    Vector3d textDirection = Vector3d::kXAxis;
    double textWidth = 0;
    int attachment = 1;
    std::vector<Leader> leaders;
    int lineKind = 1;
    bool landingDrawn = true;
};

bool isMarker(const ResBuf* item, short code, std::string_view text) {
    return item->restype == code && rbStorageOf(code) == RbStorage::Text && item->resval.rstring &&
           text == item->resval.rstring;
}

Vector3d asVector(const ResBuf* item) {
    return rbPoint(item).asVector();
}

// The items of a leader line up to its end marker.
const ResBuf* readLeaderLine(const ResBuf* item, LeaderLine& line) {
    for (; item && !isMarker(item, 305, "}"); item = item->rbnext)
        if (item->restype == 10)
            line.vertices.push_back(rbPoint(item));
    return item;
}

// The items of a leader up to its end marker.
const ResBuf* readLeader(const ResBuf* item, Leader& leader) {
    for (; item && !isMarker(item, 303, "}"); item = item->rbnext) {
        if (isMarker(item, 304, "LEADER_LINE{")) {
            item = readLeaderLine(item->rbnext, leader.lines.emplace_back());
            if (!item)
                return nullptr;
            continue;
        }
        switch (item->restype) {
        case 10:
            leader.end = rbPoint(item);
            break;
        case 11:
            leader.landing = asVector(item);
            break;
        case 40:
            leader.landingLength = item->resval.rreal;
            break;
        case 271:
            leader.alongLanding = integerOf(item).value_or(0) == 0;
            break;
        }
    }
    return item;
}

// The context's items up to its end marker; none when it does not end.
const ResBuf* readContext(const ResBuf* item, MultiLeader& found) {
    for (; item && !isMarker(item, 301, "}"); item = item->rbnext) {
        if (isMarker(item, 302, "LEADER{")) {
            item = readLeader(item->rbnext, found.leaders.emplace_back());
            if (!item)
                return nullptr;
            continue;
        }
        // The context's own items come before its leaders.
        if (!found.leaders.empty())
            continue;
        switch (item->restype) {
        case 40:
            found.scale = item->resval.rreal;
            break;
        case 41:
            found.textHeight = item->resval.rreal;
            break;
        case 140:
            found.arrowSize = item->resval.rreal;
            break;
        case 304:
            found.text = item->resval.rstring ? item->resval.rstring : "";
            break;
        case 11:
            found.textNormal = asVector(item);
            break;
        case 12:
            found.textPosition = rbPoint(item);
            break;
        case 13:
            found.textDirection = asVector(item);
            break;
        case 43:
            found.textWidth = item->resval.rreal;
            break;
        case 171:
            found.attachment = static_cast<int>(integerOf(item).value_or(1));
            break;
        }
    }
    return item;
}

std::optional<MultiLeader> readMultiLeader(const ResBuf* items) {
    MultiLeader found;
    const ResBuf* item = items;
    while (item && !isMarker(item, 300, "CONTEXT_DATA{"))
        item = item->rbnext;
    if (!item || !(item = readContext(item->rbnext, found)))
        return std::nullopt;
    const KeptItemReader after(item);
    found.lineKind = static_cast<int>(after.firstNumber(170).value_or(1));
    found.landingDrawn = after.firstNumber(291).value_or(1) != 0;
    return found;
}

void drawArrowhead(WorldGeometry& geometry, const Point3d& tip, const Vector3d& along, const Vector3d& normal,
                   double size) {
    const Vector3d side = normal.crossProduct(along).normal() * (size * std::tan(kArrowHalfAngle));
    const Point3d back = tip + along * size;
    geometry.polygon({tip, back + side, back - side});
}

void drawLeaderLine(WorldGeometry& geometry, const MultiLeader& multiLeader, const Leader& leader,
                    const LeaderLine& line) {
    Points vertices = line.vertices;
    const bool curved = multiLeader.lineKind == 2;
    const Vector3d landing = leader.landing.isZeroLength() ? Vector3d::kXAxis : leader.landing.normal();
    if (leader.alongLanding) {
        if (multiLeader.landingDrawn && !curved)
            vertices.push_back(leader.end);
        vertices.push_back(leader.end + landing * leader.landingLength);
    } else {
        vertices.push_back(leader.end);
    }
    if (vertices.size() < 2)
        return;
    const Vector3d along = (vertices[1] - vertices[0]).normal();
    drawArrowhead(geometry, vertices[0], along, multiLeader.textNormal, multiLeader.arrowSize);
    vertices[0] = vertices[0] + along * multiLeader.arrowSize;
    if (!curved) {
        geometry.polyline(vertices);
        return;
    }
    const Vector3d endTangent =
        leader.alongLanding ? landing : (vertices.back() - vertices[vertices.size() - 2]).normal();
    const std::optional<geom::BSpline> curve =
        geom::interpolatingCubic(vertices, geom::EndTangents{along, endTangent});
    geometry.polyline(curve ? curve->samplesWithExtremes(kCurveSamplesPerSpan) : vertices);
}

void drawText(WorldGeometry& geometry, const MultiLeader& multiLeader) {
    MText text;
    // It takes the leader's colour, as the parts of a block do.
    text.setColorIndex(0);
    const Vector3d normal = multiLeader.textNormal.isZeroLength() ? Vector3d::kZAxis : multiLeader.textNormal;
    text.setNormal(normal.normal());
    text.setLocation(multiLeader.textPosition);
    text.setContents(*multiLeader.text);
    text.setTextHeight(multiLeader.textHeight);
    text.setWidth(std::max(0.0, multiLeader.textWidth * multiLeader.scale));
    text.setRotation(planeAngle(normal.normal(), multiLeader.textDirection));
    if (multiLeader.attachment >= 1 && multiLeader.attachment <= 9)
        text.setAttachment(static_cast<MTextAttachment>(multiLeader.attachment));
    geometry.draw(text);
}

} // namespace

bool drawMultiLeader(const ResBuf* items, WorldGeometry& geometry) {
    const std::optional<MultiLeader> multiLeader = readMultiLeader(items);
    if (!multiLeader)
        return false;
    // Scaled down to nothing, it shows nothing of its own.
    if (std::abs(multiLeader->scale) <= 1e-9)
        return false;
    if (multiLeader->text && !multiLeader->text->empty())
        drawText(geometry, *multiLeader);
    if (multiLeader->lineKind == 0)
        return true;
    for (const Leader& leader : multiLeader->leaders)
        for (const LeaderLine& line : leader.lines)
            drawLeaderLine(geometry, *multiLeader, leader, line);
    return true;
}

} // namespace cad
