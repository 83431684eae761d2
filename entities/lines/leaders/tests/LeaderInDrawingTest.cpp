// The leader in a drawing the host edits: picks, windows, crossings and double-clicks find it where
// it is drawn.

#include "entities/lines/leaders/FCLeaderData.h"
#include "entities/lines/leaders/FNCLeader.h"

#include "ScratchInstallation.h"
#include "testing/Drawing.h"
#include "testing/HostTest.h"
#include "testing/TempFolder.h"

#include "cad/BlockTable.h"
#include "cad/ObjectPtr.h"
#include "cad/editor/EntityPicking.h"
#include "cad/entities/Line.h"
#include "cad/session/HostLoop.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using cad::ObjectPtr;
using cad::OpenMode;

class LeaderInDrawingTest : public testsupport::HostTest, protected testsupport::ScratchInstallation {
protected:
    void SetUp() override {
        HostTest::SetUp();
        cad::HostSettings::instance().setOutputFolder(folder.path());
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
    ASSERT_EQ(run("(dblclick 6000,3800)\n@dlg 204 text X\n@dlg ok click\n"), "");
    ObjectPtr<FNCLeader> edited(leader, OpenMode::ForRead);
    ASSERT_EQ(edited->data().lines.size(), 1u);
    EXPECT_EQ(edited->data().lines.front().str, "X");
}

} // namespace
