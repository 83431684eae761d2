#include "entities/trays/pasline/DLGPAS.h"
#include "entities/trays/pasline/FCPASLine.h"
#include "entities/trays/pasline/PASLineData.h"

#include "BroadcastFixture.h"
#include "ScratchInstallation.h"
#include "entities/FamilySettings.h"

#include "testing/Drawing.h"
#include "testing/GeomMatchers.h"
#include "testing/Input.h"

#include "cad/ObjectPtr.h"
#include "cad/entities/Circle.h"
#include "os/PrivateProfile.h"
#include "os/Resources.h"
#include "shared/CommandLine.h"
#include "ui/MessageBox.h"

#include <gtest/gtest.h>

namespace {

using testsupport::IsNear;

class DLGPASTest : public testsupport::WorkingDrawing {
protected:
    DLGPASTest() {
        // Registers the line class before any test creates one.
        FCPASLine::rxInit();
        testsupport::clearInput();
    }
    ~DLGPASTest() override { testsupport::clearInput(); }
    std::string setting(const char* key) {
        return os::readProfileString(installation.settingsFile(), "PASLINE", key).value_or("<none>");
    }
    // Runs the dialog on a line of the length (mm) with the script, as the drawing command does.
    bool run(double length, const char* script, int smode = 1, int emode = 1) {
        auto* line = new FCPASLine(cad::Point3dArray{{0, 0, 0}, {length, 0, 0}});
        line->SMODE = static_cast<std::int16_t>(smode);
        line->EMODE = static_cast<std::int16_t>(emode);
        id = add(line);
        testsupport::feed(script);
        // Reopened for write because runBroadcastDialog takes the line by reference and changes it
        // after OK.
        cad::ObjectPtr<FCPASLine> open(id, cad::OpenMode::ForWrite);
        return runBroadcastDialog(*open);
    }
    int count() {
        cad::ObjectPtr<FCPASLine> line(id, cad::OpenMode::ForRead);
        return line->count;
    }

    testsupport::ScratchInstallation installation;
    cad::ObjectId id;
};

TEST_F(DLGPASTest, FixedCountSummaryAndOk) {
    // Typing 5 and pressing OK leaves a count of 5 on the line and 5 under PASNUM.
    ASSERT_TRUE(run(12000, "@dlg 217 type 5\n@dlg ok click\n"));
    EXPECT_EQ(count(), 5);
    EXPECT_EQ(setting("PASNUM"), "5");
}

TEST_F(DLGPASTest, DrawingALineRunsTheDialog) {
    testsupport::addBlock(db, "301-吸顶喇叭出线盒", {new cad::Circle({0, 0, 0}, 150)});
    testsupport::addBlock(db, "308-端子箱", {new cad::Circle({0, 0, 0}, 100)});
    // Two points and an Enter draw the line. The rest of the script is left for the dialog that
    // draw opens.
    testsupport::feed("0,0\n12000,0\n\n@dlg 217 type 5\n@dlg ok click\n");
    PASLineData record;
    record.m_layer = "0";
    record.draw();
    id = record.m_id;
    ASSERT_FALSE(id.isNull());
    EXPECT_EQ(count(), 5) << setting("PASNUM") << shared::CommandLine::instance().transcript();
}

TEST_F(DLGPASTest, SummaryAndResultCount) {
    struct Case {
        int start, end, layout;
        const char* count;
        const char* spacing;
        const char* length;
        const char* summary;
        int result;
    };
    // Traced cases: 12 m with both modes 1 and count 5 gives seven speakers 2.0 apart and result
    // 5. 45 m in layout 1 at a 15 m spacing gives two middle speakers, four in all. Both modes 0
    // give no speakers. A count of -2 counts as none, leaving the two end speakers 10.0 apart.
    const Case cases[] = {
        {1, 1, 0, "5", "15", "12", "线共12米,广播7,平均广播间距离2.0", 5},
        {1, 1, 1, "5", "15", "45", "线共45米,广播4,平均广播间距离15.0", 2},
        {2, 2, 0, "3", "15", "40", "线共40米,广播3,平均广播间距离10.0", 3},
        {0, 0, 1, "5", "15", "10", "线共10米,没有布置广播", 0},
        {1, 0, 1, "5", "0", "10", "线共10米,广播1,平均广播间距离10.0", 0},
        {1, 1, 0, "-2", "15", "10", "线共10米,广播2,平均广播间距离10.0", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.summary);
        FCPASLine line(cad::Point3dArray{{0, 0, 0}, {1000, 0, 0}});
        DLGPAS dialog;
        dialog.m_line = &line;
        dialog.m_startMode = c.start;
        dialog.m_endMode = c.end;
        dialog.m_layoutMode = c.layout;
        dialog.m_countText = c.count;
        dialog.m_spacingText = c.spacing;
        dialog.m_lengthText = c.length;
        // The summary is checked before the dialog runs. OK then sets m_resultCount, which holds
        // the middle count only, e.g. 2 of the 4 speakers in the second case.
        EXPECT_EQ(dialog.summary(), c.summary);
        testsupport::feed("@dlg ok click\n");
        // Keeps the broadcast resources current while doModal runs.
        os::ResourceScope resources(broadcastResources());
        ASSERT_EQ(dialog.doModal(), ui::IdOk);
        EXPECT_EQ(dialog.m_resultCount, c.result);
    }
}

TEST_F(DLGPASTest, ACountTheLineCannotHoldIsRefusedAndNeverStoredWrapped) {
    struct Case {
        const char* name;
        const char* script;
    };
    const Case cases[] = {
        {"fixed count", "@dlg 217 type 70000\n@dlg ok click\n"},
        {"fixed count beyond int", "@dlg 217 type 99999999999\n@dlg ok click\n"},
        {"fixed spacing", "@dlg 220 click\n@dlg 221 type 1\n@dlg ok click\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ui::clearShownMessageBoxes();
        // 100 km: a spacing of 1 m gives 99,999 middle speakers. The user then types a count it holds.
        const std::string script =
            std::string(c.script) + "@dlg 218 click\n@dlg 217 type 32767\n@dlg ok click\n";
        ASSERT_TRUE(run(100000000, script.c_str()));
        // Each refused entry shows exactly one message box, naming the 32767 limit. The stored
        // count is the one typed later, not a wrapped value.
        ASSERT_EQ(ui::shownMessageBoxes().size(), 1u);
        EXPECT_EQ(ui::shownMessageBoxes()[0].text, "中间喇叭数量不能超过32767");
        EXPECT_EQ(count(), 32767);
    }
}

TEST_F(DLGPASTest, LettersCountAsNoneAndCancelStillStoresTheDefaults) {
    // Cancel returns false, yet the checks below find the settings written and the line's count
    // unchanged at 5.
    EXPECT_FALSE(run(12000, "@dlg 217 type abc\n@dlg 223 click\n@dlg 227 click\n@dlg cancel click\n"));
    // Letters typed as the count are stored as 0.
    EXPECT_EQ(setting("PASNUM"), "0");
    EXPECT_EQ(setting("SMODE"), "1");
    EXPECT_EQ(setting("EMODE"), "2");
    EXPECT_EQ(setting("DMODE"), "0");
    EXPECT_EQ(count(), 5);
}

TEST_F(DLGPASTest, SavingDefaultsStoresTheGridAsShownAndNewLinesTakeIt) {
    id = add(testsupport::unusualBroadcastLine(cad::ObjectId(), cad::ObjectId()).release());
    // The script edits one grid cell, clicks a control and then cancels.
    testsupport::feed("@dlg 890347 edit 4,1 KBG25\n@dlg 210 click\n@dlg cancel click\n");
    {
        cad::ObjectPtr<FCPASLine> open(id, cad::OpenMode::ForWrite);
        EXPECT_FALSE(runBroadcastDialog(*open));
        // After cancel, the edited conduit type is stored only as a setting, not on the line
        // itself.
        EXPECT_EQ(open->GTYPE, "SC25");
    }
    // The other settings come from the unusual line's fields; LINEWEIGHT is written with two
    // decimals.
    EXPECT_EQ(setting("IFMOVWBLK"), "0");
    EXPECT_EQ(setting("MOVEDIS"), "450");
    EXPECT_EQ(setting("LINEWEIGHT"), "20.00");
    EXPECT_EQ(setting("LTYPE"), "RVV 2*1.5 铜芯");
    EXPECT_EQ(setting("GTYPE"), "KBG25");
    EXPECT_EQ(setting("IFSHOWLEN"), "0");
    // A line built after the save takes the stored values through its constructor.
    const FCPASLine fresh;
    EXPECT_FALSE(fresh.IFMOVWBLK);
    EXPECT_EQ(fresh.MOVEDIS, 450);
    EXPECT_EQ(fresh.LINEWEIGHT, 20);
    EXPECT_EQ(fresh.GTYPE, "KBG25");
    EXPECT_FALSE(fresh.IFSHOWLEN);
}

TEST_F(DLGPASTest, DrawingCountsMiddleSpeakersBySpacing) {
    testsupport::addBlock(db, "301-吸顶喇叭出线盒", {new cad::Circle({0, 0, 0}, 150)});
    testsupport::addBlock(db, "308-端子箱", {new cad::Circle({0, 0, 0}, 100)});
    struct Case {
        const char* spacing;
        const char* end;
        int count;
    };
    // 100 km at 1 m gives 99,999 middle speakers: the dialog starts from the most the line holds.
    for (const Case& c : {Case{"15", "40000,0", 2}, Case{"15", "10000,0", 0}, Case{"0", "40000,0", 0},
                          Case{"1", "100000000,0", FCPASLine::kMaxCount}}) {
        SCOPED_TRACE(std::string(c.spacing) + " " + c.end);
        // EVERDIS is the spacing the drawing command counts middle speakers by. 40 m at 15 m gives
        // 2, 10 m gives 0, a spacing of 0 gives 0, and 100 km at 1 m is capped at kMaxCount.
        WriteSetting(c.spacing, "EVERDIS", "PASLINE");
        // OK keeps the count the command computed: the dialog's count text starts from it.
        testsupport::feed(std::string("0,0\n") + c.end + "\n\n@dlg ok click\n");
        PASLineData record;
        record.m_layer = "0";
        record.draw();
        id = record.m_id;
        ASSERT_FALSE(id.isNull());
        EXPECT_EQ(count(), c.count);
    }
}

TEST_F(DLGPASTest, CountDataOfBroadcastLinesOnly) {
    // Start mode 2, end mode 1 and count 4 report five speakers and one box, together with both
    // block names and the line's end point.
    auto* line = new FCPASLine(cad::Point3dArray{{0, 0, 0}, {1000, 0, 0}});
    line->SMODE = 2;
    line->EMODE = 1;
    line->count = 4;
    id = add(line);
    geom::Point3d end;
    std::string speakerName, boxName, third = "untouched";
    int speakers = -1, boxes = -1, thirdCount = -7;
    PASLineData().GetCountData(id, end, speakerName, speakers, boxName, boxes, third, thirdCount);
    EXPECT_EQ(speakers, 5);
    EXPECT_EQ(boxes, 1);
    EXPECT_EQ(speakerName, "301-吸顶喇叭出线盒");
    EXPECT_EQ(boxName, "308-端子箱");
    EXPECT_THAT(end, IsNear({1000, 0, 0}));
    // The third name and count keep the values they had before the call.
    EXPECT_EQ(third, "untouched");
    EXPECT_EQ(thirdCount, -7);
    std::string other = "kept";
    int otherCount = -1;
    // An ordinary line is no broadcast line, so none of the outputs change.
    PASLineData().GetCountData(addLine(), end, other, otherCount, other, otherCount, other, otherCount);
    EXPECT_EQ(other, "kept");
    EXPECT_EQ(otherCount, -1);
}

} // namespace
