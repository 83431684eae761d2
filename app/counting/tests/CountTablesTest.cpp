// The statistics tables: where a table lies for each quadrant of its anchor, its cells' sizes and
// texts, the order of its rows, its legend blocks, and the erasing of one table or all of them with
// their groups.

#include "CountingFixture.h"
#include "DrawingChecks.h"

#include "app/counting/CBlkCount.h"
#include "app/counting/CountTables.h"

#include "app/core/EntityTags.h"

#include "config/DbBase.h"
#include "toolkit/CKQBlk.h"
#include "toolkit/CXData.h"
#include "toolkit/KQGroup.h"
#include "toolkit/KQLayer.h"
#include "toolkit/KQT.h"

#include "cad/ObjectPtr.h"
#include "cad/entities/BlockReference.h"
#include "cad/entities/Line.h"
#include "cad/entities/Polyline.h"
#include "cad/entities/Text.h"

#include <algorithm>
#include <string>
#include <vector>

namespace {

using testsupport::CountingHost;
using testsupport::kCameraBlock;
using testsupport::kSocketBlock;

// Builds one column of the table layout; a column is shown unless shown is false.
KQBLKCShowdata column(const std::string& title, const std::string& key, double width, bool shown = true) {
    KQBLKCShowdata data;
    data.title = title;
    data.key = key;
    data.width = width;
    data.shown = shown;
    return data;
}

class CountTables : public CountingHost {
protected:
    void SetUp() override {
        CountingHost::SetUp();
        // Rows are tableHeight times scale, 1000 × 0.1 = 100 high, and widths scale alike, 1500,
        // 1800 and 5000 giving 150, 180 and 500; UNIT is hidden, so shown columns total 830.
        KQBLKCShowdataarr& layout = DbBase::instance()->countTableLayout;
        layout.textStyle = "";
        layout.tableHeight = 1000;
        layout.scale = 0.1;
        layout.records = {column("序号", "ID", 1500), column("单位", "UNIT", 900, false),
                          column("名称", "BLKNAME", 1800), column("数量", "NUM", 5000)};
        KQT::Zoom(geom::Point3d{-20000, -20000, 0}, geom::Point3d{20000, 20000, 0}, 1, false);
    }

    // Counts the frames and draws their tables.
    static void drawTables(const cad::ObjectIdArray& frames) {
        // Counting must come before drawing, since the tables are drawn from the counts.
        CBlkCount model;
        model.frameIds = frames;
        model.CountAll();
        model.DrawTables();
    }

    // The box of a table's cell rectangles.
    static geom::Extents3d tableBox(const std::string& handle) {
        // Takes in the vertices of polylines tagged with the frame's handle and skips texts and
        // other frames' cells; with no such cell the box stays invalid, which the redraw test
        // checks.
        geom::Extents3d box;
        for (const cad::ObjectId id : tableEntities()) {
            cad::ObjectPtr<cad::Polyline> cell(id, cad::OpenMode::ForRead);
            if (cell && CXData::GetXData(id, kCountGridTag) == handle)
                for (unsigned k = 0; k < cell->numVerts(); ++k) {
                    geom::Point3d vertex;
                    cell->getPointAt(k, vertex);
                    box.addPoint(vertex);
                }
        }
        return box;
    }

    struct ShownText {
        std::string text;
        geom::Point3d at;
        double height;
        // The defaulted comparison takes the alignment point and the height exactly, with no
        // tolerance.
        bool operator==(const ShownText&) const = default;
    };

    // The drawing's groups are the tables' groups: one per table, holding the whole table.
    static void expectAGroupPerTable(std::size_t tables) {
        // Each group's members must all carry its first member's tag, and all the groups' members,
        // sorted, must equal the table entities; a member in two groups, or an entity left out,
        // would make the lists differ.
        const std::vector<cad::ObjectIdArray> groups = testsupport::drawingGroups();
        EXPECT_EQ(groups.size(), tables);
        cad::ObjectIdArray grouped;
        for (const cad::ObjectIdArray& members : groups) {
            ASSERT_FALSE(members.empty());
            const std::string frame = CXData::GetXData(members.front(), kCountGridTag);
            for (const cad::ObjectId id : members)
                EXPECT_EQ(CXData::GetXData(id, kCountGridTag), frame);
            grouped.insert(grouped.end(), members.begin(), members.end());
        }
        cad::ObjectIdArray drawn = tableEntities();
        std::sort(grouped.begin(), grouped.end());
        std::sort(drawn.begin(), drawn.end());
        EXPECT_EQ(grouped, drawn);
    }
    // Texts come in the order tableEntities gives them, so the expected list relies on the order
    // of drawing as well as on positions.
    static std::vector<ShownText> texts() {
        std::vector<ShownText> found;
        for (const cad::ObjectId id : tableEntities())
            if (cad::ObjectPtr<cad::Text> text(id, cad::OpenMode::ForRead); text)
                found.push_back({text->textString(), text->alignmentPoint(), text->height()});
        return found;
    }
};

struct QuadrantCase {
    bool left;
    bool down;
    geom::Point3d lowerLeft;
};

TEST_F(CountTables, LieInTheQuadrantOfTheAnchorTheFlagsName) {
    // Three shown columns, 150 + 180 + 500 wide; a header and one item row, 100 high each.
    const QuadrantCase cases[] = {
        {false, false, {1000, 2000, 0}},
        {true, true, {170, 1800, 0}},
        {true, false, {170, 2000, 0}},
        {false, true, {1000, 1800, 0}},
    };
    for (const QuadrantCase& quadrant : cases) {
        // The trace reads as the two flags, such as "01" for right and down.
        SCOPED_TRACE(std::to_string(quadrant.left) + std::to_string(quadrant.down));
        // Frames and references pile up from pass to pass, but the old table is erased, and the
        // box is taken by this pass's frame handle only.
        DeleteAllCountTables();
        CountFrameData data = frameData();
        data.left = quadrant.left;
        data.down = quadrant.down;
        data.offsetX = 1000;
        data.offsetY = 2000;
        const cad::ObjectId frame = addFrame({{0, 0, 0}, {900, 0, 0}, {900, 900, 0}, {0, 900, 0}}, data);
        placeReference(kSocketBlock, {100, 100, 0});
        drawTables({frame});
        const geom::Extents3d box = tableBox(KQT::GetObjectHandle(frame));
        EXPECT_EQ(box.minPoint, quadrant.lowerLeft);
        EXPECT_EQ(box.maxPoint, (geom::Point3d{quadrant.lowerLeft.x + 830, quadrant.lowerLeft.y + 200, 0}));
    }
}

TEST_F(CountTables, ListTheConfiguredItemsInTableOrderUnderTheHeader) {
    const cad::ObjectId frame = addFrame({{0, 0, 0}, {900, 0, 0}, {900, 900, 0}, {0, 900, 0}}, frameData());
    placeReference(kCameraBlock, {100, 100, 0});
    placeReference(kSocketBlock, {100, 300, 0});
    placeReference(kSocketBlock, {100, 500, 0});
    drawTables({frame});
    // Columns from the left at x 0, 150 and 330; rows from the bottom: camera, socket, header.
    const std::vector<ShownText> expected = {
        {"2", {75, 50, 0}, 40},       {"1", {75, 150, 0}, 40},     {"序号", {75, 250, 0}, 40},
        {"摄像机", {170, 50, 0}, 40}, {"插座", {170, 150, 0}, 40}, {"名称", {240, 250, 0}, 40},
        {"1", {580, 50, 0}, 40},      {"2", {580, 150, 0}, 40},    {"数量", {580, 250, 0}, 40},
    };
    EXPECT_EQ(texts(), expected);
    // Every entity of the table on its layer, in one group.
    const cad::ObjectIdArray drawn = tableEntities();
    // Nine of the eighteen entities are the texts above.
    ASSERT_EQ(drawn.size(), 18u);
    const cad::ObjectId group = KQGroup::GetGroupId(drawn.front());
    EXPECT_EQ(KQGroup::GetGroupAllEnt(group).size(), drawn.size());
    for (const cad::ObjectId id : drawn)
        EXPECT_EQ(KQLayer::GetlayerName(id), kCountTableLayer);
    testsupport::expectResourcesBalanced();
}

TEST_F(CountTables, ScaleLegendBlocksToTheirCellAndCentreThem) {
    // 20 wide and 10 high in a cell 180 x 100: the width binds, 0.6 x 9.
    testsupport::addBlock(drawing(), "LEG", {new cad::Line({0, 0, 0}, {20, 10, 0})});
    const cad::ObjectId legend = InsertLegendBlock({500, 500, 0}, 180, 100, "LEG");
    cad::ObjectPtr<cad::BlockReference> placed(legend, cad::OpenMode::ForRead);
    ASSERT_TRUE(placed);
    // The scale is 0.6 times the smaller of 180 / 20 = 9 and 100 / 10 = 10, giving 5.4.
    EXPECT_NEAR(placed->scaleFactors().x, 5.4, 1e-9);
    geom::Extents3d box;
    KQT::GetEntExtents(legend, box);
    // The block's geometry starts at its origin, yet the centre of the placed extents lies on the
    // given point, so the insertion is shifted to centre it.
    EXPECT_NEAR((box.minPoint.x + box.maxPoint.x) / 2, 500, 1e-9);
    EXPECT_NEAR((box.minPoint.y + box.maxPoint.y) / 2, 500, 1e-9);
}

TEST_F(CountTables, InsertLegendBlocksWithNothingToMeasureAtScaleOne) {
    testsupport::addBlock(drawing(), "EMPTY", {});
    testsupport::addBlock(drawing(), "DOT", {new cad::Line({5, 5, 0}, {5, 5, 0})});
    // An empty block and a zero-length line both have no width or height to scale by, and both are
    // placed at scale 1.
    for (const char* name : {"EMPTY", "DOT"}) {
        SCOPED_TRACE(name);
        const cad::ObjectId legend = InsertLegendBlock({500, 500, 0}, 180, 100, name);
        cad::ObjectPtr<cad::BlockReference> placed(legend, cad::OpenMode::ForRead);
        ASSERT_TRUE(placed);
        EXPECT_EQ(placed->scaleFactors().x, 1);
    }
}

TEST_F(CountTables, RedrawingOneFrameLeavesTheOtherTablesAndShowCountReplacesAll) {
    const cad::ObjectId first = addFrame({{0, 0, 0}, {900, 0, 0}, {900, 900, 0}, {0, 900, 0}}, frameData());
    const cad::ObjectId second =
        addFrame({{2000, 0, 0}, {2900, 0, 0}, {2900, 900, 0}, {2000, 900, 0}}, frameData());
    placeReference(kSocketBlock, {100, 100, 0});
    placeReference(kSocketBlock, {2100, 100, 0});
    drawTables({first, second});
    // Both frames hold one socket, so the two tables are taken to be the same size.
    const std::size_t perTable = tableEntities().size() / 2;
    DeleteCountTable(KQT::GetObjectHandle(first));
    EXPECT_EQ(tableEntities().size(), perTable);
    EXPECT_TRUE(tableBox(KQT::GetObjectHandle(second)).isValid());
    // KQCSHOW redraws every table, leaving two, not the surviving one plus two new ones.
    run("KQCSHOW", "");
    EXPECT_EQ(tableEntities().size(), 2 * perTable);
    // An unconfigured name and a frame with nothing counted draw nothing.
    configureCounting({});
    run("KQCSHOW", "");
    EXPECT_TRUE(tableEntities().empty());
}

TEST_F(CountTables, ATablesGroupGoesWithTheTable) {
    const cad::ObjectId first = addFrame({{0, 0, 0}, {900, 0, 0}, {900, 900, 0}, {0, 900, 0}}, frameData());
    addFrame({{2000, 0, 0}, {2900, 0, 0}, {2900, 900, 0}, {2000, 900, 0}}, frameData());
    placeReference(kSocketBlock, {100, 100, 0});
    placeReference(kSocketBlock, {2100, 100, 0});
    // Repeated runs replace the tables and their groups, so the count of groups stays at two each
    // time.
    for (int pass = 1; pass <= 5; ++pass) {
        SCOPED_TRACE("KQCSHOW run " + std::to_string(pass));
        run("KQCSHOW", "");
        expectAGroupPerTable(2);
    }
    // The DXF audit runs only where ezdxf is found; otherwise it is left out.
    if (testsupport::hasEzdxf()) {
        EXPECT_EQ(testsupport::dxfAuditFindings(), "");
    }
    DeleteCountTable(KQT::GetObjectHandle(first));
    // Erasing a table takes its group with it, and the other table's group stays.
    expectAGroupPerTable(1);
    configureCounting({});
    run("KQCSHOW", "");
    expectAGroupPerTable(0);
}

} // namespace
