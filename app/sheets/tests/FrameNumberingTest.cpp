// kqtknum: frames ordered along the guide line and numbered in their "TH" attribute, the formats
// kept in the settings and on the frames, the guide line erased whatever the outcome.

#include "SheetsFixture.h"

#include "app/sheets/CTKNumber.h"

#include "entities/trays/facades/FBaseEnt.h"

#include "toolkit/CKQBlk.h"
#include "toolkit/CXData.h"

#include "os/PrivateProfile.h"
#include "shared/CommandLine.h"
#include "testing/TempFolder.h"
#include "testing/XDataLines.h"

namespace {

// Two points and then an empty line, which ends the point input: the guide line runs 3000 units
// along the x axis from the origin, so a frame's place along it is its x.
constexpr const char* kGuideLine = "0,0\n3000,0\n\n";

// One row of the parameterised test: the two formats and the start text, how many frames are
// numbered, the zero-based place of the frame asked for, and the text it must get.
struct NumberCase {
    const char* numberFormat;
    const char* digitFormat;
    const char* start;
    int count;
    int position;
    const char* expected;
};

class SheetNumbers : public SheetsTest, public ::testing::WithParamInterface<NumberCase> {};

// The rows show NUM becoming start plus position and TOTAL becoming the last number, start plus
// count minus one, both padded to the digit format's width. For example, start 11, count 2 and
// position 1 give 12 and 12, so "NUM-TOTAL" gives "12-12". An empty digit format adds no padding.
TEST_P(SheetNumbers, FollowTheFormats) {
    const NumberCase& c = GetParam();
    TKNumSettings settings;
    settings.numberFormat = c.numberFormat;
    settings.digitFormat = c.digitFormat;
    settings.start = c.start;
    EXPECT_EQ(CTKNumber::SheetNumber(settings, c.position, c.count), c.expected);
}

INSTANTIATE_TEST_SUITE_P(Formats, SheetNumbers,
                         ::testing::Values(NumberCase{"PM-NUM", "00", "1", 3, 0, "PM-01"},
                                           NumberCase{"PM-NUM/TOTAL", "00", "1", 3, 1, "PM-02/03"},
                                           NumberCase{"NUM-TOTAL", "00", "11", 2, 1, "12-12"},
                                           NumberCase{"NUM", "0", "1", 1, 0, "1"},
                                           NumberCase{"NUM", "", "5", 1, 0, "5"},
                                           NumberCase{"DS-NUM", "000", "7", 3, 2, "DS-009"}));

// Both far frames sit at x = 0, so they project onto the same point of the line, and only their
// drawing order separates them. The frame at x = 1000 comes last.
TEST_F(SheetsTest, KqtknumNumbersEveryFrameInOrderAlongTheLineAndErasesIt) {
    const cad::ObjectId right = placeFrame("KQTK-A31A30", {1000, 0, 0}, {});
    const cad::ObjectId farAbove = placeFrame("KQTK-A31A30", {0, 2000, 0}, {});
    const cad::ObjectId farBelow = placeFrame("KQTK-A31A30", {0, -2000, 0}, {});
    // The three edits give the number format, the digit format and the start number: "DS-NUM" with
    // "000" from 7 gives DS-007, DS-008 and DS-009.
    run("kqtknum",
        std::string(kGuideLine) +
            "@dlg 2190 edit 1,1 DS-NUM\n@dlg 2190 edit 2,1 000\n@dlg 2190 edit 3,1 7\n@dlg ok click\n");
    EXPECT_EQ(attributes(farAbove).at("TH"), "DS-007") << "equal distances keep the drawing's order";
    EXPECT_EQ(attributes(farBelow).at("TH"), "DS-008");
    EXPECT_EQ(attributes(right).at("TH"), "DS-009");
    // On a frame the number format goes under "TKNUMF" and the digit format under "TKNUM". In the
    // settings section "TKNUM" the keys are "TKNUMF" and "TKNUMFF".
    EXPECT_EQ(CXData::GetXData(right, "TKNUMF"), "DS-NUM");
    EXPECT_EQ(CXData::GetXData(right, "TKNUM"), "000");
    EXPECT_EQ(CKQBlk::GetAllEnt(db().modelSpaceId()).size(), 3u) << "the guide line is erased";
    EXPECT_EQ(FCDataFile::ini_DEFString("", "TKNUMF", "TKNUM"), "DS-NUM");
    EXPECT_EQ(FCDataFile::ini_DEFString("", "TKNUMFF", "TKNUM"), "000");
}

// The dialog opens with the frame's own formats (X-NUM, 0). The edit to Y-NUM is dropped by
// Cancel, but the formats as first shown still reach the settings.
TEST_F(SheetsTest, CancelLeavesTheFramesAndStillStoresTheFormatsShown) {
    const cad::ObjectId frame = placeFrame("KQTK-A31A30", {0, 0, 0}, {{"TH", "old"}});
    CXData::SetXData(frame, "TKNUMF", std::string("X-NUM"));
    CXData::SetXData(frame, "TKNUM", std::string("0"));
    run("kqtknum", std::string(kGuideLine) + "@dlg 2190 edit 1,1 Y-NUM\n@dlg cancel click\n");
    EXPECT_EQ(attributes(frame).at("TH"), "old");
    EXPECT_EQ(FCDataFile::ini_DEFString("", "TKNUMF", "TKNUM"), "X-NUM");
    EXPECT_EQ(FCDataFile::ini_DEFString("", "TKNUMFF", "TKNUM"), "0");
    EXPECT_EQ(CKQBlk::GetAllEnt(db().modelSpaceId()).size(), 1u);
}

// The formats as stored: the settings section's keys in this order, and on each frame two texts
// after its frame tags; a frame's empty format leaves the saved one.
TEST_F(SheetsTest, TheFormatsAreStoredInTheSettingsAndAsTwoTextsOnEachFrame) {
    const std::string file = testsupport::installation().settingsFile();
    // The section is removed so that the check below sees only what this run writes.
    os::deleteProfileSection(file, "TKNUM");
    const cad::ObjectId frame = placeFrame("KQTK-A31A30", {0, 0, 0}, {});
    // The frame's empty number format falls back to the default PM-NUM, while its "000" digit
    // format is kept, so the frame gets PM-001 from start 1.
    CXData::SetXData(frame, "TKNUMF", std::string(""));
    CXData::SetXData(frame, "TKNUM", std::string("000"));
    run("kqtknum", std::string(kGuideLine) + "@dlg ok click\n");
    const std::string settings = testsupport::readBytes(file);
    EXPECT_EQ(settings.substr(settings.find("[TKNUM]")), "[TKNUM]\nTKNUMF=PM-NUM\nTKNUMFF=000\n");
    EXPECT_EQ(attributes(frame).at("TH"), "PM-001");
    const std::vector<std::string> stored = testsupport::xDataLines(frame);
    // The last four extended-data lines are the frame's two name/text pairs, 1001 being the name
    // code and 1000 the text code.
    ASSERT_GE(stored.size(), 4u);
    EXPECT_EQ(std::vector<std::string>(stored.end() - 4, stored.end()),
              (std::vector<std::string>{"1001 TKNUMF", "1000 PM-NUM", "1001 TKNUM", "1000 000"}));
}

TEST_F(SheetsTest, KqtknumWithoutFramesSaysSoVerbatimAndErasesTheLine) {
    // The transcript is cleared so the search below sees only this command's output.
    shared::CommandLine::instance().clear();
    run("kqtknum", kGuideLine);
    // The message is matched with its literal "/n" characters, not with a newline.
    EXPECT_NE(shared::CommandLine::instance().transcript().find("/n你绘制的线的范围内没有图框"),
              std::string::npos);
    EXPECT_TRUE(CKQBlk::GetAllEnt(db().modelSpaceId()).empty());
}

} // namespace
