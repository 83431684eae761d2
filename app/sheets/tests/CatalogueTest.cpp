// KQTKML: the catalogue's layout from the template's attribute definitions, its table ordered by
// sheet number and numbered per page or across pages, and its pages drawn side by side.

#include "SheetsFixture.h"

#include "app/sheets/TKCatalogue.h"
#include "app/sheets/TKFrameData.h"

#include "toolkit/CKQBlk.h"
#include "toolkit/CKQBlkAtt.h"
#include "toolkit/CXData.h"

#include "cad/entities/AttributeDefinition.h"
#include "cad/entities/Line.h"
#include "os/Clock.h"
#include "os/Files.h"
#include "shared/CommandLine.h"
#include "shared/HostSettings.h"

#include <algorithm>

namespace {

// An attribute definition at height y with only tag, prompt and position set; only "#TH" gets a
// prompt of its own, and every other tag is its own prompt.
CBlkAttData definition(const std::string& tag, double y) {
    CBlkAttData def;
    def.tag = tag;
    def.prompt = tag == "#TH" ? "图号" : tag;
    def.position = {0, y, 0};
    return def;
}

// One "#ID" row per height in the given order, plus a "#TH" column at the first height so that the
// layout has a second column; an empty list puts "#TH" at 0 and leaves no row numbers.
std::vector<CBlkAttData> rowsAt(const std::vector<double>& heights) {
    std::vector<CBlkAttData> defs;
    for (const double y : heights)
        defs.push_back(definition(kRowNumberTag, y));
    defs.push_back(definition("#TH", heights.empty() ? 0 : heights.front()));
    return defs;
}

struct LayoutCase {
    const char* name;
    std::vector<double> heights;
    int rowsPerPage;
    double pitch;
};

class CatalogueLayouts : public ::testing::TestWithParam<LayoutCase> {};

TEST_P(CatalogueLayouts, TakeRowsAndPitchFromTheRowNumbers) {
    const TKCatLayout layout(rowsAt(GetParam().heights));
    EXPECT_EQ(layout.rowsPerPage, GetParam().rowsPerPage);
    EXPECT_DOUBLE_EQ(layout.pitch, GetParam().pitch);
}

// TwoRows: pitch 100 − 92 = 8 and (100 − 92) / 8 + 1 = 2 rows. The eleven unordered heights are
// taken highest first, 100 down to 0, giving pitch 10 and 11 rows. One row, no rows, and two rows
// at 100 (pitch 0) all fall back to 11 rows at pitch 10.
INSTANTIATE_TEST_SUITE_P(
    Templates, CatalogueLayouts,
    ::testing::Values(LayoutCase{"TwoRows", {100, 92}, 2, 8},
                      LayoutCase{
                          "ElevenRowsInAnyOrder", {0, 100, 10, 20, 30, 40, 50, 60, 70, 80, 90}, 11, 10},
                      LayoutCase{"OneRow", {100}, 11, 10}, LayoutCase{"None", {}, 11, 10},
                      LayoutCase{"RowsAtOneHeight", {100, 100, 80}, 11, 10}),
    [](const auto& info) { return std::string(info.param.name); });

// Only "#" tags become columns, with "#ID" first wherever it stands among the definitions; the
// other "#" tags keep their order, "$" tags become variables, and a tag with neither prefix is
// dropped.
TEST(CatalogueColumns, AreTheRowNumberThenTheOtherHashTagsAndTheDollarTagsAreVariables) {
    const TKCatLayout layout({definition("$DATE", 0), definition("#TM", 100), definition(kRowNumberTag, 100),
                              definition("#TH", 100), definition("TITLE", 0)});
    std::vector<std::string> columns;
    for (const TKCatColumn& column : layout.columns)
        columns.push_back(column.tag + "=" + column.name);
    // Each column's name is its definition's prompt: "#TH" was given a prompt of its own, and the
    // others repeat their tag.
    EXPECT_EQ(columns, (std::vector<std::string>{"#ID=序号", "#TM=#TM", "#TH=图号"}));
    ASSERT_EQ(layout.variables.size(), 1u);
    EXPECT_EQ(layout.variables[0].tag, "$DATE");
}

struct PageCase {
    int frames;
    bool continuous;
    int pages;
    // The IDs of the 11th, the 12th and the last row.
    std::vector<std::string> ids;
};

class CataloguePages : public ::testing::TestWithParam<PageCase> {};

TEST_P(CataloguePages, NumberTheRowsPerPageOrAcrossPages) {
    const PageCase& c = GetParam();
    // Eleven rows at pitch 10, so each page holds 11 rows.
    TKCatLayout layout(rowsAt({100, 90, 80, 70, 60, 50, 40, 30, 20, 10, 0}));
    // Column 0 is "#ID": mapping "1" numbers the rows across pages, and "0" restarts the numbering
    // on each page.
    layout.columns[0].mapping = c.continuous ? "1" : "0";
    layout.columns[1].mapping = "TH";
    std::vector<TKCatRawRow> raw;
    // The frames are fed in reverse, highest sheet number first, so the table's order can only
    // come from sorting on the number in "TH".
    for (int k = c.frames; k >= 1; --k)
        raw.push_back({{"TH", "PM-" + std::to_string(k)}});
    const std::vector<cad::StringArray> rows = layout.OutputRows(raw);
    EXPECT_EQ(layout.PageCount(rows.size()), c.pages);
    EXPECT_EQ((std::vector<std::string>{rows[10][0], rows[11][0], rows.back()[0]}), c.ids);
    EXPECT_EQ(rows.back()[1], "PM-" + std::to_string(c.frames));
}

// 22 frames numbered across pages: 2 pages, with the 11th and 12th rows numbered 11 and 12 and the
// last 22. Restarting: the 12th row is 1 and the last is 11. 23 frames need a third page, whose
// only row is 1.
INSTANTIATE_TEST_SUITE_P(Numbering, CataloguePages,
                         ::testing::Values(PageCase{22, true, 2, {"11", "12", "22"}},
                                           PageCase{22, false, 2, {"11", "1", "11"}},
                                           PageCase{23, false, 3, {"11", "1", "1"}}));

TEST(CatalogueTable, SortsBySheetNumberAndShowsAMappingNoFrameHasAsItIs) {
    // Two "#ID" rows make two rows per page, so the third sorted frame opens page two and is
    // numbered 1 again.
    TKCatLayout layout(rowsAt({100, 90}));
    layout.columns[1].mapping = "TH";
    // No frame has a "见说明" attribute, so that mapping is shown as it is in every row.
    layout.columns.push_back({"#NOTE", "备注", "见说明"});
    const std::vector<cad::StringArray> rows =
        layout.OutputRows({{{"TH", "PM-02"}}, {{"TH", "PM-10"}}, {{"TH", "PM-01"}}});
    // The sort compares the numbers in the sheet numbers, 1, 2 and 10, so PM-10 comes after PM-02.
    EXPECT_EQ(rows, (std::vector<cad::StringArray>{
                        {"1", "PM-01", "见说明"}, {"2", "PM-02", "见说明"}, {"1", "PM-10", "见说明"}}));
}

// Fixture with a fixed clock and a catalogue template saved as the template file: two "#ID" rows
// 10 apart (two rows per page), one "#TH" column and the three page variables.
class Catalogue : public SheetsTest {
protected:
    void SetUp() override {
        SheetsTest::SetUp();
        // Fixing the clock makes the date the command writes into "$DATE" predictable for the
        // assertion on it.
        os::Clock::fix({.year = 2024, .month = 3, .day = 5});
        cad::Database layout;
        // The line spans x from 0 to 200, which sets the template's width, so the second page
        // lands 200 to the right of the first.
        const std::vector<cad::Entity*> parts{
            new cad::Line({0, 0, 0}, {200, 0, 0}),
            new cad::AttributeDefinition({5, 100, 0}, "", kRowNumberTag, "序号"),
            new cad::AttributeDefinition({5, 90, 0}, "", kRowNumberTag, "序号"),
            new cad::AttributeDefinition({30, 100, 0}, "", "#TH", "图号"),
            new cad::AttributeDefinition({100, 5, 0}, "", "$DATE", "日期"),
            new cad::AttributeDefinition({150, 5, 0}, "", "$PAGE", "页"),
            new cad::AttributeDefinition({180, 5, 0}, "", "$TOTAL", "共")};
        for (cad::Entity* part : parts)
            testsupport::addEntity(layout, part);
        // The command reads the template from this file in the installation's root; the test stops
        // here if the template cannot be saved.
        ASSERT_EQ(layout.saveAs(testsupport::installation().root.file(kCatalogueTemplateFile)),
                  cad::Status::Ok);
    }
    void TearDown() override {
        // The clock is released before the base fixture tears down, so no later test sees the
        // fixed date.
        os::Clock::release();
        SheetsTest::TearDown();
    }

    // The texts of the reference's attributes of the tag that are not empty.
    static std::vector<std::string> texts(cad::ObjectId ref, const std::string& tag) {
        std::vector<CBlkAttData> atts;
        CKQBlkAtt::GetAttText(ref, atts);
        std::vector<std::string> found;
        // Empty texts are skipped so that unused table rows drop out of the comparison.
        for (const CBlkAttData& att : atts)
            if (att.tag == tag && !att.text.empty())
                found.push_back(att.text);
        return found;
    }
};

TEST_F(Catalogue, KQTKMLDrawsTwoPagesSideBySideFromASavedDrawing) {
    placeFrame("KQTK-A31A30", {0, 0, 0}, {{"TH", "DS-009"}});
    placeFrame("KQTK-A31A30", {500, 0, 0}, {{"TH", "DS-007"}});
    // Overwriting this frame's data with an empty floor makes the reader pass it over, so DS-001
    // never reaches the catalogue.
    const cad::ObjectId noFloor = placeFrame("KQTK-A31A30", {1000, 0, 0}, {{"TH", "DS-001"}});
    CXData::SetXData(noFloor, kFrameDataTag, cad::StringArray{"", "KQTK-A3", "0", "A3", "1", "100.00", "1"});
    placeFrame("KQTK-A31A30", {1500, 0, 0}, {{"TH", "DS-008"}});
    const std::string saved = testsupport::installation().root.file("framed.dwg");
    ASSERT_EQ(db().saveAs(saved), cad::Status::Ok);
    // A fresh, empty drawing, so that afterwards model space holds nothing but the catalogue
    // pages.
    newDrawingWith({});

    // The script stands for the user's answers: the saved file is chosen, grid cell 2,2 is set to
    // "TH", the dialog is confirmed, and the last line is the insertion point.
    run("KQTKML", "@dlg 211 click\n@dlg file choose " + saved +
                      "\n@dlg 213 click\n@dlg 2180 edit 2,2 TH\n@dlg 217 click\n@dlg ok click\n10,20\n");
    const cad::ObjectIdArray pages = CKQBlk::GetAllEnt(db().modelSpaceId());
    ASSERT_EQ(pages.size(), 2u);
    EXPECT_EQ(CKQBlk::GetBlockpt(pages[0]), (geom::Point3d{10, 20, 0}));
    EXPECT_EQ(CKQBlk::GetBlockpt(pages[1]), (geom::Point3d{210, 20, 0})) << "the pages touch";
    // Three frames at two rows per page make two pages: DS-007 and DS-008 fill the first page, and
    // DS-009 is numbered 1 on the second.
    EXPECT_EQ(texts(pages[0], kRowNumberTag), (std::vector<std::string>{"1", "2"}));
    EXPECT_EQ(texts(pages[1], kRowNumberTag), (std::vector<std::string>{"1"}));
    EXPECT_EQ(texts(pages[0], "#TH"), (std::vector<std::string>{"DS-007", "DS-008"}));
    EXPECT_EQ(texts(pages[1], "#TH"), (std::vector<std::string>{"DS-009"}));
    // "$PAGE" and "$TOTAL" are filled per page: the second page of two.
    EXPECT_EQ(texts(pages[1], "$PAGE"), (std::vector<std::string>{"2"}));
    EXPECT_EQ(texts(pages[1], "$TOTAL"), (std::vector<std::string>{"2"}));
    EXPECT_EQ(texts(pages[0], "$DATE"), (std::vector<std::string>{"2024年03月05日"}));
}

// The list of drawings shows each by its full path, however the user named it: a file or a folder
// named without its own folder lies in the host's project folder.
TEST_F(Catalogue, ListsTheChosenDrawingsByTheirFullPaths) {
    // The drawings are saved in the host's output folder, which is where names given without a
    // folder are looked up.
    const std::string project = shared::HostSettings::instance().outputFolder();
    ASSERT_TRUE(os::createFolder(project + "/dwgs"));
    ASSERT_EQ(db().saveAs(project + "/framed.dwg"), cad::Status::Ok);
    ASSERT_EQ(db().saveAs(project + "/dwgs/other.dwg"), cad::Status::Ok);
    struct Case {
        const char* name;
        std::string script;
        std::string listed;
    };
    const Case cases[] = {
        {"a file by its name", "@dlg 211 click\n@dlg file choose framed.dwg\n", project + "/framed.dwg"},
        {"a file in a folder", "@dlg 211 click\n@dlg file choose dwgs\\other.dwg\n",
         project + "/dwgs/other.dwg"},
        {"a file by its full path", "@dlg 211 click\n@dlg file choose " + project + "/framed.dwg\n",
         project + "/framed.dwg"},
        {"a folder by its name", "@dlg 212 click\n@dlg file choose dwgs\n", project + "/dwgs/other.dwg"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Clearing the transcript keeps one case's listing from satisfying the next case's search.
        shared::CommandLine::instance().clear();
        run("KQTKML", c.script + "@dlg 214 show\n@dlg cancel click\n");
        // The text that "@dlg 214 show" writes for the tree control, with the expected full path
        // as an item.
        const std::string listing = "214 tree, at 7,25 size 200x150\n  item \"" + c.listed + "\"\n";
        EXPECT_NE(shared::CommandLine::instance().transcript().find(listing), std::string::npos)
            << shared::CommandLine::instance().transcript();
    }
}

} // namespace
