// The leader in a drawing the host edits: picks, windows, crossings and double-clicks find it where
// it is drawn, and its text style survives every road a leader takes (copying, the clipboard,
// saving and reopening), in what it draws and in what it lists.

#include "entities/lines/leaders/FCLeaderData.h"
#include "entities/lines/leaders/FNCLeader.h"
#include "entities/lines/swap/CCmdReactor.h"
#include "entities/lines/swap/DocReactor.h"

#include "ScratchInstallation.h"
#include "testing/Drawing.h"
#include "testing/HostTest.h"
#include "testing/TempFolder.h"

#include "cad/BlockTable.h"
#include "cad/ObjectPtr.h"
#include "cad/TextStyleTable.h"
#include "cad/entities/Line.h"
#include "cad/graphics/GraphicsRecorder.h"
#include "hostapp/editor/EntityPicking.h"
#include "hostapp/session/HostLoop.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace {

using cad::ObjectPtr;
using cad::OpenMode;

class LeaderInDrawingTest : public testsupport::HostTest, protected testsupport::ScratchInstallation {
protected:
    void SetUp() override {
        HostTest::SetUp();
        shared::HostSettings::instance().setOutputFolder(folder.path());
        FNCLeader::rxInit();
        AcDbLeaderDoubleClickEdit::attach();
        ASSERT_EQ(run("(new)\n"), "");
    }
    void TearDown() override {
        AcDbLeaderDoubleClickEdit::detach();
        HostTest::TearDown();
    }

    static cad::Database& db() { return *cad::DocumentManager::instance().currentDocument()->database(); }
    std::string run(const std::string& script) { return testsupport::runScript(loop, script); }

    // A leader from (5000,3000) to the elbow (5400,3600) with the text "ABC" in the settings'
    // defaults: text height 300 and distance 150, so the text stands from (5550,3675) to
    // (6450,3975) and the shoulder runs to x = 6600.
    static cad::ObjectId addLeader(const std::string& style = "Standard") {
        auto* leader = new FNCLeader({5000, 3000, 0}, {5400, 3600, 0});
        leader->data().lines = {{"ABC"}};
        leader->data().textStyleName = style;
        leader->setTextStylestr(style);
        return testsupport::addEntity(db(), leader);
    }
    static std::vector<cad::ObjectId> leaders() {
        std::vector<cad::ObjectId> found;
        ObjectPtr<cad::BlockTableRecord> space(db().modelSpaceId(), OpenMode::ForRead);
        for (cad::ObjectId id : space->entityIds())
            if (ObjectPtr<FNCLeader>(id, OpenMode::ForRead))
                found.push_back(id);
        return found;
    }
    static std::string handleOf(cad::ObjectId id) { return "#" + id.handle().text(); }

    testsupport::TempFolder folder;
    cad::HostLoop loop;
};

TEST_F(LeaderInDrawingTest, ACrossingAtTheOriginNoLongerTakesALeaderDrawnElsewhere) {
    const cad::ObjectId leader = addLeader();
    const cad::ObjectId atOrigin = testsupport::addEntity(db(), new cad::Line({-5, -5, 0}, {5, 5, 0}));
    ASSERT_EQ(run("ERASE\nC\n-10,-10\n10,10\n\n"), "");
    EXPECT_TRUE(atOrigin.isErased());
    EXPECT_FALSE(leader.isErased());
}

TEST_F(LeaderInDrawingTest, AWindowAroundItsLinesAndTextTakesIt) {
    const cad::ObjectId leader = addLeader();
    // A window that leaves out the end of the text takes nothing.
    ASSERT_EQ(run("ERASE\nW\n4990,2990\n6400,4000\n\n"), "");
    EXPECT_FALSE(leader.isErased());
    ASSERT_EQ(run("ERASE\nW\n4990,2990\n6610,3990\n\n"), "");
    EXPECT_TRUE(leader.isErased());
}

TEST_F(LeaderInDrawingTest, APickOnItsShoulderOrTextFindsIt) {
    const cad::ObjectId leader = addLeader();
    for (const geom::Point3d& point :
         {geom::Point3d{6550, 3600, 0}, geom::Point3d{6000, 3800, 0}, geom::Point3d{5200, 3300, 0}})
        EXPECT_EQ(cad::pickEntityAt(db(), point), leader) << point.x << "," << point.y;
    EXPECT_TRUE(cad::pickEntityAt(db(), {0, 0, 0}).isNull());
}

TEST_F(LeaderInDrawingTest, ADoubleClickOnItsTextOpensTheLeaderDialog) {
    const cad::ObjectId leader = addLeader();
    // The screen shows the text before it is double-clicked.
    ASSERT_EQ(run("ZOOM\n5992,3795.5\n6008,3804.5\n(dblclick 6000,3800)\n@dlg 204 text X\n@dlg ok click\n"),
              "");
    ObjectPtr<FNCLeader> edited(leader, OpenMode::ForRead);
    ASSERT_EQ(edited->data().lines.size(), 1u);
    EXPECT_EQ(edited->data().lines.front().str, "X");
}

// What a leader draws and lists of its style: the style of its texts, their advance per character
// and the LIST line.
struct StyleSeen {
    std::string drawn;
    double advance = 0;
    std::string listed;
};

// The module's reactors, as when it is loaded: the save swaps leaders for marked references and an
// opened or pasted drawing is built back.
struct ModuleReactors {
    ModuleReactors() {
        pardel::attachCommandReactor();
        pardel::attachDocReactor();
    }
    ~ModuleReactors() {
        pardel::detachDocReactor();
        pardel::detachCommandReactor();
    }
};

TEST_F(LeaderInDrawingTest, EveryRoadKeepsTheTextStyleInWhatItDrawsAndLists) {
    struct Road {
        const char* name;
        const char* script; // %s: the source leader's handle
        bool sourceStays;
        // With the module's reactors; without them a saved leader is filed as itself.
        bool withReactors = true;
    };
    const char* const saveAndReopen = "(saveas \"leader.dwg\")\n(close)\n(open \"leader.dwg\")\n";
    const Road roads[] = {
        {"COPY", "COPY\n%s\n\n0,0\n10000,0\n\n", true},
        {"CO", "CO\n%s\n\n0,0\n10000,0\n\n", true},
        {"MIRROR (a transformed copy)", "MIRROR\n%s\n\n0,0\n0,1000\n\n", true},
        {"COPYCLIP and PASTECLIP", "COPYCLIP\n%s\n\nPASTECLIP\n10000,0\n", true},
        {"CUTCLIP and PASTECLIP", "CUTCLIP\n%s\n\nPASTECLIP\n10000,0\n", false},
        {"SAVE and reopen, swapped for a marked reference", saveAndReopen, false},
        {"SAVE and reopen, filed as itself", saveAndReopen, false, false},
    };
    for (const Road& road : roads) {
        std::optional<ModuleReactors> reactors;
        if (road.withReactors)
            reactors.emplace();
        ASSERT_EQ(run("(new)\n"), "") << road.name;
        cad::ObjectPtr<cad::TextStyleTableRecord>(testsupport::addTextStyle(db(), "Mine"), OpenMode::ForWrite)
            ->setXScale(0.8);
        const cad::ObjectId source = addLeader("Mine");
        std::string script = road.script;
        if (const std::size_t at = script.find("%s"); at != std::string::npos)
            script.replace(at, 2, handleOf(source));
        ASSERT_EQ(run(script), "") << road.name;

        std::vector<cad::ObjectId> found = leaders();
        if (road.sourceStays)
            std::erase(found, source);
        ASSERT_EQ(found.size(), 1u) << road.name;
        StyleSeen seen;
        {
            ObjectPtr<FNCLeader> leader(found.front(), OpenMode::ForRead);
            ASSERT_TRUE(leader) << road.name;
            cad::GraphicsRecorder recorder;
            recorder.geometry().draw(*leader);
            for (const shared::GraphicPrimitive& primitive : recorder.graphics())
                if (primitive.kind == shared::PrimitiveKind::Text) {
                    seen.drawn = primitive.text.style;
                    seen.advance = primitive.text.advance.length();
                }
        }
        shared::CommandLine::instance().clear();
        ASSERT_EQ(run("LIST\n" + handleOf(found.front()) + "\n\n"), "") << road.name;
        const std::string& listing = shared::CommandLine::instance().transcript();
        const std::size_t line = listing.find("Text style: ");
        seen.listed = line == std::string::npos ? "" : listing.substr(line, listing.find('\n', line) - line);
        EXPECT_EQ(seen.drawn, "Mine") << road.name;
        EXPECT_NEAR(seen.advance, 300 * 0.8, 1e-9) << road.name;
        EXPECT_EQ(seen.listed, "Text style: \"Mine\"") << road.name;
    }
}

} // namespace
