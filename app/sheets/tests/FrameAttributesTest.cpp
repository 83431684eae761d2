// Frame attribute editing: one double-clicked frame's values, floor and statistics flag, and
// kqtkBat's chosen attributes set on many frames at once.

#include "SheetsFixture.h"

#include "app/sheets/DLGTKAtt.h"
#include "app/sheets/DLGTKBAT.h"
#include "app/sheets/TKFrameData.h"

#include "toolkit/CXData.h"

#include "testing/Input.h"

namespace {

using Texts = std::map<std::string, std::string>;

// A reference is given the constant attribute too.
const Texts kPlaced{
    {"TH", "DS-1"}, {"TM", "一层平面"}, {"BL", "1:100"}, {"TZINFO", "A3=420,297 1/100.00"}, {"LOGO", ""}};

// Fixture that runs the frame attribute editor on a placed frame with scripted answers.
class FrameAttributes : public SheetsTest {
protected:
    // The double-click's editor with the script as the user's answers.
    void edit(cad::ObjectId frame, const std::string& script) {
        testsupport::feed(script);
        EditTKAtt(frame);
        // Each edit must leave the resources it took balanced, whether it is confirmed or
        // cancelled.
        testsupport::expectResourcesBalanced();
    }
};

TEST_F(FrameAttributes, TheEditorRewritesValuesFloorAndFlagAndKeepsTheSheetTexts) {
    const cad::ObjectId frame = placeFrame("KQTK-A31A30", {0, 0, 0}, kPlaced);
    const cad::StringArray before = frameData(frame);
    // The edits are made and then cancelled, so both the attributes and the data record must stay
    // as they were placed.
    edit(frame, "@dlg 2100 edit 1,2 DS-5\n@dlg 258 text 3F\n@dlg cancel click\n");
    EXPECT_EQ(attributes(frame), kPlaced) << "Cancel writes nothing";
    EXPECT_EQ(frameData(frame), before);

    // Control 258 holds the floor and 215 the statistics flag. After OK the record carries floor
    // "3F" and flag "1", "KQTKFLOOR" follows the floor, and "BL" and "TZINFO" keep their texts.
    edit(frame, "@dlg 2100 edit 1,2 DS-5\n@dlg 258 text 3F\n@dlg 215 check 1\n@dlg ok click\n");
    Texts edited = kPlaced;
    edited["TH"] = "DS-5";
    EXPECT_EQ(attributes(frame), edited);
    EXPECT_EQ(frameData(frame), (cad::StringArray{"3F", "KQTK-A3", "0", "A3", "1", "100.00", "1"}));
    EXPECT_EQ(CXData::GetXData(frame, kFrameFloorTag), "3F");
}

TEST_F(FrameAttributes, AFrameWithoutValidDataIsWrittenAnEmptyRecordWithTheFloorAndFlag) {
    const cad::ObjectId frame = placeFrame("KQTK-A31A30", {0, 0, 0}, kPlaced);
    // Six texts are not a valid record, so the editor starts from an empty one; OK writes it with
    // only the typed floor set and the defaults "0", 0 and 0.00 for lengthening, flags and scale.
    CXData::SetXData(frame, kFrameDataTag, cad::StringArray{"2F", "KQTK-A3", "0", "A3", "1", "100.00"});
    edit(frame, "@dlg 258 text 4F\n@dlg ok click\n");
    EXPECT_EQ(frameData(frame), (cad::StringArray{"4F", "", "0", "", "0", "0.00", "0"}));
    EXPECT_EQ(attributes(frame), kPlaced);
}

TEST_F(FrameAttributes, BatchRowsOfferWhatTheFramesHoldWithoutTheSheetText) {
    const cad::ObjectIdArray frames{placeFrame("KQTK-A31A30", {0, 0, 0}, {{"TH", "DS-1"}}),
                                    placeFrame("KQTK-A31A30", {500, 0, 0}, {{"TH", "ds-1"}, {"TM", "A"}}),
                                    placeFrame("KQTK-A31A30", {1000, 0, 0}, {{"TH", "DS-2"}})};
    // Rows come per tag the frames hold, as TH, TM and BL, and "TZINFO" is not offered. The found
    // texts keep each spelling once, so "DS-1" and "ds-1" stay apart, and the prompt is taken from
    // the definition.
    const std::vector<TKBatRow> rows = TKBatRows(frames);
    std::vector<std::string> tags;
    for (const TKBatRow& row : rows)
        tags.push_back(row.tag);
    EXPECT_EQ(tags, (std::vector<std::string>{"TH", "TM", "BL"}));
    EXPECT_EQ(rows[0].found, (cad::StringArray{"DS-1", "ds-1", "DS-2"}));
    EXPECT_EQ(rows[1].found, (cad::StringArray{"A"}));
    EXPECT_EQ(rows[1].prompt, "图名");
}

TEST_F(FrameAttributes, BatchEditingSetsOnlyTheMarkedTagsOnEverySelectedFrame) {
    const cad::ObjectIdArray frames{placeFrame("KQTK-A31A30", {0, 0, 0}, kPlaced),
                                    placeFrame("KQTK-A31A30", {500, 0, 0}, kPlaced),
                                    placeFrame("KQTK-A31A30", {1000, 0, 0}, kPlaced)};
    // Each frame is picked in turn, and the extra blank line ends the selection before the dialog
    // opens.
    std::string picks;
    for (const cad::ObjectId frame : frames)
        picks += pick(frame) + "\n";
    // Row 1 is marked and given "DS-X"; row 2 is given a value without being marked, and only the
    // marked row's value reaches the frames.
    run("kqtkBat", picks + "\n@dlg 2200 click 1,2,4,4\n@dlg 2200 edit 1,3 DS-X\n@dlg 2200 edit 2,3 unmarked\n"
                           "@dlg ok click\n");
    Texts changed = kPlaced;
    changed["TH"] = "DS-X";
    for (const cad::ObjectId frame : frames)
        EXPECT_EQ(attributes(frame), changed);

    // A second run that marks and types but is cancelled leaves every frame with the first run's
    // value.
    run("kqtkBat", picks + "\n@dlg 2200 click 1,2,4,4\n@dlg 2200 edit 1,3 DS-Y\n@dlg cancel click\n");
    for (const cad::ObjectId frame : frames)
        EXPECT_EQ(attributes(frame).at("TH"), "DS-X") << "Cancel changes nothing";
}

} // namespace
