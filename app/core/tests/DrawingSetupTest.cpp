// The set-up of a drawing: system layers, text styles, the layer-state table and kqrestl, the
// drawing's counting blocks.

#include "VossikFixture.h"

#include "app/core/DrawingSetup.h"

#include "config/DbBase.h"
#include "toolkit/CSysVar.h"
#include "toolkit/DrawingStrings.h"
#include "toolkit/KQGridARX.h"

#include "cad/LayerTable.h"
#include "cad/ObjectPtr.h"
#include "cad/TextStyleTable.h"

#include <string>
#include <vector>

namespace {

using testsupport::LayerFlags;
using testsupport::LayerSpec;
using DrawingSetup = testsupport::VossikHost;

// The layer-state table's rows, each as "name off locked frozen".
std::vector<std::string> layerTable() {
    // The grid holds what the drawing stores under the layer-state table's name. Columns 0 to 3
    // are name, off, locked and frozen.
    KQGrid grid;
    std::vector<std::string> rows;
    // When the table cannot be opened the list is empty, so a comparison fails rather than reading
    // a blank grid.
    if (!KQGridARX::open(kLayerStateTable, grid))
        return rows;
    for (int row = 0; row < grid.GetRowS(); ++row)
        rows.push_back(grid.GetData(row, 0) + " " + grid.GetData(row, 1) + " " + grid.GetData(row, 2) + " " +
                       grid.GetData(row, 3));
    return rows;
}

// A starts frozen and locked, B off, and C locked; layer 0 is added by the new drawing itself.
const std::vector<LayerSpec> kOpened{
    {.name = "A", .frozen = true, .locked = true}, {.name = "B", .off = true}, {.name = "C", .locked = true}};

TEST_F(DrawingSetup, TheLayerStateTableKeepsTheFlagsTheLayersHadAndKqrestlGivesThemBack) {
    newDrawingWith(kOpened);
    LayerStateArr states;
    // Saving records each layer's flags in the table and, as the next check shows, leaves every
    // layer thawed and unlocked; only B's off flag stays.
    SaveLayerTable(states);
    EXPECT_EQ(layerTable(), (std::vector<std::string>{"0 0 0 0", "A 0 1 1", "B 1 0 0", "C 0 1 0"}));
    // LayerFlags reads as name, frozen, locked, off, so only B differs from the defaults here.
    EXPECT_EQ(layers(), (std::vector<LayerFlags>{{"0"}, {"A"}, {"B", false, false, true}, {"C"}}));

    // A layer made since keeps its flags; a record whose layer is gone has no effect.
    testsupport::addLayer(*cad::DocumentManager::instance().workingDatabase(), {.name = "N", .locked = true});
    {
        // C is erased so that the load meets a record whose layer no longer exists.
        cad::ObjectPtr<cad::LayerTableRecord> gone(testsupport::layerId("C"), cad::OpenMode::ForWrite);
        ASSERT_TRUE(gone);
        gone->erase();
    }
    LoadLayerTable(states);
    // The four records (0, A, B, C) are still in the array after loading; C's record simply finds
    // no layer. N is not in the table, so it keeps its locked flag.
    EXPECT_EQ(states.size(), 4u);
    EXPECT_EQ(layers(), (std::vector<LayerFlags>{
                            {"0"}, {"A", true, true}, {"B", false, false, true}, {"N", false, true}}));
}

TEST_F(DrawingSetup, ADrawingWithoutALayerStateTableIsLeftAsItIsByKqrestl) {
    newDrawingWith(kOpened);
    // The array starts with a record for A. Loading from a drawing with no stored table empties it
    // and leaves every layer's flags as they were.
    LayerStateArr states{{"A"}};
    LoadLayerTable(states);
    EXPECT_TRUE(states.empty());
    EXPECT_EQ(layers(), (std::vector<LayerFlags>{
                            {"0"}, {"A", true, true}, {"B", false, false, true}, {"C", false, true}}));
}

// A drawing set up, saved and opened again holds every layer thawed and unlocked: its table keeps
// the flags stored for them, so kqrestl still restores them; the off flag is the drawing's.
TEST_F(DrawingSetup, SettingUpADrawingAgainKeepsTheStoredFlagsOfTheLayersItLeftThawedAndUnlocked) {
    newDrawingWith(kOpened);
    LayerStateArr first;
    // The first save thaws and unlocks A and C and stores their flags.
    SaveLayerTable(first);
    // Since then: B was turned on, C locked again by the user, and a layer D made frozen.
    testsupport::addLayer(*cad::DocumentManager::instance().workingDatabase(), {.name = "D", .frozen = true});
    {
        cad::ObjectPtr<cad::LayerTableRecord> b(testsupport::layerId("B"), cad::OpenMode::ForWrite);
        b->setIsOff(false);
        cad::ObjectPtr<cad::LayerTableRecord> c(testsupport::layerId("C"), cad::OpenMode::ForWrite);
        c->setIsLocked(true);
    }
    LayerStateArr again;
    // On the second save A is thawed and unlocked in the drawing, yet its row keeps "0 1 1" from
    // the first save. B's off column follows the drawing ("B 0 0 0"), and D gets a new row with
    // only frozen set.
    SaveLayerTable(again);
    EXPECT_EQ(layerTable(),
              (std::vector<std::string>{"0 0 0 0", "A 0 1 1", "B 0 0 0", "C 0 1 0", "D 0 0 1"}));

    // Loading gives A both flags back, C its lock and D its freeze, while B stays on.
    LoadLayerTable(again);
    EXPECT_EQ(layers(),
              (std::vector<LayerFlags>{{"0"}, {"A", true, true}, {"B"}, {"C", false, true}, {"D", true}}));
}

TEST_F(DrawingSetup, SystemLayersAndTextStylesAreAddedWhereMissingAndTheCurrentStyleStays) {
    // The first system layer already exists with colour 3, so the set-up must keep it and not add
    // it again.
    cad::Document* document = newDrawingWith({{.name = "01-综合布线系统", .color = 3}});
    cad::Database& db = *document->database();
    testsupport::addTextStyle(db, "宋体0.8");
    DbBase::instance()->Getdata();
    // The current text style is set to a non-system style first, to check that creating the styles
    // leaves it current.
    ASSERT_EQ(CSysVar::SetVar("TEXTSTYLE", std::string("宋体0.8")), 1);
    AddSystemLayers();
    CreateTextStyles();
    // Adding the system layers a second time must not duplicate any: the count below stays 17.
    AddSystemLayers();

    std::vector<std::string> made;
    for (const LayerFlags& flags : layers())
        made.push_back(flags.name);
    EXPECT_EQ(made.size(), 17u) << "0 and the sixteen systems, each once";
    cad::ObjectPtr<cad::LayerTableRecord> tray(testsupport::layerId("00-桥架管路"), cad::OpenMode::ForRead);
    ASSERT_TRUE(tray);
    // A layer the set-up made gets colour 1, while the existing cabling layer keeps its own colour
    // 3.
    EXPECT_EQ(tray->colorIndex(), 1);
    cad::ObjectPtr<cad::LayerTableRecord> cabling(testsupport::layerId("01-综合布线系统"),
                                                  cad::OpenMode::ForRead);
    EXPECT_EQ(cabling->colorIndex(), 3);

    std::string current;
    ASSERT_EQ(CSysVar::Get("TEXTSTYLE", current), 1);
    EXPECT_EQ(current, "宋体0.8");
    cad::ObjectPtr<cad::TextStyleTable> styles(db.textStyleTableId(), cad::OpenMode::ForRead);
    // Each style created, with its font file, width factor and a text height of 2.5.
    const struct {
        const char* name;
        const char* font;
        double widthFactor;
    } expected[] = {
        {"宋体1.0", "宋体", 1.0}, {"KQ仿宋0.8", "SIMFANG.TTF", 0.8}, {"KQ仿宋0.6", "SIMFANG.TTF", 0.6}};
    for (const auto& style : expected) {
        cad::ObjectId id;
        ASSERT_EQ(styles->getAt(style.name, id), cad::Status::Ok) << style.name;
        cad::ObjectPtr<cad::TextStyleTableRecord> record(id, cad::OpenMode::ForRead);
        EXPECT_EQ(record->fileName(), style.font);
        EXPECT_DOUBLE_EQ(record->xScale(), style.widthFactor);
        EXPECT_DOUBLE_EQ(record->textSize(), 2.5);
    }
}

// A counting record holding only its block name (BBNAME) and the name it is counted under
// (BLNAME).
EntCount countBlock(const std::string& name, const std::string& counted) {
    EntCount record;
    record.BBNAME = name;
    record.BLNAME = counted;
    return record;
}

// Each record in memory as "BBNAME=BLNAME", in the order held.
std::vector<std::string> countNames() {
    std::vector<std::string> names;
    for (const EntCount& record : DbBase::instance()->countBlocks.records)
        names.push_back(record.BBNAME + "=" + record.BLNAME);
    return names;
}

TEST_F(DrawingSetup, ADrawingWithoutCountingBlocksGetsThoseInMemoryFollowedByTheProjectsUnsorted) {
    newDrawingWith({});
    EntCountarr& countBlocks = DbBase::instance()->countBlocks;
    countBlocks.records = {countBlock("301-喇叭", "项目"), countBlock("101-插座", "项目")};
    countBlocks.class2db();
    // The project's records are written first, then the records in memory are replaced by two
    // others.
    ASSERT_TRUE(countBlocks.Writedb());
    countBlocks.records = {countBlock("501-灯", "内存"), countBlock("301-喇叭", "内存")};
    SyncCountTable();
    // The drawing had none, so it gets the two records in memory in their own, unsorted order.
    // After them comes the project's 101. The project's 301 is dropped because the memory record
    // of that name came first.
    EXPECT_EQ(countNames(), (std::vector<std::string>{"501-灯=内存", "301-喇叭=内存", "101-插座=项目"}));
    std::string stored;
    ASSERT_TRUE(modereadstr(kCountBlockString, stored));
    // What is stored in the drawing is exactly the serialization of the records now in memory.
    EXPECT_EQ(stored, countBlocks.class2str());

    // A drawing that has its own replaces the records in memory and is not written.
    newDrawingWith({});
    // The drawing's own string holds two records for the same block 205.
    ASSERT_TRUE(modewritestr(kCountBlockString, "205-摄像机;枪机;台;;;;|205-摄像机;又一;台;;;;|"));
    SyncCountTable();
    // Only the first record of block 205 reaches memory, and the drawing's string stays as
    // written.
    EXPECT_EQ(countNames(), std::vector<std::string>{"205-摄像机=枪机"});
    ASSERT_TRUE(modereadstr(kCountBlockString, stored));
    EXPECT_EQ(stored, "205-摄像机;枪机;台;;;;|205-摄像机;又一;台;;;;|");
}

} // namespace
