// The leader command and dialog: two picks and the dialog place a leader with its lines bottom
// first, cancelling takes it away, the favourites and the drawing's texts in the tree and their
// menu commands, the defaults button, and the double-click edit.

#include "entities/lines/leaders/DLGLeader.h"
#include "entities/lines/leaders/FCLeaderData.h"
#include "entities/lines/leaders/FNCLeader.h"

#include "entities/FamilySettings.h"

#include "ScratchInstallation.h"
#include "testing/Drawing.h"
#include "testing/Input.h"

#include "toolkit/CXData.h"

#include "cad/BlockTable.h"
#include "cad/Database.h"
#include "cad/ObjectPtr.h"
#include "os/Resources.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using cad::ObjectPtr;
using cad::OpenMode;

// Each test runs in a working drawing with scratch settings. The constructor registers the leader
// class so entities open as FNCLeader, and the destructor drops any script input a test left
// unread.
class DLGLeaderTest : public testsupport::WorkingDrawing, protected testsupport::ScratchInstallation {
protected:
    DLGLeaderTest() { FNCLeader::rxInit(); }
    ~DLGLeaderTest() override { testsupport::clearInput(); }

    std::vector<cad::ObjectId> leaders() {
        std::vector<cad::ObjectId> found;
        ObjectPtr<cad::BlockTableRecord> space(db.modelSpaceId(), OpenMode::ForRead);
        for (cad::ObjectId id : space->entityIds())
            if (ObjectPtr<FNCLeader>(id, OpenMode::ForRead))
                found.push_back(id);
        return found;
    }

    // Lines are given bottom first, the order LeaderData keeps. The leader runs from the origin to
    // (100,100) and takes its other fields from the settings.
    cad::ObjectId addLeader(const std::vector<std::string>& bottomFirst) {
        auto* leader = new FNCLeader({0, 0, 0}, {100, 100, 0});
        for (const std::string& line : bottomFirst)
            leader->data().lines.push_back({line});
        return add(leader);
    }

    static std::vector<std::string> lines(const FNCLeader& leader) {
        std::vector<std::string> out;
        for (const leadstring& line : leader.data().lines)
            out.push_back(line.str);
        return out;
    }
};

// Keeps what the tree and the edit box showed when the dialog opened and when it closed.
class ShownDialog : public DLGLeader {
public:
    // The tree and the box are read after the base has filled them; onOK reads the tree before the
    // base closes the dialog.
    bool onInitDialog() override {
        const bool result = DLGLeader::onInitDialog();
        opened = treeText();
        edit = child(kEdit)->text();
        return result;
    }
    void onOK() override {
        closed = treeText();
        DLGLeader::onOK();
    }
    // Each root appears as "[text]" and each child as "text/data;". In these tests the favourites
    // carry data 1 and the drawing's texts data 2.
    std::string treeText() {
        auto* tree = dynamic_cast<ui::TreeControl*>(child(kTree));
        std::string text;
        for (ui::TreeItem root = tree->rootItem(); root; root = tree->nextSiblingItem(root)) {
            text += "[" + tree->itemText(root) + "]";
            for (ui::TreeItem item = tree->childItem(root); item; item = tree->nextSiblingItem(item))
                text += tree->itemText(item) + "/" + std::to_string(tree->itemData(item)) + ";";
        }
        return text;
    }
    std::string opened, closed, edit;
};

TEST_F(DLGLeaderTest, TheCommandPlacesALeaderWithItsLinesBottomFirst) {
    // The picks are at 0,0 and 100,50, then edit box 204 gets "A", a new line and "B". The box
    // reads top first, so the stored lines are B then A, while the stored text lists A then B,
    // each followed by #--#.
    testsupport::feed("0,0\n100,50\n@dlg 204 text A\n@dlg 204 key End\n@dlg 204 key Return\n"
                      "@dlg 204 type B\n@dlg ok click\n");
    FCLeaderData record;
    record.draw();
    const std::vector<cad::ObjectId> placed = leaders();
    ASSERT_EQ(placed.size(), 1u);
    EXPECT_EQ(record.m_id, placed.front());
    ObjectPtr<FNCLeader> leader(placed.front(), OpenMode::ForRead);
    EXPECT_EQ(lines(*leader), (std::vector<std::string>{"B", "A"}));
    EXPECT_EQ(DLGLeader::storedText(*leader), "A#--#B#--#");
    // The setting defaults, and the command's mark.
    EXPECT_DOUBLE_EQ(leader->data().textHeight, 300);
    EXPECT_DOUBLE_EQ(leader->data().textDistance, 150);
    EXPECT_DOUBLE_EQ(leader->data().arrowSize, 5);
    EXPECT_EQ(leader->data().arrowMode, 0);
    EXPECT_EQ(leader->data().secondPoint.x, 100);
    leader.close();
    // Checked after the leader is closed: the command marks what it placed with the value "1"
    // under KQLINELEAD.
    EXPECT_EQ(CXData::GetXData(placed.front(), "KQLINELEAD"), "1");
}

TEST_F(DLGLeaderTest, CancellingTheDialogOrAPickLeavesNoLeader) {
    testsupport::feed("0,0\n100,50\n@dlg cancel click\n");
    FCLeaderData().draw();
    EXPECT_TRUE(leaders().empty());
    // The second case cancels the second pick instead of the dialog.
    testsupport::feed("0,0\n*cancel*\n");
    FCLeaderData().draw();
    EXPECT_TRUE(leaders().empty());
}

TEST_F(DLGLeaderTest, EmptyAndBlankLinesOnOK) {
    struct Case {
        const char* script;
        std::vector<std::string> lines;
    };
    // An empty box leaves the leader no lines, and a blank line between two texts is kept as an
    // empty line.
    const Case cases[] = {
        {"@dlg 204 text \n", {}},
        {"@dlg 204 text A\n@dlg 204 key End\n@dlg 204 key Return\n@dlg 204 key Return\n@dlg 204 type B\n",
         {"B", "", "A"}},
    };
    for (const Case& c : cases) {
        // A fresh leader with "old" each time, so the result shows the lines replaced, not added
        // to.
        const cad::ObjectId id = addLeader({"old"});
        ObjectPtr<FNCLeader> leader(id, OpenMode::ForWrite);
        os::ResourceScope resources(leaderResources());
        DLGLeader dialog;
        dialog.m_leader = leader.get();
        testsupport::feed(std::string(c.script) + "@dlg ok click\n");
        ASSERT_EQ(dialog.doModal(), ui::IdOk) << c.script;
        EXPECT_EQ(lines(*leader), c.lines) << c.script;
    }
}

TEST_F(DLGLeaderTest, FavouritesAndTheDrawingsTextsInTheTree) {
    // Three favourites separated by ####***####: Z2, z2 and A#--#B#--#. The tree opened below
    // lists only A#--#B#--# and Z2 under the favourites.
    WriteSetting("Z2####***####z2####***####A#--#B#--#####***####", "EXEDATA", "LEADER");
    addLeader({"B", "A"}); // the favourite A#--#B#--# already: not listed under the drawing
    addLeader({"x10"});
    addLeader({"x9"});
    const cad::ObjectId edited = addLeader({"C"});
    os::ResourceScope resources(leaderResources());
    {
        // Made before the leader is opened for write, as the command does: its text is listed.
        ShownDialog dialog;
        ObjectPtr<FNCLeader> leader(edited, OpenMode::ForWrite);
        dialog.m_leader = leader.get();
        // Add the drawing's "x9" to the favourites, delete "Z2", put a favourite's text in the box.
        testsupport::feed("@dlg 202 rclick x9#--#\n@dlg menu choose 添加到常用\n"
                          "@dlg 202 rclick Z2\n@dlg menu choose 删除\n"
                          "@dlg 202 dblclk A#--#B#--#\n@dlg ok click\n");
        ASSERT_EQ(dialog.doModal(), ui::IdOk);
        // The drawing's texts follow under the second root, the edited leader's C first, and the
        // box starts with the edited leader's text.
        EXPECT_EQ(dialog.opened, "[常用]A#--#B#--#/1;Z2/1;[本图纸中]C#--#/2;x9#--#/2;x10#--#/2;");
        EXPECT_EQ(dialog.edit, "C");
        // After the menu commands, x9 has moved to the favourites with data 1 and Z2 is gone. The
        // double-click left A and B in the box, which OK stored bottom first.
        EXPECT_EQ(dialog.closed, "[常用]A#--#B#--#/1;x9#--#/1;[本图纸中]C#--#/2;x10#--#/2;");
        EXPECT_EQ(lines(*leader), (std::vector<std::string>{"B", "A"}));
    }
    // The favourites are written back on their own, each followed by the separator; z2 is not
    // among them.
    EXPECT_EQ(ReadSetting("", "EXEDATA", "LEADER"), "A#--#B#--#####***####x9#--#####***####");

    // A deleted favourite stays deleted when the dialog is cancelled; the drawing's "x9" no longer
    // shows as a drawing text while it is a favourite.
    {
        ShownDialog dialog;
        ObjectPtr<FNCLeader> leader(edited, OpenMode::ForWrite);
        dialog.m_leader = leader.get();
        testsupport::feed("@dlg 202 rclick x9#--#\n@dlg menu choose 删除\n@dlg cancel click\n");
        EXPECT_EQ(dialog.doModal(), ui::IdCancel);
        EXPECT_EQ(dialog.opened, "[常用]A#--#B#--#/1;x9#--#/1;[本图纸中]x10#--#/2;");
    }
    EXPECT_EQ(ReadSetting("", "EXEDATA", "LEADER"), "A#--#B#--#####***####");
}

TEST_F(DLGLeaderTest, SaveAsDefaultsWritesTheSevenKeysAndLeavesTheLeader) {
    const cad::ObjectId id = addLeader({"A"});
    ObjectPtr<FNCLeader> leader(id, OpenMode::ForWrite);
    leader->data().arrowMode = 5;
    leader->data().frameMode = 2;
    leader->data().linePosition = -2;
    leader->data().textHeight = 12.345;
    leader->data().textDistance = 7;
    leader->data().arrowSize = 3.5;
    os::ResourceScope resources(leaderResources());
    {
        DLGLeader dialog;
        dialog.m_leader = leader.get();
        // Button 207 writes the leader's settings, and cancelling then closes the dialog without
        // changing the leader.
        testsupport::feed("@dlg 207 click\n@dlg cancel click\n");
        dialog.doModal();
    }
    // Reals are written with two decimals, so 12.345 becomes 12.35 and 7 becomes 7.00; the style
    // reads Standard.
    const std::vector<std::pair<const char*, const char*>> keys{
        {"TEXTSTYLE", "Standard"}, {"MODE", "-2"}, {"MODELINE", "2"}, {"TEXTH", "12.35"},
        {"DISTEXT", "7.00"},       {"TMODE", "5"}, {"TSIZE", "3.50"}};
    for (const auto& [key, value] : keys)
        EXPECT_EQ(ReadSetting("?", key, "FCLEADER"), value) << key;
    EXPECT_EQ(lines(*leader), (std::vector<std::string>{"A"}));

    // A new leader takes them.
    FNCLeader fresh({0, 0, 0}, {1, 0, 0});
    // The two-point constructor reads the section back, so it gets the rounded height 12.35, not
    // 12.345.
    EXPECT_EQ(fresh.data().arrowMode, 5);
    EXPECT_EQ(fresh.data().linePosition, -2);
    EXPECT_DOUBLE_EQ(fresh.data().textHeight, 12.35);
}

TEST_F(DLGLeaderTest, DoubleClickEditsTheLeaderAndGivesEverythingBack) {
    const cad::ObjectId id = addLeader({"A"});
    // The resource stack depth before the edits: each double-click must restore it and leave the
    // leader closed.
    const std::size_t depth = os::resourceStackDepth();
    AcDbLeaderDoubleClickEdit edit;
    const auto doubleClick = [&](const char* script) {
        testsupport::feed(script);
        cad::Entity* entity = nullptr;
        ASSERT_EQ(cad::Database::openObject(entity, id, OpenMode::ForRead), cad::Status::Ok);
        edit.startEdit(entity, {0, 0, 0});
        EXPECT_EQ(os::resourceStackDepth(), depth);
        EXPECT_FALSE(entity->isReadEnabled() || entity->isWriteEnabled());
    };
    // Cancel keeps the old line, and OK replaces it with the box's text.
    doubleClick("@dlg 204 text X\n@dlg cancel click\n");
    EXPECT_EQ(lines(*ObjectPtr<FNCLeader>(id, OpenMode::ForRead)), (std::vector<std::string>{"A"}));
    doubleClick("@dlg 204 text X\n@dlg ok click\n");
    EXPECT_EQ(lines(*ObjectPtr<FNCLeader>(id, OpenMode::ForRead)), (std::vector<std::string>{"X"}));
}

} // namespace
