// Quinsel loaded into the host: the bar docked at the top of the main frame with a tab per open
// drawing, the reactors keeping the tabs in step with the host's documents (made, opened, activated,
// saved, closed), a click on a tab through the bar activating its drawing, and the unload taking
// everything away again.
#include "tabbar/QuinselApp.h"
#include "tabbar/QuinselResources.h"
#include "tabbar/TabBar.h"

#include "cad/Database.h"
#include "hostapp/session/DrawingCommands.h"
#include "shared/HostServices.h"
#include "testing/HostTest.h"
#include "testing/OpenDrawings.h"
#include "testing/TempFolder.h"
#include "ui/frame/MainFrame.h"
#include "ui/frame/PaletteActions.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using cad::Document;
using cad::DocumentManager;
using cad::ModuleLoader;
using cad::Status;

class QuinselLoaded : public testsupport::HostTest {
protected:
    void SetUp() override {
        HostTest::SetUp();
        shared::HostSettings::instance().setOutputFolder(folder.path());
    }

    void load() { ASSERT_EQ(ModuleLoader::instance().load("Quinsel.arx"), Status::Ok); }

    // The tabs as "label" with the selected one in brackets, and whether the bar's documents are
    // the host's, in the host's order.
    static std::string tabs() {
        CTabBar* bar = CQuinselApp::TabBar();
        if (!bar)
            return "no bar";
        const CCustomTabCtrl& strip = bar->TabCtrl();
        std::string text;
        for (int i = 0; i < strip.GetItemCount(); ++i) {
            const std::string& label = strip.GetItem(i)->Label();
            text += (text.empty() ? "" : " ") + (i == strip.GetCurSel() ? "[" + label + "]" : label);
        }
        EXPECT_EQ(bar->Documents(), DocumentManager::instance().documents()) << "the tabs are in step";
        return text;
    }

    testsupport::TempFolder folder;
    DocumentManager& manager = DocumentManager::instance();
};

TEST_F(QuinselLoaded, TheBarDocksAtTheTopWithATabPerDrawingAndTheCurrentOneSelected) {
    testsupport::savedDrawing("a.dwg");
    Document* b = testsupport::savedDrawing("b.dwg");
    testsupport::savedDrawing("总图.dwg");
    manager.activateDocument(b);
    load();
    EXPECT_EQ(tabs(), "a.dwg [b.dwg] 总图.dwg");
    CTabBar* bar = CQuinselApp::TabBar();
    ASSERT_NE(bar, nullptr);
    EXPECT_EQ(bar->id(), kTabBarId);
    EXPECT_EQ(bar->parent(), &ui::mainFrame());
    EXPECT_EQ(bar->windowRect(), (ui::Rect{0, 0, ui::mainFrame().clientRect().width(), 11}));
    EXPECT_EQ(bar->TabCtrl().id(), kTabCtrlId);
    EXPECT_EQ(bar->TabCtrl().windowRect(), bar->windowRect()) << "the strip fills the bar";
}

TEST_F(QuinselLoaded, TheReactorsKeepTheTabsInStepWithTheDocuments) {
    testsupport::savedDrawing("a.dwg");
    testsupport::savedDrawing("b.dwg");
    Document* c = testsupport::savedDrawing("c.dwg");
    load();
    EXPECT_EQ(tabs(), "a.dwg b.dwg [c.dwg]");
    Document* made = cad::newDrawing();
    EXPECT_EQ(tabs(), "a.dwg b.dwg c.dwg [" + made->fileName() + "]") << "the activation selects it";
    manager.activateDocument(manager.documents()[1]);
    EXPECT_EQ(tabs(), "a.dwg [b.dwg] c.dwg " + made->fileName());
    // The selected middle tab's drawing closes: its tab goes, the selection first moves to the next
    // tab, then the host activates the next drawing.
    manager.closeDocument(manager.documents()[1]);
    EXPECT_EQ(tabs(), "a.dwg [c.dwg] " + made->fileName());
    ASSERT_EQ(manager.saveDocument(made, cad::drawingPath("1东区弱电平面图第三版修改稿.dwg")), Status::Ok);
    EXPECT_EQ(tabs(), "a.dwg [c.dwg] 1东区弱电平面图第三版修改...") << "saved while another is current";
    std::string opened;
    ASSERT_EQ(cad::openDrawing("b.dwg", opened), Status::Ok);
    EXPECT_EQ(tabs(), "a.dwg c.dwg 1东区弱电平面图第三版修改... [b.dwg]");
    manager.closeDocument(manager.currentDocument());
    EXPECT_EQ(tabs(), "a.dwg c.dwg [1东区弱电平面图第三版修改...]") << "the last tab: the previous one";
    manager.activateDocument(c);
    // A database without a document saved: no tab changes.
    cad::Database side(true);
    ASSERT_EQ(side.saveAs(folder / "block.dwg"), Status::Ok);
    EXPECT_EQ(tabs(), "a.dwg [c.dwg] 1东区弱电平面图第三版修改...");
}

TEST_F(QuinselLoaded, AClickOnATabActivatesItsDrawingThroughTheBar) {
    Document* a = testsupport::savedDrawing("a.dwg");
    testsupport::savedDrawing("b.dwg");
    load();
    // "a.dwg" is 35 pixels wide: its tab runs from 19 to 69.
    const auto act = [](std::string action, std::string point) {
        return ui::performBarAction({shared::InputKind::Directive,
                                     "bar",
                                     {"1001", "1002", std::move(action), std::move(point)},
                                     shared::Directive::Bar,
                                     0});
    };
    EXPECT_EQ(act("lbuttondown", "40,5"), std::nullopt);
    EXPECT_EQ(act("lbuttonup", "40,5"), std::nullopt);
    EXPECT_EQ(manager.currentDocument(), a);
    EXPECT_EQ(tabs(), "[a.dwg] b.dwg");
}

TEST_F(QuinselLoaded, UnloadingTakesTheBarAndTheReactorsAway) {
    testsupport::savedDrawing("a.dwg");
    const shared::ServiceSnapshot before = shared::HostServices::instance().snapshot();
    load();
    const shared::ServiceSnapshot loaded = shared::HostServices::instance().snapshot();
    EXPECT_EQ(loaded.at("dialog bars").size(), 1u);
    EXPECT_EQ(loaded.at("reactors").size(), before.at("reactors").size() + 2) << "document manager and event";
    ASSERT_EQ(ModuleLoader::instance().unload("Quinsel.arx"), Status::Ok);
    EXPECT_EQ(shared::HostServices::instance().snapshot(), before);
    EXPECT_EQ(CQuinselApp::TabBar(), nullptr);
    // Saving and closing afterwards reach nothing of the module.
    const std::string transcript = shared::CommandLine::instance().transcript();
    EXPECT_EQ(manager.saveDocument(manager.currentDocument()), Status::Ok);
    manager.closeDocument(manager.currentDocument());
    EXPECT_EQ(shared::CommandLine::instance().transcript(), transcript);
}

} // namespace
