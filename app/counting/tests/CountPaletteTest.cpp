// The counting palette: "countbase" of the project database seeded with the built-in wiring
// wiring types when it is empty and left alone otherwise, the two other tables made; names with a
// quote read back; the tree of systems, wiring types and their names with its item data; a choice
// in the tree makes its whole wiring type the selection and starts kqfcdraw or kqfcf by the mode;
// the buttons' commands; ShowCTool's palette set with the dialog filling its palette; kqfcdraw
// drawing a counting line of the chosen wiring type.

#include "BlocksFixture.h"

#include "app/core/VossikResources.h"
#include "app/counting/CountPalette.h"
#include "app/counting/CountPaletteData.h"

#include "config/CKQPath.h"
#include "config/DbBase.h"
#include "config/KQdbDef.h"
#include "entities/lines/counting/FCountLine.h"
#include "services/CIniFileEx.h"
#include "services/KQSQL.h"
#include "services/SqliteDatabase.h"

#include "cad/BlockTable.h"
#include "cad/ObjectPtr.h"
#include "hostapp/session/CommandStack.h"
#include "hostapp/session/HostLoop.h"
#include "os/Resources.h"
#include "shared/CommandLine.h"
#include "ui/dialog/ScriptedUser.h"
#include "ui/frame/PaletteActions.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

namespace {

using testsupport::BlocksHost;

// The three tables the palette data makes; dropTables walks this list, so a table added here is
// also dropped before each test that rebuilds the data.
constexpr const char* kTables[] = {"countbase", "LINECFGBASE", "PIPCFGBASE"};

// The name is appended to CKQPath::PathPrj() as it stands, so that path must end with a separator;
// the case test below renames this file and back.
std::string databaseFile() {
    return CKQPath::PathPrj() + "KORVA.db";
}

// Drops the palette's tables, so the next palette data finds none.
void dropTables() {
    for (const char* table : kTables)
        KQSQL::delTabledata(databaseFile(), table);
}

// Every row of the table as strings, columns in table order; an empty table gives an empty vector.
std::vector<std::vector<std::string>> rowsOf(const std::string& table) {
    std::vector<std::vector<std::string>> rows;
    // The table name goes straight into the SQL text; only the constant names used by these tests
    // are passed.
    KQSQL::GData result(databaseFile(), "SELECT * FROM " + table);
    // The row counter and Next() advance together, so each row is read before the cursor moves on,
    // starting from the first.
    for (int row = 0; row < result.GetRowCount(); ++row, result.Next()) {
        rows.emplace_back();
        for (int col = 0; col < result.GetColCount(); ++col)
            rows.back().push_back(result.GetCollect(col));
    }
    return rows;
}

cad::StringArray columnsOf(const std::string& table) {
    KQSQL::GData result(databaseFile(), "SELECT * FROM pragma_table_info('" + table + "')");
    cad::StringArray names;
    for (int row = 0; row < result.GetRowCount(); ++row, result.Next())
        names.push_back(result.GetCollect("name"));
    return names;
}

// Writes the rows as another program would: its own table, values bound.
void writeSpecRows(const std::vector<CountSpecRow>& rows) {
    // Writes through SqliteDatabase rather than KQSQL and makes countbase itself, so it must
    // follow dropTables or the CREATE TABLE fails on the existing table.
    trelmo::SqliteDatabase db;
    ASSERT_EQ(db.open(databaseFile()), 0);
    // A failed ASSERT here only returns from this helper; the calling test goes on with whatever
    // the database holds.
    ASSERT_EQ(db.execute("CREATE TABLE countbase (syid text, name text, gname text, NUMS text)"), 0);
    std::vector<std::vector<std::string>> values;
    for (const CountSpecRow& row : rows)
        values.push_back({row.syid, row.name, row.gname, row.NUMS});
    // Values are bound to the placeholders, so a quote in a name reaches the table unchanged, as
    // the quote test needs.
    ASSERT_EQ(db.executeRows("INSERT INTO countbase VALUES (?, ?, ?, ?)", values), 0);
}

// Gives the first system with that abbreviation, or nullptr; the pointer lies inside
// data.systems() and is valid only while data lives.
const CountSystemItem* systemOf(const CountPaletteData& data, const std::string& abbreviation) {
    for (const CountSystemItem& system : data.systems())
        if (system.abbreviation == abbreviation)
            return &system;
    return nullptr;
}

class CountPalette : public BlocksHost {
protected:
    void SetUp() override {
        BlocksHost::SetUp();
        // The selection and the sent log outlive a test, so both are reset here, and each test
        // sees only its own choice and commands.
        CountPaletteSelection::current() = {};
        cad::CommandStack::instance().clearSentLog();
    }

    // The process's palette data, built the first time from a database without the palette's
    // tables, so every palette of the test program shows the built-in wiring types.
    static const CountPaletteData& seededData() {
        // A function-local static set through the comma operator, so dropTables runs once in the
        // process, just before the first call to instance(); the cast only marks the flag as used.
        static const bool dropped = (dropTables(), true);
        (void)dropped;
        return CountPaletteData::instance();
    }
    // Asks for the seeded data before ShowCTool, so the palette it builds reads the built-in
    // wiring types.
    static void showPalette() {
        seededData();
        ShowCTool();
    }
    // The first visible KQCountTool among all palette sets, or nullptr; tree() uses the result
    // without a check, so it needs a shown palette.
    static const KQCountTool* shownSet() {
        for (const ui::PaletteSet* set : ui::paletteSets())
            if (const auto* tool = dynamic_cast<const KQCountTool*>(set); tool && tool->isVisible())
                return tool;
        return nullptr;
    }
    static const ui::TreeControl& tree() { return shownSet()->palette().dialog().tree(); }
    // The result of performPaletteAction is negated, so act is true when that call returns zero;
    // the hidden-button test expects false.
    static bool act(const std::string& control, const std::string& action, const std::string& value = {}) {
        return !ui::performPaletteAction(ui::dialogAction(control, action, value));
    }
    // The text of every string sent since the last clearSentLog, in the order sent.
    static std::vector<std::string> sentTexts() {
        std::vector<std::string> texts;
        for (const cad::SentString& sent : cad::CommandStack::instance().sentLog())
            texts.push_back(sent.text);
        return texts;
    }
    // Reads key drawmode of section kqcountline from the installation's settings file, giving an
    // empty string when it is missing; the draw button stores "0" there.
    static std::string drawMode() {
        return CIniFileEx::ReadKey("kqcountline", "drawmode", "", testsupport::installation().settingsFile());
    }
};

// A wiring type text and its rows.
struct SpecCase {
    const char* text;
    std::vector<CountSpecRow> rows;
};

class WiringSpecText : public ::testing::TestWithParam<SpecCase> {};

TEST_P(WiringSpecText, GivesARowPerItem) {
    EXPECT_EQ(ParseWiringSpec(GetParam().text), GetParam().rows);
}

// The texts are a system, a wiring type name and items, each item a count, '*', a wiring name and
// '#'; the first case gives three rows, each carrying PDS and the type name. The second case shows
// that a last item without '#' still counts, while a type with no items, and an empty text, give
// no rows.
INSTANTIATE_TEST_SUITE_P(Texts, WiringSpecText,
                         ::testing::Values(SpecCase{"PDS;7UTP2管1;7*UTP#2*KBG20#1*KBG25#",
                                                    {{"PDS", "7UTP2管1", "UTP", "7"},
                                                     {"PDS", "7UTP2管1", "KBG20", "2"},
                                                     {"PDS", "7UTP2管1", "KBG25", "1"}}},
                                           SpecCase{"PDS;1管20;1*KBG20", {{"PDS", "1管20", "KBG20", "1"}}},
                                           SpecCase{"PDS;4UTP", {}}, SpecCase{"", {}}));

TEST_F(CountPalette, AnEmptyCountbaseIsSeededWithTheBuiltInWiringTypesAndTheOtherTablesMade) {
    // The tables are dropped first, so the local data built next finds no countbase and seeds it.
    dropTables();
    const CountPaletteData data;
    EXPECT_EQ(rowsOf("countbase").size(), 54u) << "one row per item of the 32 wiring types";
    std::map<std::string, std::map<std::string, std::string>> specs;
    for (const std::vector<std::string>& row : rowsOf("countbase")) {
        EXPECT_EQ(row[0], "PDS");
        // Rows are keyed by wiring type name, then wiring name, so specs.size() counts the
        // distinct wiring types among the 54 rows.
        specs[row[1]][row[2]] = row[3];
    }
    EXPECT_EQ(specs.size(), 32u);
    using Items = std::map<std::string, std::string>;
    // Six of the 32 types; the two 4UTP2管 types hold the same items, so only the name tells them
    // apart.
    const std::map<std::string, Items> expected{
        {"5UTP2管1", {{"UTP", "5"}, {"KBG20", "1"}, {"KBG25", "1"}}},
        {"4UTP", {{"UTP5", "4"}}},
        {"4UTP2管1", {{"UTP", "4"}, {"KBG20", "2"}}},
        {"4UTP2管2", {{"UTP", "4"}, {"KBG20", "2"}}},
        {"8UTP3管2", {{"UTP", "8"}, {"KBG25", "3"}}},
        {"4管25", {{"KBG25", "4"}}},
    };
    for (const auto& [name, items] : expected)
        EXPECT_EQ(specs[name], items) << name;

    // LINECFGBASE has NAME and R, then one column per system layer, named after its LSYJC, in
    // record order; 18 columns leave 16 system layers.
    cad::StringArray lineColumns{"NAME", "R"};
    for (const Blayerdata& system : DbBase::instance()->systemLayers.records)
        lineColumns.push_back(system.LSYJC);
    EXPECT_EQ(lineColumns.size(), 18u);
    EXPECT_EQ(columnsOf("LINECFGBASE"), lineColumns);
    EXPECT_TRUE(rowsOf("LINECFGBASE").empty());
    // The comparison follows row order, so the seven pairs must come back in the order they are
    // written.
    EXPECT_EQ(rowsOf("PIPCFGBASE"), (std::vector<std::vector<std::string>>{{"KBG", "KBG16"},
                                                                           {"KBG", "KBG20"},
                                                                           {"DG", "KBG25"},
                                                                           {"DG", "KBG20"},
                                                                           {"PVC", "PVC16"},
                                                                           {"PVC", "PVC20"},
                                                                           {"PVC", "PVC25"}}));

    const CountSystemItem* cabling = systemOf(data, "PDS");
    ASSERT_NE(cabling, nullptr);
    EXPECT_EQ(cabling->name, "综合布线系统");
    EXPECT_EQ(cabling->specs.size(), 32u);
    const CountSystemItem* outdoor = systemOf(data, "CPS");
    // Systems come from the system layers, not from countbase, so CPS is listed with no wiring
    // types.
    ASSERT_NE(outdoor, nullptr) << "a system without wiring types is kept";
    EXPECT_TRUE(outdoor->specs.empty());
    EXPECT_EQ(data.systems().size(), DbBase::instance()->systemLayers.records.size());
}

TEST_F(CountPalette, ACountbaseWithRowsIsLeftAsItIs) {
    dropTables();
    // countbase already holds a row, so the data reads it and adds none of the built-in types.
    writeSpecRows({{"CATV", "2TV", "SYWV75", "2"}});
    const CountPaletteData data;
    EXPECT_EQ(rowsOf("countbase"), (std::vector<std::vector<std::string>>{{"CATV", "2TV", "SYWV75", "2"}}));
    const CountSystemItem* television = systemOf(data, "CATV");
    ASSERT_NE(television, nullptr);
    ASSERT_EQ(television->specs.size(), 1u);
    EXPECT_EQ(television->specs[0].name, "2TV");
    EXPECT_EQ(television->specs[0].gnames, cad::StringArray{"SYWV75"});
    // PDS is still a system, since systems come from the layers, but it now has no wiring types.
    EXPECT_TRUE(systemOf(data, "PDS")->specs.empty());
}

TEST_F(CountPalette, NamesWithAQuoteAreReadBack) {
    dropTables();
    writeSpecRows({{"PDS", "4'UTP", "UTP'6", "4"}, {"PDS", "4'UTP", "KBG20", "1"}});
    const CountPaletteData data;
    const CountSystemItem* cabling = systemOf(data, "PDS");
    ASSERT_NE(cabling, nullptr);
    ASSERT_EQ(cabling->specs.size(), 1u);
    EXPECT_EQ(cabling->specs[0].name, "4'UTP");
    // The wiring names come back as KBG20 then UTP'6, not in the order written; in every case here
    // they are in ascending order.
    EXPECT_EQ(cabling->specs[0].gnames, (cad::StringArray{"KBG20", "UTP'6"}));
}

TEST_F(CountPalette, TheDatabaseIsFoundWhateverTheCaseOfItsName) {
    dropTables();
    const std::filesystem::path upper = databaseFile();
    const std::filesystem::path lower = upper.parent_path() / "korva.db";
    // The lower-case file is made before writeSpecRows, which opens the upper-case path, so that
    // open must also reach the renamed file without creating a new one, or the last check fails.
    std::filesystem::rename(upper, lower);
    writeSpecRows({{"CATV", "2TV", "SYWV75", "2"}});
    const CountPaletteData data;
    EXPECT_EQ(systemOf(data, "CATV")->specs.size(), 1u);
    EXPECT_TRUE(std::filesystem::exists(lower));
    EXPECT_FALSE(std::filesystem::exists(upper)) << "no second database is made";
    // Restores the name that databaseFile() spells, for the tests that follow.
    std::filesystem::rename(lower, upper);
}

TEST_F(CountPalette, ShowCToolShowsTheSetDockedAtTheRightWithTheDialogFillingItsPalette) {
    showPalette();
    testsupport::expectResourcesBalanced();
    const KQCountTool* set = shownSet();
    ASSERT_NE(set, nullptr);
    EXPECT_EQ(set->name(), "统计工具");
    EXPECT_EQ(set->dockSide(), ui::DockSide::Right);
    ASSERT_EQ(set->paletteCount(), 1);
    const KQCountTree& palette = set->palette();
    EXPECT_EQ(set->activePalette(), &palette);
    EXPECT_EQ(palette.name(), "格式刷工具");
    // The dialog's window rectangle equals the palette's, which is what filling it means here.
    EXPECT_EQ(palette.dialog().windowRect(), palette.windowRect());
    const ui::Rect area = palette.clientRect();
    // The tree's rectangle, turned into dialog client coordinates, starts at the band height and
    // reaches the right and bottom of the palette's client area.
    EXPECT_EQ(palette.dialog().screenToClient(tree().windowRect()),
              (ui::Rect{0, KQCDLGTITLE::kBandHeight, area.right, area.bottom}))
        << "the tree lies below the band of radios and buttons";

    // shownSet gives a const pointer, hence the cast; once the set is hidden, only ShowCTool can
    // make shownSet find it again, and the pointer check shows it is the same object.
    const_cast<KQCountTool*>(set)->showWindow(false);
    ShowCTool();
    EXPECT_EQ(shownSet(), set) << "made once, shown again";
    // Unloading takes the set out of ui::paletteSets() altogether, not just out of sight.
    unloadVossik();
    EXPECT_TRUE(
        std::none_of(ui::paletteSets().begin(), ui::paletteSets().end(), [](const ui::PaletteSet* each) {
            return dynamic_cast<const KQCountTool*>(each) != nullptr;
        }));
}

// Item data marks the level and the system index k: 10 + k for a system, 100 + k for a wiring
// type, 1000 + k for a name, so the third system gives 12, 102 and 1002. The levels stay apart
// only while there are fewer than 90 systems, since 10 + 90 reaches 100.
TEST_F(CountPalette, TheTreeHoldsSystemsWiringTypesAndNamesInThreeRangesOfItemData) {
    showPalette();
    const ui::TreeControl& specs = tree();
    const std::vector<CountSystemItem>& systems = seededData().systems();
    std::size_t k = 0;
    for (ui::TreeItem root = specs.rootItem(); root; root = specs.nextSiblingItem(root), ++k) {
        // Stops before systems is indexed past its end, should the tree hold more roots than there
        // are systems.
        ASSERT_LT(k, systems.size());
        EXPECT_EQ(specs.itemText(root), systems[k].name + "(" + systems[k].abbreviation + ")");
        EXPECT_EQ(specs.itemData(root), 10 + k);
        std::size_t specCount = 0;
        for (ui::TreeItem spec = specs.childItem(root); spec;
             spec = specs.nextSiblingItem(spec), ++specCount) {
            EXPECT_EQ(specs.itemData(spec), 100 + k);
            for (ui::TreeItem name = specs.childItem(spec); name; name = specs.nextSiblingItem(name))
                EXPECT_EQ(specs.itemData(name), 1000 + k);
        }
        EXPECT_EQ(specCount, systems[k].specs.size()) << systems[k].name;
    }
    EXPECT_EQ(k, systems.size());
    // The roots follow the order of systems(), whose first entry is CPS.
    EXPECT_EQ(specs.itemText(specs.rootItem()), "室外管路系统(CPS)");
    EXPECT_FALSE(specs.itemHasChildren(specs.rootItem())) << "a system without wiring types";
}

TEST_F(CountPalette, ACableItemSelectsItsWholeWiringTypeAndStartsTheModesCommand) {
    // Stores mode 1, the brush mode, which the palette reads when it is made.
    KQdbDef::ini_SETString("1", "drawmode", "kqcountline");
    showPalette();
    // Control 219 is the tree; selecting by text takes the first item with that text in display
    // order.
    ASSERT_TRUE(act("219", "select", "综合布线系统(PDS)"));
    EXPECT_TRUE(sentTexts().empty()) << "a system starts nothing";
    EXPECT_TRUE(CountPaletteSelection::current().systemAbbreviation.empty());

    // The first "KBG25" in display order lies under "1UTP1管2", the wiring types read in the
    // order SQLite groups them.
    ASSERT_TRUE(act("219", "select", "KBG25"));
    // A reference to the shared selection, so the checks after the second choice see its new
    // values.
    const CountPaletteSelection& selection = CountPaletteSelection::current();
    EXPECT_EQ(selection.specName, "1UTP1管2");
    EXPECT_EQ(selection.systemAbbreviation, "PDS");
    // Choosing a name item takes every name under its wiring type, in ascending order.
    EXPECT_EQ(selection.gnames, (cad::StringArray{"KBG25", "UTP"})) << "the item's siblings too";
    EXPECT_EQ(sentTexts(), (std::vector<std::string>{"\x1b\x1b", "kqfcf\n"})) << "brush mode";

    cad::CommandStack::instance().clearSentLog();
    // The draw button sets the dialog to mode 0 and writes "0" to the settings at once.
    ASSERT_TRUE(act(std::to_string(KQCDLGTITLE::kDraw), "click"));
    EXPECT_EQ(drawMode(), "0");
    // Choosing a wiring type item itself selects the same way, and in draw mode sends kqfcdraw
    // instead of kqfcf.
    ASSERT_TRUE(act("219", "select", "5UTP2管1"));
    EXPECT_EQ(selection.specName, "5UTP2管1");
    EXPECT_EQ(selection.gnames, (cad::StringArray{"KBG20", "KBG25", "UTP"}));
    EXPECT_EQ(sentTexts(), (std::vector<std::string>{"\x1b\x1b", "kqfcdraw\n"})) << "draw mode";
}

TEST_F(CountPalette, TheModeIsStoredAndTheNextPaletteStartsInIt) {
    KQdbDef::ini_SETString("1", "drawmode", "kqcountline");
    seededData();
    // The set is made here with Create rather than through ShowCTool, so the dialog template is
    // provided under its id for as long as resources lives.
    const os::ResourceScope resources(
        VossikResourcesWith(KQCDLGTITLE::kTemplateId, &countPaletteDialogTemplate));
    {
        // The inner block destroys this set before the next is made, so the next can take its mode
        // only from the stored setting.
        KQCountTool set;
        ASSERT_TRUE(set.Create());
        set.showWindow(true);
        EXPECT_EQ(set.palette().dialog().mode(), 1);
        EXPECT_TRUE(set.palette().dialog().isDlgButtonChecked(KQCDLGTITLE::kBrush));
        // The set has been shown first, so the click reaches its dialog.
        ASSERT_TRUE(act(std::to_string(KQCDLGTITLE::kDraw), "click"));
        EXPECT_EQ(set.palette().dialog().mode(), 0);
        EXPECT_EQ(drawMode(), "0");
    }
    KQCountTool next;
    ASSERT_TRUE(next.Create());
    // The next set is never shown; Create alone reads the stored mode and checks the matching
    // radio.
    EXPECT_EQ(next.palette().dialog().mode(), 0);
    EXPECT_TRUE(next.palette().dialog().isDlgButtonChecked(KQCDLGTITLE::kDraw));
    EXPECT_FALSE(next.palette().dialog().isDlgButtonChecked(KQCDLGTITLE::kBrush));
}

// A button of the band and the command it sends; none for those that do nothing.
struct ButtonCase {
    int id;
    // An empty text means the button sends nothing, and the test only checks its first character.
    const char* command;
};

class PaletteButton : public CountPalette, public ::testing::WithParamInterface<ButtonCase> {};

TEST_P(PaletteButton, SendsItsCommandAfterTwoEscapes) {
    showPalette();
    ASSERT_TRUE(act(std::to_string(GetParam().id), "click"));
    if (*GetParam().command)
        EXPECT_EQ(sentTexts(),
                  (std::vector<std::string>{"\x1b\x1b", std::string(GetParam().command) + "\n"}));
    else
        EXPECT_TRUE(sentTexts().empty());
}

// Each case is named after its button id; kDrawTrays sends nothing.
INSTANTIATE_TEST_SUITE_P(Buttons, PaletteButton,
                         ::testing::Values(ButtonCase{KQCDLGTITLE::kLineBrush, "kqfcline"},
                                           ButtonCase{KQCDLGTITLE::kReport, "kqfcout"},
                                           ButtonCase{KQCDLGTITLE::kTrayReport, "kqfqout"},
                                           ButtonCase{KQCDLGTITLE::kDrawTrays, ""}),
                         [](const auto& info) { return std::to_string(info.param.id); });

TEST_F(CountPalette, TheHiddenImportAndExportButtonsTakeNoClick) {
    showPalette();
    // Clicks on hidden buttons are refused, so act gives false and nothing is sent.
    EXPECT_FALSE(act(std::to_string(KQCDLGTITLE::kImport), "click"));
    EXPECT_FALSE(act(std::to_string(KQCDLGTITLE::kExport), "click"));
    EXPECT_TRUE(sentTexts().empty());
}

TEST_F(CountPalette, KqfcdrawDrawsACountingLineOfTheChosenWiringTypeAndNothingBefore) {
    seededData();
    cad::HostLoop loop;
    EXPECT_EQ(testsupport::runScript(loop, "kqfcdraw\n"), "");
    // With no wiring type chosen, kqfcdraw never asks for a first point.
    EXPECT_EQ(shared::CommandLine::instance().transcript().find("第一点"), std::string::npos)
        << "nothing is chosen yet";
    testsupport::expectResourcesBalanced();
    // The script shows the palette, clicks control 206, chooses 5UTP2管1, then gives two points and
    // an empty line; drawmode is "0" afterwards.
    EXPECT_EQ(
        testsupport::runScript(loop, "ShowCTool\n@dlg 206 click\n@dlg 219 select 5UTP2管1\n0,0\n5000,0\n\n"),
        "");
    testsupport::expectResourcesBalanced();
    cad::ObjectPtr<cad::BlockTableRecord> space(drawing().modelSpaceId(), cad::OpenMode::ForRead);
    const std::vector<cad::ObjectId> drawn = space->entityIds();
    // Model space must hold exactly one entity, the counting line, so nothing was drawn by the
    // first kqfcdraw.
    ASSERT_EQ(drawn.size(), 1u);
    cad::ObjectPtr<FCountLine> line(drawn.front(), cad::OpenMode::ForRead);
    ASSERT_TRUE(line);
    EXPECT_EQ(line->numVerts(), 2u);
    EXPECT_EQ(line->data().system, "PDS");
    ASSERT_FALSE(line->data().records.empty());
    // The first record holds the wiring type's names in ascending order, as in the palette's
    // selection.
    EXPECT_EQ(line->data().records[0].values, (cad::StringArray{"KBG20", "KBG25", "UTP"}));
    EXPECT_EQ(drawMode(), "0");
}

} // namespace
