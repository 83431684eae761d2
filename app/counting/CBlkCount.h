#pragma once
// The block counting run: the configured equipment blocks inside each count frame's outline,
// counted per block name, and the speakers and terminal boxes of the broadcast lines ending inside
// it. Which blocks count is fixed by the counting-block table of the configuration store (the
// drawing's "KQCOUNDATA"): a reference counts under its block name when a record has that name.
// A model lives for one command or one frame operation and is counted once; the statistics tables
// (CountTables.cpp) and the building export (CountExport.cpp) work on its result.

#include "app/counting/CountFrameData.h"

#include "cad/Vocabulary.h"
#include "geom/Point3d.h"

#include <string>
#include <vector>

// One counted name: a block name (compared exactly) and how many were found.
struct CountItem {
    std::string name;
    int count = 0;
};

// One counted frame.
class FrameCount {
public:
    // Sets and returns "in view": every outline vertex lies within the corners, bounds included.
    bool CheckInView(const geom::Point3d& lowerLeft, const geom::Point3d& upperRight);
    // Counts one block under its name when its insertion point is inside the outline; false when
    // it is not.
    bool AddBlock(const geom::Point3d& point, const std::string& name);
    // Adds the speakers and terminal boxes of a broadcast line whose last vertex is inside the
    // outline, under the speaker and box block names; false when it ends outside.
    bool AddBroadcastLine(cad::ObjectId line);

    cad::ObjectId frameId;
    // The frame's data as the count read it: its outline, where its table goes, and the building,
    // floors and zone the export files its counts under.
    CountFrameData data;
    // In the order the names were first found.
    std::vector<CountItem> items;
    bool inView = false;

private:
    void add(const std::string& name, int count);
};

// True when the point lies inside the outline: strictly inside for a four-vertex axis-parallel
// rectangle, inside or on an edge for any other outline (arcs taken as chords); never for two
// vertices or fewer.
bool IsPointInOutline(const geom::Point3d& point, const cad::Point3dArray& outline);

class CBlkCount {
public:
    // Every count frame of the drawing, disabled ones too; true when there is one.
    bool SelectFrames();
    // Counts every active frame of `frameIds` into `frames`.
    void CountAll();
    // The configured references lying wholly inside the polygon through the vertices, appended;
    // false when there are none to find.
    bool SelectBlocksInOutline(const cad::Point3dArray& outline, cad::ObjectIdArray& ids);
    // Every configured reference of the drawing, appended.
    bool SelectConfiguredBlocks(cad::ObjectIdArray& ids);

    // Draws one statistics table per counted frame (CountTables.cpp).
    void DrawTables();

    // The commands (CountCommands.cpp, CountExport.cpp, BlockChecks.cpp).
    // KQCSHOW: every table erased, every frame counted, a table drawn for each.
    void ShowCount();
    // qaz: every frame's counts per building, floor and zone into the sheet "统计表".
    void CountToDatabase();
    // KQBLKSAME: the first two equal configured blocks closer than the tolerance asked for.
    void FindSameBlocks();
    // KQBLKEXPORT: wrapper blocks holding a single configured block, exploded down to it.
    void ExplodeToConfigured();
    // A double-click's edit of a count frame: the dialog, then the frame's table drawn anew.
    static void EditFrame(cad::ObjectId frame);

    std::vector<FrameCount> frames;
    cad::ObjectIdArray frameIds;
};
