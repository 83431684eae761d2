// KQCRTK: the frame dialog's sheet sizes and block names, the frame block fitted to the sheet, the
// reference tagged with the frame data and filled with the title-block values, and the values kept
// as the next frame's defaults.

#include "SheetsFixture.h"

#include "app/core/EntityTags.h"
#include "app/sheets/TKFrameData.h"

#include "config/DbBase.h"
#include "toolkit/CKQBlk.h"
#include "toolkit/CXData.h"

#include "cad/ObjectPtr.h"
#include "cad/ResBuf.h"
#include "cad/entities/BlockReference.h"
#include "testing/XDataLines.h"

namespace {

using Points = std::vector<geom::Point3d>;

// Dialog answers for a lengthening of 0.5 at scale 50: control 208 takes the scale, 214 turns
// lengthening on, and 211 picks the factor.
constexpr const char* kCustomHalf = "@dlg 208 select 50\n@dlg 214 check 1\n@dlg 211 select 0.5\n";

struct SheetCase {
    const char* frameType;
    const char* paper; // as the list holds it
    double lengthening;
    bool landscape;
    const char* namedPaper;
    double x;
    double y;
};

class SheetSizes : public ::testing::TestWithParam<SheetCase> {};

TEST_P(SheetSizes, FollowThePaperTheLengtheningAndTheOrientation) {
    const SheetCase& c = GetParam();
    // PaperOf reads the paper from the frame-type name, while SheetSizeOf sizes the paper the list
    // holds; the two are checked independently.
    EXPECT_EQ(TKFrameData::PaperOf(c.frameType), c.namedPaper);
    const SheetSize sheet = TKFrameData::SheetSizeOf(c.paper, c.lengthening, c.landscape);
    EXPECT_DOUBLE_EQ(sheet.x, c.x);
    EXPECT_DOUBLE_EQ(sheet.y, c.y);
}

INSTANTIATE_TEST_SUITE_P(Papers, SheetSizes,
                         ::testing::Values(SheetCase{"KQTK-A3", "A3", 0, true, "A3", 420, 297},
                                           SheetCase{"KQTK-A3", "A3", 0.5, true, "A3", 630, 297},
                                           SheetCase{"KQTK-A3", "A3", 0.5, false, "A3", 297, 630},
                                           SheetCase{"KQTK-A4", "A4", 0, true, "A4", 297, 210},
                                           SheetCase{"KQTK-A2", "A2", 0, true, "A2", 594, 420},
                                           SheetCase{"KQTK-A1A3", "A1", 0, true, "A1", 840, 594},
                                           SheetCase{"KQTK-A0", "A0", 1.0, true, "A0", 2376, 840},
                                           SheetCase{"KQTK", "B5", 0, true, "", 297, 210}));

TEST(FrameData, SevenTextsAreTheFrameDataAndAnyOtherCountIsNone) {
    // Six, seven and eight texts are cut from one list, so only the count differs between the
    // cases.
    for (const std::size_t count : {6u, 7u, 8u}) {
        SCOPED_TRACE(count);
        cad::Database db;
        const cad::ObjectId ref = testsupport::addEntity(db, new cad::BlockReference({0, 0, 0}, {}));
        cad::StringArray items{"2F", "KQTK-A3", "0.5", "A3", "0", "50.00", "1", "extra"};
        items.resize(count);
        CXData::SetXData(ref, kFrameDataTag, items);
        TKFrameData data;
        // A marker value that shows whether a failed read left the record alone.
        data.floor = "unchanged";
        const bool missing = data.ReadXData(ref);
        EXPECT_EQ(missing, count != 7);
        EXPECT_EQ(data.floor, count == 7 ? "2F" : "unchanged");
        if (count == 7) {
            // The seventh text "1" sets landscape, and the statistics "0" and the scale "50.00"
            // are read as numbers.
            EXPECT_EQ(data.lengthening, "0.5");
            EXPECT_EQ(data.statistics, 0);
            EXPECT_DOUBLE_EQ(data.scale, 50);
            EXPECT_TRUE(data.landscape);
        }
    }
}

// The stored form of a frame's data: the tags in this order, the data as seven texts (the scale
// with two decimals, the flags as numbers); other items between the texts are passed over.
TEST(FrameData, IsStoredAsSevenTextsAfterTheFrameTags) {
    cad::Database db;
    const cad::ObjectId ref = testsupport::addEntity(db, new cad::BlockReference({0, 0, 0}, {}));
    TKFrameData data;
    data.floor = "B1-2";
    data.frameType = "KQTK-A2";
    data.lengthening = "0.25";
    data.paper = "A2";
    data.statistics = 1;
    data.scale = 123.456;
    data.landscape = false;
    data.WriteXData(ref);
    // The flags are stored as "1" and "0", the scale 123.456 becomes "123.46", and the lengthening
    // stays as its text "0.25".
    EXPECT_EQ(testsupport::xDataLines(ref),
              (std::vector<std::string>{
                  "1001 KQXCOUNT", "1000 1", "1001 KQTKSHOW", "1000 1", "1001 KQTKFLOOR", "1000 B1-2",
                  "1001 KQXTYPE", "1000 100", "1001 KQT_TKDATA", "1000 B1-2", "1000 KQTK-A2", "1000 0.25",
                  "1000 A2", "1000 1", "1000 123.46", "1000 0", "1001 KQTKPLOT", "1000 1"}));

    // A chain with a real and a short between the texts; the reader skips those items and still
    // finds seven texts: 3F, KQTK-A1, x, A1, 2x, 1e2 and 2.
    const cad::ResBufPtr mixed(cad::buildRbChain({{1001, std::string(kFrameDataTag)},
                                                  {1000, std::string("3F")},
                                                  {1040, 1.5},
                                                  {1000, std::string("KQTK-A1")},
                                                  {1000, std::string("x")},
                                                  {1000, std::string("A1")},
                                                  {1070, short{4}},
                                                  {1000, std::string("2x")},
                                                  {1000, std::string("1e2")},
                                                  {1000, std::string("2")}}));
    {
        // The reference is open for write only inside this block, so it is closed again before
        // ReadXData reads it.
        cad::ObjectPtr<cad::DbObject> object(ref, cad::OpenMode::ForWrite);
        ASSERT_EQ(object->setXData(mixed.get()), cad::Status::Ok);
    }
    TKFrameData read;
    EXPECT_FALSE(read.ReadXData(ref));
    EXPECT_EQ(read.floor, "3F");
    EXPECT_EQ(read.frameType, "KQTK-A1");
    EXPECT_EQ(read.lengthening, "x");
    EXPECT_EQ(read.paper, "A1");
    // "2x" gives statistics 2 from its leading digits, "1e2" gives scale 100, and "2" is read as
    // landscape.
    EXPECT_EQ(read.statistics, 2);
    EXPECT_DOUBLE_EQ(read.scale, 100);
    EXPECT_TRUE(read.landscape);
}

TEST_F(SheetsTest, AnA3FrameWithoutSavedDefaultsIsFramedAtScale300AndTagged) {
    // Without saved defaults the dialog offers A3 at scale 300, and the script only types the
    // sheet number and the insertion point.
    run("KQCRTK", frameScript("@dlg 2150 edit 1,2 DS-1\n", "1000,500"));
    const std::vector<cad::ObjectId> placed = frames();
    ASSERT_EQ(placed.size(), 1u);
    const cad::ObjectId frame = placed[0];
    // "KQTK-A3", "1" for landscape, "A3" and lengthening "0", joined.
    EXPECT_EQ(CKQBlk::GetBlkRefName(frame), "KQTK-A31A30");
    EXPECT_EQ(frameData(frame), (cad::StringArray{"#F", "KQTK-A3", "0", "A3", "1", "300.00", "1"}));
    EXPECT_EQ(GetEntType(frame), "100");
    EXPECT_TRUE(IsCountFrame(frame));
    EXPECT_TRUE(IsTKShow(frame));
    EXPECT_EQ(CXData::GetXData(frame, kFrameFloorTag), "#F");
    EXPECT_EQ(CXData::GetXData(frame, kFramePlotTag), "1");
    const std::map<std::string, std::string> texts = attributes(frame);
    EXPECT_EQ(texts.at("TH"), "DS-1");
    EXPECT_EQ(texts.at("BL"), "1:300");
    EXPECT_EQ(texts.at("TZINFO"), "A3=420,297 1/300.00");
    {
        const cad::ObjectPtr<cad::BlockReference> ref(frame, cad::OpenMode::ForRead);
        ASSERT_TRUE(ref);
        EXPECT_EQ(ref->position(), (geom::Point3d{1000, 500, 0}));
        // The block is drawn in paper millimetres, so the reference is scaled by the denominator
        // to draw at 1:300.
        EXPECT_DOUBLE_EQ(ref->scaleFactors().x, 300);
    }
    // An unlengthened A3 keeps the template's 420 × 297 outer border.
    EXPECT_EQ(border("KQTK-A31A30", "W"), (Points{{0, 0, 0}, {0, 297, 0}, {420, 297, 0}, {420, 0, 0}}));

    // The frame type, the scale and the typed title-block values are kept as defaults; "BL" and
    // "TZINFO" are derived from the scale and the sheet, so they are not kept.
    DbBase& store = *DbBase::instance();
    EXPECT_EQ(store.frameAttributes.frameText, "KQTK-A3");
    EXPECT_EQ(store.frameAttributes.scaleText, "300");
    EXPECT_EQ(store.GetTkAttVal("TH"), "DS-1");
    EXPECT_EQ(store.GetTkAttVal("BL"), "") << "the scale is never a default";
    EXPECT_EQ(store.GetTkAttVal("TZINFO"), "") << "nor is the sheet";

    // The next frame starts from what the first one kept.
    run("KQCRTK", frameScript("", "2000,500"));
    ASSERT_EQ(frames().size(), 2u);
    EXPECT_EQ(CKQBlk::GetBlkRefName(frames()[1]), "KQTK-A31A30");
    EXPECT_EQ(attributes(frames()[1]).at("TH"), "DS-1");
    EXPECT_EQ(frameData(frames()[1])[5], "300.00");
}

TEST_F(SheetsTest, ALengthenedSheetGrowsTheBordersToTheLeftAndUpwardAroundTheTitleBlock) {
    run("KQCRTK", frameScript(kCustomHalf, "0,0"));
    ASSERT_EQ(frames().size(), 1u);
    const cad::ObjectId frame = frames()[0];
    const std::string block = "KQTK-A31A30.5";
    EXPECT_EQ(CKQBlk::GetBlkRefName(frame), block);
    EXPECT_EQ(frameData(frame), (cad::StringArray{"#F", "KQTK-A3", "0.5", "A3", "1", "50.00", "1"}));
    EXPECT_EQ(attributes(frame).at("TZINFO"), "A3=630,297 1/50.00");
    EXPECT_EQ(attributes(frame).at("BL"), "1:50");
    // The outer border lacks 630 − 420 = 210, so its left side moves from 0 to −210 while the
    // right side at 420, with the title block, stays.
    EXPECT_EQ(border(block, "W"), (Points{{-210, 0, 0}, {-210, 297, 0}, {420, 297, 0}, {420, 0, 0}}));
    // The inner border moves by the same 210, from 25 to −185; its top at 292 is unchanged because
    // the height is not lengthened.
    EXPECT_EQ(border(block, "N"), (Points{{-185, 5, 0}, {-185, 292, 0}, {415, 292, 0}, {415, 5, 0}}));
    // "W0" lies on the outer border's left side and moves with it to x −210.
    EXPECT_EQ(startOf(block, "W0"), (geom::Point3d{-210, 100, 0}));
    EXPECT_EQ(startOf(block, "N2"), (geom::Point3d{95, 292, 0}));
    // "TUZUP" follows the inner border's top-left corner to (−185, 292).
    EXPECT_EQ(startOf(block, "TUZUP"), (geom::Point3d{-185, 292, 0}));
}

TEST_F(SheetsTest, ATypedLongSideGetsADefinitionOfItsOwnWhenFramesUseTheBuiltOne) {
    run("KQCRTK", frameScript("", "0,0"));
    // The second frame types a long side of 500 in place of a factor; the first frame uses the
    // built "KQTK-A31A30", so a definition of its own, named with "_500", is made.
    run("KQCRTK", frameScript("@dlg 214 check 1\n@dlg 221 text 500\n", "0,1000"));
    ASSERT_EQ(frames().size(), 2u);
    EXPECT_EQ(CKQBlk::GetBlkRefName(frames()[1]), "KQTK-A31A30_500");
    EXPECT_EQ(attributes(frames()[1]).at("TZINFO"), "A3=500,297 1/300.00");
    EXPECT_EQ(border("KQTK-A31A30", "W"), (Points{{0, 0, 0}, {0, 297, 0}, {420, 297, 0}, {420, 0, 0}}))
        << "the first frame keeps its sheet";
    // The new outer border lacks 500 − 420 = 80, so its left side moves to −80.
    EXPECT_EQ(border("KQTK-A31A30_500", "W"),
              (Points{{-80, 0, 0}, {-80, 297, 0}, {420, 297, 0}, {420, 0, 0}}));
}

struct UnfittedCase {
    const char* name;
    Points outer;
    const char* outerCode;
};

class UnfittedBorders : public SheetsTest, public ::testing::WithParamInterface<UnfittedCase> {};

TEST_P(UnfittedBorders, LeaveTheFrameBlockAsDrawn) {
    const UnfittedCase& c = GetParam();
    // The template is rewritten with the case's outer border, so fitting meets a border it has to
    // refuse.
    writeTemplate(c.outer, c.outerCode);
    run("KQCRTK", frameScript(kCustomHalf, "0,0"));
    ASSERT_EQ(frames().size(), 1u);
    const std::string block = "KQTK-A31A30.5";
    EXPECT_EQ(border(block, c.outerCode), c.outer);
    // Nothing is fitted: the inner border stays at 25 and "W0" at x 0, although the block is still
    // named for the 0.5 lengthening.
    EXPECT_EQ(border(block, "N"), (Points{{25, 5, 0}, {25, 292, 0}, {415, 292, 0}, {415, 5, 0}}));
    EXPECT_EQ(startOf(block, "W0"), (geom::Point3d{0, 100, 0}));
    EXPECT_EQ(startOf(block, "TUZUP"), (geom::Point3d{25, 292, 0}));
}

// A border coded "X" is not an outer border, and a closed polyline of five vertices is not one of
// four; either leaves the block as drawn.
INSTANTIATE_TEST_SUITE_P(
    Borders, UnfittedBorders,
    ::testing::Values(
        UnfittedCase{"NoOuterBorder", {{0, 0, 0}, {0, 297, 0}, {420, 297, 0}, {420, 0, 0}}, "X"},
        UnfittedCase{"FiveVertices", {{0, 0, 0}, {0, 297, 0}, {420, 297, 0}, {420, 0, 0}, {0, 0, 0}}, "W"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(SheetsTest, ACancelledDragLeavesNoFrameAndKeepsNoDefaults) {
    // "*cancel*" cancels the drag for the insertion point after the dialog has been confirmed.
    run("KQCRTK", "@dlg 2150 edit 1,2 DS-9\n@dlg ok click\n*cancel*\n");
    EXPECT_TRUE(frames().empty());
    EXPECT_TRUE(CKQBlk::GetAllEnt(db().modelSpaceId()).empty());
    // Defaults are kept only once a frame is placed, so neither the frame type nor the typed sheet
    // number is stored.
    EXPECT_EQ(DbBase::instance()->frameAttributes.frameText, "");
    EXPECT_EQ(DbBase::instance()->GetTkAttVal("TH"), "");
    cad::ObjectId record;
    // The definition was imported before the drag, so it stays in the drawing even though no
    // reference uses it.
    EXPECT_TRUE(CKQBlk::GetRecid("KQTK-A31A30", record)) << "the imported definition stays";
}

TEST_F(SheetsTest, ACancelledDialogBuildsNothing) {
    // Cancelling the dialog itself leaves nothing drawn and the chosen scale unsaved.
    run("KQCRTK", "@dlg 208 select 50\n@dlg cancel click\n");
    EXPECT_TRUE(CKQBlk::GetAllEnt(db().modelSpaceId()).empty());
    EXPECT_EQ(DbBase::instance()->frameAttributes.scaleText, "");
}

} // namespace
