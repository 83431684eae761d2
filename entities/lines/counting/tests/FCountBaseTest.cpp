// The counting configuration: the built-in system, look-ups by exact name, and one block's
// quantities entered in its dialog.

#include "entities/lines/counting/FCountBase.h"

#include "testing/Input.h"

#include "shared/InputQueue.h"
#include "ui/dialog/ScriptedUser.h"

#include <gtest/gtest.h>

namespace {

// The built-in "PDS" holds five items, the first two conduits, each with count 1; look-ups are
// case-sensitive and leave the output as it was on a miss.
TEST(FCountBase, StartsWithTheBuiltInSystemAndFindsNamesExactly) {
    FCountBase* base = FCountBase::instance();
    SYSGXdata pds;
    ASSERT_TRUE(base->GetsysData("PDS", pds));
    std::vector<std::string> names;
    std::vector<bool> conduits;
    for (const GXItem& item : pds.items) {
        names.push_back(item.name);
        conduits.push_back(item.isConduit);
        EXPECT_EQ(item.count, 1);
    }
    EXPECT_EQ(names, (std::vector<std::string>{"KBG20", "KBG25", "UTP", "4芯光纤", "6芯光纤"}));
    EXPECT_EQ(conduits, (std::vector<bool>{true, true, false, false, false}));

    SYSGXdata untouched;
    untouched.system = "keep";
    // "pds" differs from "PDS" only in case, so the look-up fails.
    EXPECT_FALSE(base->GetsysData("pds", untouched));
    EXPECT_EQ(untouched.system, "keep");

    cad::StringArray systems{"已有"};
    // GetSysNameS appends to what the array already holds instead of replacing it.
    base->GetSysNameS(systems);
    EXPECT_EQ(systems, (cad::StringArray{"已有", "PDS"}));

    SYSGXdata added;
    added.add("UTP", false, 3);
    ASSERT_EQ(added.items.size(), 1u);
    EXPECT_EQ(added.items[0].name, "UTP");
    EXPECT_EQ(added.items[0].count, 3);
}

TEST(ShowBlkGXDlg, StoresTheEnteredQuantitiesOnOkAndNothingOnCancel) {
    // Drops actions queued by earlier tests so only this test's answers drive the dialog.
    testsupport::clearInput();
    FCountBase* base = FCountBase::instance();
    const std::size_t before = base->blocks.size();
    shared::InputQueue::instance().push({ui::dialogAction("cancel", "click")});
    // Cancel also answers 0; only the unchanged block count shows that nothing was stored.
    EXPECT_EQ(showblkgxdlg("308-端子箱"), 0);
    EXPECT_EQ(base->blocks.size(), before);

    // Twice for one block: both are kept and the first is found.
    for (const char* first : {"2.5", "7"}) {
        // The cell "1,k" feeds the k-th item: "2.5" or "7" for the first, "abc" for the second,
        // "3" for the third.
        shared::InputQueue::instance().push({ui::dialogAction("834346", "edit", std::string("1,1 ") + first),
                                             ui::dialogAction("834346", "edit", "1,2 abc"),
                                             ui::dialogAction("834346", "edit", "1,3 3"),
                                             ui::dialogAction("ok", "click")});
        EXPECT_EQ(showblkgxdlg("308-端子箱"), 0);
    }
    ASSERT_EQ(base->blocks.size(), before + 2);
    BlkGXdata block;
    // The first stored entry is found, so the counts are those of the "2.5" pass.
    ASSERT_TRUE(base->GetBlkData("308-端子箱", block));
    EXPECT_EQ(block.blockName, "308-端子箱");
    EXPECT_EQ(block.sys.system, "PDS");
    std::vector<int> counts;
    for (const GXItem& item : block.sys.items)
        counts.push_back(item.count);
    // "2.5" is cut to 2 and "abc" reads as 0; items never edited stay 0.
    EXPECT_EQ(counts, (std::vector<int>{2, 0, 3, 0, 0}));
    EXPECT_EQ(block.sys.items[0].name, "KBG20");
    EXPECT_TRUE(block.sys.items[0].isConduit);
    EXPECT_FALSE(block.sys.items[2].isConduit);
    testsupport::clearInput();
}

// Switching to a wider system after an edit keeps the grid's five columns and gives the system's
// extra items count 0.
TEST(ShowBlkGXDlg, CountsTypesTheGridHasNoColumnForAsZero) {
    testsupport::clearInput();
    FCountBase* base = FCountBase::instance();
    // A system with more types than the built-in one; the grid is built for the first entry.
    SYSGXdata wide;
    wide.system = "ZZZ";
    for (const char* name : {"A", "B", "C", "D", "E", "F", "G"})
        wide.add(name, false, 1);
    // Added to the shared instance and removed right after the dialog, so other tests see only the
    // built-in list.
    base->systems.push_back(wide);
    shared::InputQueue::instance().push({ui::dialogAction("834346", "edit", "1,1 4"),
                                         ui::dialogAction("205", "select", "ZZZ"),
                                         ui::dialogAction("ok", "click")});
    EXPECT_EQ(showblkgxdlg("宽块"), 0);
    base->systems.pop_back();

    BlkGXdata block;
    ASSERT_TRUE(base->GetBlkData("宽块", block));
    EXPECT_EQ(block.sys.system, "ZZZ");
    std::vector<std::string> items;
    for (const GXItem& item : block.sys.items)
        items.push_back(item.name + "=" + std::to_string(item.count));
    // The grid's columns keep their names; the two it lacks take the system's.
    EXPECT_EQ(items, (std::vector<std::string>{"KBG20=4", "KBG25=0", "UTP=0", "4芯光纤=0", "6芯光纤=0", "F=0",
                                               "G=0"}));
    testsupport::clearInput();
}

} // namespace
