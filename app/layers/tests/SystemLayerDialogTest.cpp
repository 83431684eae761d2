// Command KQMLayCFG and its dialog: the grid's rows become the configured systems (rows without a
// layer name dropped) saved into "kqcfg.ini", which the store loads again as they were; the drawing
// gets the layers it lacks; Cancel changes nothing; the line types offered come from the
// application folder's "acad.lin".

#include "VossikFixture.h"

#include "app/core/VossikResources.h"
#include "app/layers/DLGMLayer.h"

#include "config/DbBase.h"
#include "toolkit/KQLayer.h"

#include "testing/Input.h"

#include "cad/LinetypeFile.h"
#include "os/Resources.h"
#include "ui/dialog/ScriptedUser.h"
#include "ui/grid/Grid.h"

#include <filesystem>
#include <string>
#include <vector>

namespace {

using SystemLayerDialog = testsupport::VossikHost;

Blayerdata systemRecord(const char* name, const char* abbreviation, const char* layer, int colour,
                        const char* linetype) {
    Blayerdata record;
    record.LSYNAME = name;
    record.LSYJC = abbreviation;
    record.LNAME = layer;
    record.LCO = colour;
    record.LLINETYPE = linetype;
    return record;
}

// Each configured system as its text form.
std::vector<std::string> configured() {
    std::vector<std::string> texts;
    for (Blayerdata& record : DbBase::instance()->systemLayers.records)
        texts.push_back(record.class2str());
    return texts;
}

std::vector<layerdata> drawingLayers() {
    std::vector<layerdata> found;
    KQLayer::GetAllLayerdata(found, cad::DocumentManager::instance().workingDatabase());
    return found;
}

std::string layerColours() {
    std::string text;
    for (const layerdata& layer : drawingLayers())
        text += layer.name + ":" + std::to_string(layer.colour) + " ";
    return text;
}

void configure(std::vector<Blayerdata> systems) {
    DbBase::instance()->systemLayers.records = std::move(systems);
}

// The middle of the cell in the grid of the dialog as it opens for the configured systems, as the
// mouse actions give it ("X,Y" in the grid's client area).
std::string cellMiddle(int row, int col) {
    const os::ResourceScope resources(
        VossikResourcesWith(DLGMLayer::kTemplateId, &systemLayerDialogTemplate));
    DLGMLayer dialog;
    EXPECT_TRUE(dialog.createModeless());
    ui::Rect rect;
    EXPECT_TRUE(static_cast<ui::Grid*>(dialog.control(DLGMLayer::kGrid))->getCellRect(row, col, rect));
    dialog.destroyWindow();
    return std::to_string((rect.left + rect.right) / 2) + "," + std::to_string((rect.top + rect.bottom) / 2);
}

TEST_F(SystemLayerDialog, OKSavesTheRowsWithALayerNameAndAddsTheMissingLayers) {
    newDrawingWith({{.name = "L1", .color = 1}});
    configure({systemRecord("综合布线", "ZH", "L1", 3, "Continuous"),
               systemRecord("广播", "GB", "L2", 5, "DASHED")});
    // The second row loses its layer name; a new row gets one and a system name.
    testsupport::feed("@dlg 1204 edit 2,3\n@dlg 200 click\n@dlg 1204 edit 3,3 L3\n@dlg 1204 edit 3,1 新系统\n"
                      "@dlg ok click\n");
    KQMLayCFG();

    const std::vector<std::string> saved{"综合布线;ZH;L1;3;Continuous;", "新系统;;L3;7;Continuous;"};
    EXPECT_EQ(configured(), saved);
    EXPECT_EQ(layerColours(), "0:7 L1:1 L3:7 ") << "L1 keeps its colour; L2 is not made";
    EXPECT_EQ(os::resourceStackDepth(), 0u);
    EXPECT_EQ(shared::InputQueue::instance().peek(), nullptr);

    // The store takes the saved value as it loads the project again.
    configure({});
    DbBase::instance()->Getdata();
    EXPECT_EQ(configured(), saved);
}

// Cells dragged with the mouse: a system name moved to the next row, and a colour and line type
// copied there with Control held (the colour cell takes the colour its name gives, the line-type
// list one of its line types).
TEST_F(SystemLayerDialog, CellsDraggedOntoAnotherRowMoveOrWithControlCopyTheirValues) {
    newDrawingWith({});
    configure({systemRecord("综合布线", "ZH", "L1", 3, "Continuous"),
               systemRecord("广播", "GB", "L2", 5, "DASHED")});
    const auto mouse = [](const char* action, int row, int col) {
        return std::string("@dlg 1204 ") + action + " " + cellMiddle(row, col) + "\n";
    };
    testsupport::feed("@dlg 1204 click 1,1\n" + mouse("lbuttondown", 1, 1) + mouse("mousemove", 2, 1) +
                      mouse("lbuttonup", 2, 1) + mouse("lbuttondown", 1, 4) + mouse("mousemove", 1, 5) +
                      mouse("lbuttonup", 1, 5) + "@dlg 1204 ctrl down\n" + mouse("lbuttondown", 1, 4) +
                      mouse("mousemove", 2, 4) + mouse("lbuttonup", 2, 4) +
                      "@dlg 1204 ctrl up\n@dlg ok click\n");
    KQMLayCFG();

    EXPECT_EQ(configured(),
              (std::vector<std::string>{";ZH;L1;3;Continuous;", "综合布线;GB;L2;3;Continuous;"}));
    EXPECT_TRUE(ui::rejectedUserActions().empty());
    EXPECT_EQ(shared::InputQueue::instance().peek(), nullptr);
}

TEST_F(SystemLayerDialog, CancelChangesNeitherTheSystemsNorTheDrawing) {
    newDrawingWith({});
    configure({systemRecord("综合布线", "ZH", "L1", 3, "Continuous")});
    testsupport::feed("@dlg 200 click\n@dlg 1204 edit 2,3 L9\n@dlg cancel click\n");
    KQMLayCFG();
    EXPECT_EQ(configured(), std::vector<std::string>{"综合布线;ZH;L1;3;Continuous;"});
    EXPECT_EQ(layerColours(), "0:7 ");
    EXPECT_EQ(os::resourceStackDepth(), 0u);
}

TEST_F(SystemLayerDialog, TheLineTypesAreContinuousAndThoseOfTheApplicationFoldersFile) {
    const std::string file = testsupport::installation().root.file("acad.lin");
    EXPECT_EQ(DLGMLayer().m_linetypes, cad::StringArray{"Continuous"}) << "without the file";
    testsupport::writeBytes(file, std::string(cad::builtInLinetypeFile()));
    const cad::StringArray names = DLGMLayer().m_linetypes;
    std::filesystem::remove(file);
    ASSERT_EQ(names.size(), 25u);
    EXPECT_EQ(names[0], "Continuous");
    EXPECT_EQ(names[1], "BORDER");
}

} // namespace
