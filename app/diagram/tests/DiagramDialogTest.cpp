// "PDS设置对话框": its defaults, loading a workbook into the first list, dragging the IDF numbers
// into columns, and what OK hands the builder; KQGRID2PDS through it.

#include "DiagramFixture.h"

#include "app/core/VossikResources.h"
#include "app/diagram/DLGPDSsel.h"

#include "toolkit/CKQBlk.h"
#include "toolkit/CXData.h"

#include "os/Resources.h"
#include "testing/Input.h"

namespace {

class DiagramDialogTest : public DiagramTest {
protected:
    // Runs the dialog with the script; its result.
    int runDialog(DLGPDSsel& dialog, const std::string& script) {
        // The script is fed before doModal so the dialog reads its events from it; the resource
        // scope supplies the template under kTemplateId only for the modal run.
        testsupport::feed(script);
        const os::ResourceScope resources(VossikResourcesWith(DLGPDSsel::kTemplateId, &pdsDialogTemplate));
        return dialog.doModal();
    }

    // Reads the item texts from index 0 to count() - 1, so an empty list gives an empty vector.
    template <typename List> static std::vector<std::string> entries(const List& list) {
        std::vector<std::string> texts;
        for (int i = 0; i < list.count(); ++i)
            texts.push_back(list.itemText(i));
        return texts;
    }

    // Drags entry `index` of one list onto the top of another (or the same) list.
    static std::string drag(int from, int index, int to) {
        // Presses at 8 plus 16 per entry, moves 6 further within the source list, then crosses
        // over: entry 2 is pressed at 5,40, moved to 5,46, then moved and released at 5,2 in the
        // target.
        const int y = index * 16 + 8;
        return "@dlg " + std::to_string(from) + " lbuttondown 5," + std::to_string(y) + "\n@dlg " +
               std::to_string(from) + " mousemove 5," + std::to_string(y + 6) + "\n@dlg " +
               std::to_string(to) + " mousemove 5,2\n@dlg " + std::to_string(to) + " lbuttonup 5,2\n";
    }

    std::string load() {
        // Writes the four-frame fixture workbook, types its path into item 234 and clicks item
        // 228; the arranging test shows the frames then fill list 23122 in workbook order.
        return "@dlg 234 text " + writeFrames("frames.xlsx", fourFrames()) + "\n@dlg 228 click\n";
    }
};

TEST_F(DiagramDialogTest, OkWithoutLoadingHandsOverFourEmptyColumnsAndTheDefaults) {
    DLGPDSsel dialog;
    ASSERT_EQ(runDialog(dialog, "@dlg ok click\n"), ui::IdOk);
    const CPdsTable& table = dialog.m_table;
    ASSERT_EQ(table.columns.size(), 4u);
    for (const PdsColumnSetting& column : table.columns) {
        EXPECT_TRUE(column.idfNames.empty());
        EXPECT_FALSE(column.mirror);
    }
    EXPECT_TRUE(table.alignTop);
    EXPECT_TRUE(table.title);
    EXPECT_DOUBLE_EQ(table.gap, 0.1);
    // The path box starts with the sample workbook in the installation root, and OK copies it into
    // table.path although nothing was loaded.
    EXPECT_EQ(dialog.dlgItemText(DLGPDSsel::kPath),
              testsupport::installation().root.file("pds自动生成图纸样例.XLS"));
    EXPECT_EQ(table.path, dialog.dlgItemText(DLGPDSsel::kPath));
    EXPECT_TRUE(table.rows.empty());
    // Eleven gap entries from 0.00 to 1.00 in steps of 0.10.
    EXPECT_EQ(entries(dialog.m_gap), (std::vector<std::string>{"0.00", "0.10", "0.20", "0.30", "0.40", "0.50",
                                                               "0.60", "0.70", "0.80", "0.90", "1.00"}));
}

TEST_F(DiagramDialogTest, OpenPutsTheChosenWorkbookIntoThePathBox) {
    DLGPDSsel dialog;
    const std::string chosen = testsupport::installation().root.file("chosen.xls");
    // The first file dialog is cancelled, so only the second choice reaches the path box.
    ASSERT_EQ(runDialog(dialog, "@dlg 227 click\n*cancel*\n@dlg 227 click\n@dlg file choose " + chosen +
                                    "\n@dlg ok click\n"),
              ui::IdOk);
    EXPECT_EQ(dialog.dlgItemText(DLGPDSsel::kPath), chosen);
    // Nothing is read until "加载".
    EXPECT_TRUE(dialog.m_table.rows.empty());
}

TEST_F(DiagramDialogTest, TheUserArrangesTheLoadedFramesIntoColumns) {
    DLGPDSsel dialog;
    // Loaded twice: the lists are emptied and filled again.
    const std::string script = load() + drag(23122, 2, 232) + load() + drag(23122, 2, 232) +
                               drag(23122, 2, 232) + drag(23122, 1, 23122) +
                               "@dlg 224 check 0\n@dlg 226 check 0\n@dlg 256 check 1\n@dlg 207 click\n"
                               "@dlg 214 check 0\n@dlg 235 type 0.25\n@dlg ok click\n";
    // After the reload, list 23122 reads 1A, 1B, 2A, 3A; entry 2 goes to the top of 232 twice,
    // giving 3A, 2A there, and 1B is dragged to the top of its own list, giving 1B, 1A.
    ASSERT_EQ(runDialog(dialog, script), ui::IdOk);
    EXPECT_EQ(entries(dialog.m_lists[0]), (std::vector<std::string>{"1B", "1A"}));
    EXPECT_EQ(entries(dialog.m_lists[2]), (std::vector<std::string>{"3A", "2A"}));
    const CPdsTable& table = dialog.m_table;
    EXPECT_EQ(table.rows.size(), 4u);
    ASSERT_EQ(table.columns.size(), 2u);
    // The columns hold the names in another order than the lists show them, and only the two lists
    // with names become columns, whereas without loading all four come back empty.
    EXPECT_EQ(table.columns[0].idfNames, (std::vector<std::string>{"1A", "1B"}));
    EXPECT_FALSE(table.columns[0].mirror);
    EXPECT_EQ(table.columns[1].idfNames, (std::vector<std::string>{"2A", "3A"}));
    EXPECT_TRUE(table.columns[1].mirror);
    EXPECT_FALSE(table.alignTop);
    EXPECT_FALSE(table.title);
    EXPECT_DOUBLE_EQ(table.gap, 0.25);
}

TEST_F(DiagramDialogTest, KqGrid2PdsDrawsWhatTheDialogArrangedAndCancelLeavesTheDrawing) {
    run("KQGRID2PDS", load() + "@dlg cancel click\n");
    EXPECT_TRUE(CKQBlk::GetAllEnt(db().modelSpaceId()).empty());

    // 2A moves to list 231, and the last script line answers the insertion point 0,0.
    run("KQGRID2PDS", load() + drag(23122, 2, 231) + "@dlg 214 check 0\n@dlg ok click\n0,0\n");
    std::vector<std::pair<std::string, geom::Point3d>> found;
    for (const cad::ObjectId id : frames())
        found.emplace_back(CXData::GetXData(id, kPdsIdfTag), CKQBlk::GetBlockpt(id));
    // frames() gives drawing order, so this also fixes that the first column is drawn from the
    // insertion point upward in steps of 60, the template's height, ending with 1A, and that 2A's
    // column then starts 110 to the right, level with 1A.
    const std::vector<std::pair<std::string, geom::Point3d>> expected = {
        {"3A", {0, 0, 0}}, {"1B", {0, 60, 0}}, {"1A", {0, 120, 0}}, {"2A", {110, 120, 0}}};
    ASSERT_EQ(found.size(), expected.size());
    for (std::size_t k = 0; k < expected.size(); ++k) {
        EXPECT_EQ(found[k].first, expected[k].first);
        EXPECT_NEAR(found[k].second.distanceTo(expected[k].second), 0, 1e-9) << expected[k].first;
    }
}

} // namespace
