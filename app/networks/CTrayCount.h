#pragma once
// CTrayCount: the tray statistics. Each floor connection block with the trays reaching it forms a
// tray network; for a block, a group of blocks, a chain of groups or a line the user draws, the
// route enters the nearest network's trays (or a picked tray segment) and runs along them to the
// connection block, and a counting line along it carries the cables and conduits of the equipment,
// taken from the block-line and pipe-line tables: outside the trays all of them, inside the trays
// the cables only. kqtjmake checks that every picked tray belongs to a network. One object lives
// for one command.

#include "app/networks/TrayCountRecord.h"
#include "app/networks/TrayNetwork.h"

#include "config/Dbpipline.h"
#include "entities/lines/counting/FCountBase.h"

#include "cad/Vocabulary.h"
#include "geom/Point3d.h"

#include <string>
#include <vector>

class CTrayCount {
public:
    // Takes a copy of the configuration store's wiring tables.
    CTrayCount();

    // kqtjmake: the picked trays and connection blocks; every outcome in a message box, a stray
    // tray zoomed to.
    void CheckNetwork();
    // kqtjbbb: a counting line per picked block along its shortest route.
    void CountEachBlock();
    // kqtjbb: one counting line for the picked blocks together, entering the nearest tray.
    void CountBlockGroup();
    // kqtjbcb: groups picked one after another, chained in pick order, the last led to the trays.
    void CountBlockCables();
    // kqtjLP: a line the user draws, led on from its last point to the trays.
    void CountByDrawnLine();
    // kqtjLL: a counting line the user draws, counting the fixed kinds.
    void CountLines();

    // The networks of every connection block of the drawing over every tray; with `ask`, then the
    // pick mode. False, said on the command line, when no network is found or the mode ends it.
    bool BuildNetworks(bool ask);
    // "A" or "U" from the user, kept in "SELQJTYPE" of "TJQJA"; with "U" a tray is picked, its
    // segment under the pick becomes the specified segment and only the networks holding the tray
    // stay. False on escape or when no network stays.
    bool AskPickMode();

    // The rows of the block-line table for the block: an item per kind column with its count;
    // the total of the counts.
    int LookupBlockRow(const std::string& name, std::vector<GXItem>& items) const;
    // The cables of every name together, position by position, then the conduits that the
    // pipe-line table gives for their total; the system of the first configured name ("OTH" when
    // none is). False when no item was found.
    bool LookupLines(const cad::StringArray& names, BlkGXdata& lines) const;
    // The kinds every drawn counting line counts: KBG16, KBG20, KBG25 (conduits), LINE1 to LINE5.
    static void FixedLineItems(BlkGXdata& lines);
    // The counting line of a block or group record: from the equipment to the tray outside, and
    // along the trays inside. Nothing without cable data or route.
    void DrawRecord(TrayCountRecord& record) const;

    std::vector<TrayCountRecord> records;
    std::vector<TrayNetwork> networks;
    geom::Point3d segmentStart;
    geom::Point3d segmentEnd;
    bool specified = false;
    Dbpipline wiringTables;

private:
    // Of every network's route from its entry for the point (on the specified segment when
    // `onSegment`, else the nearest), the shortest, measured from the point: the walk to the entry
    // counts, so a far network whose block stands at its own entry does not win; false when no
    // network has a route.
    bool ShortestRoute(const geom::Point3d& point, bool onSegment, cad::Point3dArray& route);
    // The record's route from its point along the shortest way, and its counting line; nothing
    // when no network gives a route.
    void DrawRouted(TrayCountRecord& record, bool onSegment);
};
