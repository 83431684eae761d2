/*
 * Draws connection lines from picked blocks in three ways: each block to its nearest tray, two
 * blocks joined at their midpoint and led on to a tray, or all blocks in one chain. PickTrays
 * fills the shared trays and blocks lists. Unless auto tray mode is on, it narrows the search to
 * the single segment the user picks, and segmentMode makes ClosestOnTray measure only against that
 * segment. Distances come from blocks' world edge midpoints. DrawConnLine puts each line on its
 * block's layer and tags it, so PickTrays or PickBlocks must run before any nearest-point query.
 */
#include "app/connect/CBlkConnect.h"

#include "app/connect/ConnectionTags.h"
#include "app/core/AutoTray.h"
#include "app/core/EntityTags.h"

#include "entities/lines/connections/KQGPLineData.h"
#include "entities/trays/cabletray/FCQJLine.h"
#include "entities/trays/equipref/FCRefInfo.h"
#include "entities/trays/facades/CKQRef.h"

#include "config/DbBase.h"
#include "toolkit/CKQEnt.h"
#include "toolkit/CXData.h"
#include "toolkit/FSsget.h"
#include "toolkit/KQLayer.h"
#include "toolkit/KQTPLLine.h"

#include "cad/Database.h"
#include "cad/ObjectPtr.h"
#include "cad/entities/Line.h"
#include "cad/entities/Polyline.h"
#include "shared/CommandLine.h"

#include <algorithm>
#include <optional>
#include <utility>
#include <vector>

namespace {

// One block of a chain: where its centre lies, its link points and its id.
struct ChainNode {
    geom::Point3d centre;
    // The block's world edge midpoints, which are the only points a chain line may start or end
    // at.
    cad::Point3dArray links;
    cad::ObjectId id;
};

// The chain from `start` on, each next node the remaining one nearest to the current one (the first
// of equals), with its length; abandoned (nothing) as soon as its length reaches `limit`.
std::optional<std::pair<std::vector<ChainNode>, double>> chainFrom(const std::vector<ChainNode>& nodes,
                                                                   std::size_t start, double limit) {
    std::vector<ChainNode> chain{nodes[start]};
    std::vector<ChainNode> remaining = nodes;
    // The start node is removed, so it is never chosen again as a next node.
    remaining.erase(remaining.begin() + static_cast<std::ptrdiff_t>(start));
    double length = 0;
    while (!remaining.empty()) {
        double nearest = kNoDistance;
        std::size_t next = remaining.size();
        for (std::size_t k = 0; k < remaining.size(); ++k) {
            if (const double distance = chain.back().centre.distanceTo(remaining[k].centre);
                distance < nearest) {
                nearest = distance;
                next = k;
            }
        }
        // This happens only when no remaining distance is below kNoDistance; the chain built so
        // far is returned as it stands.
        if (next == remaining.size())
            break;
        length += nearest;
        // This prunes a start that cannot beat the best chain. For example, with a limit of 500, a
        // running length of 520 gives nothing. A chain exactly as long as the limit is also
        // dropped, so the earlier start keeps the tie.
        if (length >= limit)
            return std::nullopt;
        chain.push_back(remaining[next]);
        remaining.erase(remaining.begin() + static_cast<std::ptrdiff_t>(next));
    }
    return std::pair{std::move(chain), length};
}

} // namespace

bool CBlkConnect::PickBlocks() {
    // Fills blocks with the picked references that carry kBlockSystemTag.
    return FSsget().GetBLKss("\n请选择要连接的块", kBlockSystemTag, blocks);
}

bool CBlkConnect::PickTrays() {
    cad::ObjectIdArray found;
    FSsget().Getxss(FCQJLine::kDxfName, "", found);
    trays.clear();
    for (const cad::ObjectId tray : found)
        if (CKQEnt::isShow(tray) && KQLayer::isshow(KQLayer::GetlayerName(tray), cad::Database::working()))
            trays.push_back(tray);
    // The tray check comes before block picking, so the user is never asked for blocks when the
    // drawing has no tray.
    if (trays.empty()) {
        shared::CommandLine::instance().print("\n图纸上没有找到桥架。");
        return false;
    }
    if (!PickBlocks())
        return false;
    // In auto tray mode every visible tray stays a candidate, and no single tray is picked.
    if (IsAutoTray())
        return true;
    cad::ObjectId picked;
    geom::Point3d pick;
    if (!FSsget().GetOneEnt("\n请选择指定的桥架:", "", "", picked, pick, false) ||
        CKQEnt::gettype(picked) != FCQJLine::kDxfName)
        return false;
    return takeSegmentAt(picked, pick);
}

bool CBlkConnect::takeSegmentAt(cad::ObjectId tray, geom::Point3d pick) {
    int nearVertex = 0;
    int segment = 0;
    cad::Point3dArray vertices;
    // Both the vertex-and-segment lookup and the vertex read must succeed, and the tray needs at
    // least two vertices to have a segment.
    if (KQTPLLine::getPtnumPos(tray, pick, nearVertex, segment) == 0 ||
        KQTPLLine::getALLPoints(tray, vertices) != 1 || vertices.size() < 2)
        return false;
    // The closing segment of a closed tray runs from its last vertex back to vertex 0.
    if (cad::ObjectPtr<cad::Polyline> polyline(tray, cad::OpenMode::ForRead);
        polyline && polyline->isClosed()) {
        double param = 0;
        // A parameter past the last vertex index means the pick lies on the closing segment. For
        // example, with 4 vertices and a parameter of 3.4, segment becomes 3 and its end wraps to
        // vertex 0.
        if (polyline->getParamAtPoint(pick, param) == cad::Status::Ok && param > vertices.size() - 1.0)
            segment = static_cast<int>(vertices.size()) - 1;
    }
    segmentStart = vertices[segment];
    segmentEnd = vertices[(segment + 1) % vertices.size()];
    segmentMode = true;
    // From here on, the picked tray is the only candidate.
    trays = {tray};
    return true;
}

double CBlkConnect::ClosestOnTray(cad::ObjectId tray, const geom::Point3d& point,
                                  geom::Point3d& closest) const {
    if (segmentMode) {
        // In segment mode the tray id is ignored, and distances are measured to the picked segment
        // alone.
        cad::Line(segmentStart, segmentEnd).getClosestPointTo(point, closest);
        return point.distanceTo(closest);
    }
    cad::ObjectPtr<cad::Polyline> polyline(tray, cad::OpenMode::ForRead);
    // A negative distance tells callers that the tray did not open.
    if (!polyline)
        return -1;
    polyline->getClosestPointTo(point, closest);
    return point.distanceTo(closest);
}

double CBlkConnect::NearestTrayPoint(const cad::Point3dArray& points, geom::Point3d& point,
                                     geom::Point3d& trayPoint, cad::ObjectId& tray) const {
    // If nothing is found, kNoDistance is returned, which is why callers test for less than
    // kNoDistance.
    double best = kNoDistance;
    // In segment mode the picked tray is the only one, and only its segment counts.
    for (const cad::ObjectId candidate : trays) {
        for (const geom::Point3d& each : points) {
            geom::Point3d closest;
            const double distance = ClosestOnTray(candidate, each, closest);
            // A tray that does not open ends the search with what was found so far.
            if (distance < 0)
                return best;
            if (distance < best) {
                best = distance;
                point = each;
                trayPoint = closest;
                // In segment mode the tray output is left as the caller passed it.
                if (!segmentMode)
                    tray = candidate;
            }
        }
    }
    return best;
}

double CBlkConnect::NearestOnTrays(const geom::Point3d& point, geom::Point3d& closest) const {
    double best = kNoDistance;
    for (const cad::ObjectId tray : trays) {
        geom::Point3d candidate;
        const double distance = ClosestOnTray(tray, point, candidate);
        // Unlike NearestTrayPoint, a tray that does not open is skipped here, and the search
        // continues.
        if (distance >= 0 && distance < best) {
            best = distance;
            closest = candidate;
        }
    }
    return best;
}

void CBlkConnect::NearestLinkPair(const cad::Point3dArray& a, const cad::Point3dArray& b,
                                  geom::Point3d& nearA, geom::Point3d& nearB) {
    // If either array is empty, both outputs are left untouched; on ties, the first pair found
    // wins.
    double best = kNoDistance;
    for (const geom::Point3d& p : a) {
        for (const geom::Point3d& q : b) {
            if (const double distance = p.distanceTo(q); distance < best) {
                best = distance;
                nearA = p;
                nearB = q;
            }
        }
    }
}

cad::ObjectId CBlkConnect::DrawConnLine(const cad::Point3dArray& points, const std::string& blockName,
                                        double radius) {
    KQGPLineData line;
    // A rounded bend needs a positive radius and exactly three points; every call in this file
    // passes radius 0.
    if (radius > 0 && points.size() == 3) {
        line.isD = true;
        // The bend's setback; at a right angle it equals the radius of the rounded corner.
        line.dLength = radius;
    }
    line.draw(points);
    // The line goes on the layer the configuration gives for the block's name.
    KQLayer::SetEntLayer(line.id, DbBase::instance()->GetBLKlayer(blockName));
    CXData::SetXData(line.id, kConnectionLineTag, true);
    return line.id;
}

void CBlkConnect::SortByTrayDistance(cad::ObjectId tray) {
    std::vector<std::pair<double, cad::ObjectId>> byDistance;
    for (const cad::ObjectId block : blocks) {
        geom::Point3d closest;
        byDistance.emplace_back(ClosestOnTray(tray, FCRefInfo(block).centre, closest), block);
    }
    // The stable sort keeps the picking order among equal distances. A tray that does not open
    // yields -1 for every block, so the order stays unchanged.
    std::ranges::stable_sort(byDistance, {}, &std::pair<double, cad::ObjectId>::first);
    std::ranges::transform(byDistance, blocks.begin(), &std::pair<double, cad::ObjectId>::second);
}

void CBlkConnect::ConnectToTray() {
    if (!PickTrays())
        return;
    for (const cad::ObjectId block : blocks) {
        const FCRefInfo info(block);
        geom::Point3d link;
        geom::Point3d trayPoint;
        cad::ObjectId tray;
        // A block with no tray point found gets no line.
        if (NearestTrayPoint(info.worldEdgeMidpoints, link, trayPoint, tray) < kNoDistance)
            DrawConnLine({link, trayPoint}, info.blockName, 0);
    }
}

void CBlkConnect::ConnectPairToTray() {
    // Only the first two picked blocks are joined; any further blocks are ignored.
    if (!PickTrays() || blocks.size() < 2)
        return;
    const FCRefInfo first(blocks[0]);
    const FCRefInfo second(blocks[1]);
    geom::Point3d firstLink;
    geom::Point3d secondLink;
    NearestLinkPair(first.worldEdgeMidpoints, second.worldEdgeMidpoints, firstLink, secondLink);
    // The midpoint between the two nearest link points, with z set to 0.
    const geom::Point3d middle{(firstLink.x + secondLink.x) / 2, (firstLink.y + secondLink.y) / 2, 0};
    geom::Point3d trayPoint;
    const bool onTray = NearestOnTrays(middle, trayPoint) < kNoDistance;
    DrawConnLine({firstLink, middle}, first.blockName, 0);
    // The second block's line bends at the midpoint and runs on to the tray when a tray point was
    // found; otherwise it also stops at the midpoint.
    DrawConnLine(onTray ? cad::Point3dArray{secondLink, middle, trayPoint}
                        : cad::Point3dArray{secondLink, middle},
                 second.blockName, 0);
}

void CBlkConnect::ConnectChain() {
    if (!PickBlocks())
        return;
    if (blocks.size() < 2) {
        shared::CommandLine::instance().print("\n你选择的图块不能少于2");
        return;
    }
    std::vector<ChainNode> nodes;
    for (const cad::ObjectId block : blocks) {
        const FCRefInfo info(block);
        nodes.push_back({info.centre, info.worldEdgeMidpoints, block});
    }
    std::vector<ChainNode> best;
    double bestLength = kNoDistance;
    // Each block is tried as the start of the chain, and the best length so far serves as the
    // pruning limit for the next start.
    for (std::size_t start = 0; start < nodes.size(); ++start) {
        if (auto chain = chainFrom(nodes, start, bestLength); chain && chain->second < bestLength) {
            best = std::move(chain->first);
            bestLength = chain->second;
        }
    }
    for (std::size_t k = 0; k + 1 < best.size(); ++k) {
        geom::Point3d from;
        geom::Point3d to;
        NearestLinkPair(best[k].links, best[k + 1].links, from, to);
        // Each line takes the layer of the block it starts from.
        DrawConnLine({from, to}, CKQRef::GetBlkRefName(best[k].id), 0);
    }
}
