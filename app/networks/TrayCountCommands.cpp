// The counting commands: a line per block, per group, through a chain of groups, from a drawn line,
// and a counting line drawn by the user.

#include "app/networks/CTrayBlockPick.h"
#include "app/networks/CTrayCount.h"

#include "entities/lines/counting/FCountLineData.h"
#include "toolkit/CKQLineInfo.h"
#include "toolkit/KQT.h"
#include "toolkit/KQTPLLine.h"

namespace {

// The name of drawn counting lines.
constexpr const char* kDrawnLineName = "统计线";

} // namespace

void CTrayCount::CountEachBlock() {
    CTrayBlockPick pick;
    // Blocks are picked before the networks are built, so a cancelled pick ends the command
    // without the network search or the pick-mode question.
    if (!pick.SelectBlocks() || !BuildNetworks(true))
        return;
    records = pick.records;
    for (TrayCountRecord& record : records)
        DrawRouted(record, specified);
}

void CTrayCount::CountBlockGroup() {
    CTrayBlockPick pick;
    if (!pick.SelectBlocksAsGroup() || !BuildNetworks(true))
        return;
    records = pick.records;
    // The single group record is routed to the nearest tray of the networks the pick mode left,
    // never onto a picked segment.
    DrawRouted(records.front(), false);
}

void CTrayCount::DrawRouted(TrayCountRecord& record, bool onSegment) {
    cad::Point3dArray route;
    if (!ShortestRoute(record.point, onSegment, route))
        return;
    // The route starts at the equipment point, so the segment from vertex 0 to vertex 1 is the
    // walk outside the trays that DrawRecord's outside section covers.
    record.route = {record.point};
    record.route.insert(record.route.end(), route.begin(), route.end());
    DrawRecord(record);
}

void CTrayCount::CountBlockCables() {
    // The networks are built without the pick-mode question because the group picks below repeat
    // until the user stops.
    if (!BuildNetworks(false))
        return;
    std::vector<TrayCountRecord> groups;
    cad::StringArray groupNames;
    // Picks repeat until a selection fails, and each group is named after all groups so far: picks
    // A and then B+C give the names A and A+B+C.
    for (CTrayBlockPick pick; pick.SelectBlocksAsGroup();) {
        TrayCountRecord group = pick.records.front();
        groupNames.push_back(group.name);
        group.name = TrayCountRecord::JoinNames(groupNames);
        groups.push_back(std::move(group));
    }
    // With fewer than two groups the command ends and draws nothing.
    if (groups.size() < 2)
        return;
    cad::StringArray allNames;
    for (const TrayCountRecord& group : groups)
        allNames.insert(allNames.end(), group.names.begin(), group.names.end());
    BlkGXdata lines;
    cad::Point3dArray route;
    if (!LookupLines(allNames, lines) || !ShortestRoute(groups.back().point, false, route))
        return;
    TrayCountRecord record = groups.back();
    record.route.clear();
    // The groups' points come first in pick order, then the tray route. With three groups,
    // vertices 0 to 2 are the groups and vertex 3 is the tray entry.
    for (const TrayCountRecord& group : groups)
        record.route.push_back(group.point);
    record.route.insert(record.route.end(), route.begin(), route.end());
    FCountLineData line;
    if (line.draw(record.route) != 1)
        return;
    const int chained = static_cast<int>(groups.size());
    record.SetBlockLines(lines);
    // The inside section runs from the entry to the last vertex and carries the cables of every
    // group together, since all of them share the trays.
    record.AddItem(lines, "桥架内", 1, chained, static_cast<int>(record.route.size()) - 1, chained - 1);
    // Each group's own cables and conduits on its way to the next group, the last one's to the tray.
    for (int k = chained - 1; k >= 0; --k) {
        BlkGXdata own;
        if (LookupLines(groups[static_cast<std::size_t>(k)].names, own))
            record.AddItem(own, "桥架外" + KQT::int2str(chained - k), 0, k, k + 1, k);
    }
    line.SetData(line.m_id, record.data);
}

void CTrayCount::CountByDrawnLine() {
    if (!BuildNetworks(false))
        return;
    CKQLineInfo drawn;
    if (!drawn.draw())
        return;
    // The last point is read before the polyline is deleted because the route to the trays starts
    // there.
    const geom::Point3d last = drawn.getLastP();
    cad::Point3dArray points;
    KQTPLLine::getALLPoints(drawn.m_idLine, points);
    // The drawn polyline is removed, and its points become the first vertices of the counting
    // line.
    KQT::del(drawn.m_idLine);
    cad::Point3dArray route;
    if (!ShortestRoute(last, false, route))
        return;
    // drawnCount is the index of the tray entry. The outside section spans vertices 0 to
    // drawnCount, which includes the step from the last drawn point to the entry, and the inside
    // section runs from there to the end.
    const int drawnCount = static_cast<int>(points.size());
    points.insert(points.end(), route.begin(), route.end());
    FCountLineData line;
    if (line.draw(points) != 1)
        return;
    TrayCountRecord record;
    record.name = kDrawnLineName;
    record.route = points;
    BlkGXdata lines;
    // A drawn line has no block names, so it counts the fixed kinds, one of each.
    FixedLineItems(lines);
    record.SetBlockLines(lines);
    record.AddItem(lines, "桥架内", 1, drawnCount, static_cast<int>(points.size()) - 1, 0);
    record.AddItem(lines, "桥架外", 0, 0, drawnCount, 0);
    line.SetData(line.m_id, record.data);
}

void CTrayCount::CountLines() {
    FCountLineData line;
    if (line.draw() != 1)
        return;
    cad::Point3dArray points;
    KQTPLLine::getALLPoints(line.m_id, points);
    TrayCountRecord record;
    record.name = kDrawnLineName;
    BlkGXdata lines;
    FixedLineItems(lines);
    record.SetBlockLines(lines);
    // Mode 2 shows only the conduit counts, over every vertex of the drawn line. No trays are
    // involved, so no networks are built.
    record.AddItem(lines, kDrawnLineName, 2, 0, static_cast<int>(points.size()) - 1, 0);
    line.SetData(line.m_id, record.data);
}
