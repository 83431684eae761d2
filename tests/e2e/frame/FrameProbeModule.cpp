// A test-only module that uses the host's frame as an application does: two status-bar panes
// inserted after the host's pane "模型" that say when they are clicked, a filter of window messages
// that takes double-clicks on the drawing view left of the Y axis, a palette set with a bitmap
// button that starts a command, a command that shows the progress meter and one that runs a
// report dialog with a tab control and a tree with check boxes. It prints what it
// hears, so the script's transcript shows it. Everything it adds it takes away as it unloads.

#include "cad/Vocabulary.h"
#include "geom/Point3d.h"
#include "hostapp/editor/DrawingViews.h"
#include "hostapp/session/CommandStack.h"
#include "hostapp/session/DocumentManager.h"
#include "hostapp/session/HostWindow.h"
#include "hostapp/session/ModuleApp.h"
#include "os/NumberText.h"
#include "shared/CommandLine.h"
#include "ui/controls/BitmapButton.h"
#include "ui/controls/Cursor.h"
#include "ui/controls/TabControl.h"
#include "ui/controls/TreeControl.h"
#include "ui/dialog/Dialog.h"
#include "ui/frame/MessageFilters.h"
#include "ui/frame/PaletteSet.h"
#include "ui/frame/ProgressMeter.h"
#include "ui/frame/StatusBar.h"

#include <memory>
#include <string>

namespace {

void print(const std::string& text) {
    shared::CommandLine::instance().print("\n" + text);
}

std::string pointText(ui::Point point) {
    return std::to_string(point.x) + "," + std::to_string(point.y);
}

// A pane with a switch that a left click turns over.
class SwitchPane : public ui::StatusPane {
public:
    SwitchPane(std::string text, std::string tip) {
        setText(std::move(text));
        setToolTipText(std::move(tip));
        setStyle(kOff);
        setMinWidth(ui::StatusBar::application().textWidth(this->text()));
    }
    void onLButtonDown(unsigned, ui::Point point) override {
        m_on = !m_on;
        setStyle(m_on ? kOn : kOff);
        ui::StatusBar::application().update();
        print("pane " + text() + (m_on ? " on" : " off") + " at " + pointText(point));
    }
    void onRButtonDown(unsigned, ui::Point point) override {
        print("pane " + text() + " right at " + pointText(point));
    }

private:
    static constexpr unsigned kOn = 8;
    static constexpr unsigned kOff = 2;
    bool m_on = false;
};

// Takes the left double-clicks on a drawing view whose point lies left of the Y axis.
bool doubleClickFilter(ui::Message* message) {
    if (message->id != ui::WmLButtonDblClk || !cad::isDrawingView(message->window))
        return false;
    const ui::Point pixel = ui::pointFromLParam(message->lParam);
    geom::Point3d world;
    cad::pixelToWorld(pixel, world);
    const bool taken = world.x < 0;
    print("filter: double-click at pixel " + pointText(pixel) + ", point " + os::formatFixed(world.x, 2) +
          "," + os::formatFixed(world.y, 2) + (taken ? ", handled" : ", passed on"));
    return taken;
}

constexpr int kLampButton = 20001;

// The palette: its button starts the progress command, as palettes start their work.
class LampPalette : public ui::Palette {
protected:
    ui::LResult windowProc(unsigned message, ui::WParam wParam, ui::LParam lParam) override {
        if (message == ui::WmCommand && ui::loWord(wParam) == kLampButton &&
            ui::hiWord(wParam) == ui::BnClicked) {
            print("button " + std::to_string(kLampButton) + " clicked");
            cad::focusMainWindow();
            if (cad::Document* document = cad::DocumentManager::instance().currentDocument())
                cad::CommandStack::instance().sendStringToExecute(document, "FRAMEPROGRESS\n", false, true,
                                                                  true);
        }
        return Palette::windowProc(message, wParam, lParam);
    }
};

struct Tools {
    ui::PaletteSet set;
    LampPalette palette;
    ui::BitmapButton lamp{ui::Window::Deferred{}};
};

std::unique_ptr<SwitchPane> g_link, g_tray;
std::unique_ptr<Tools> g_tools;

void showPalette() {
    if (g_tools) {
        g_tools->set.showWindow(true);
        return;
    }
    g_tools = std::make_unique<Tools>();
    Tools& tools = *g_tools;
    tools.set.create("灯具", 0x400080, {0, 0, 132, 500});
    tools.palette.create(tools.set, "照明");
    tools.lamp.create(&tools.palette, {0, 0, 32, 32}, kLampButton, ui::WsChild | ui::WsVisible);
    tools.lamp.setBitmap({1, 1, {gfx::Rgb{255, 255, 255}}}, ui::rgb(255, 255, 255));
    tools.lamp.setTooltipText("吸顶灯");
    tools.set.addPalette(tools.palette);
    tools.set.enableDocking(0x5000);
    tools.set.setFloatingRect({30, 30, 99, 400});
    tools.set.restoreControlBar(ui::DockSide::Left);
    tools.set.showWindow(true);
    tools.set.dockControlBar(ui::DockSide::Right);
}

void showProgress() {
    ui::setProgressMeter("正在统计...", 0, 4);
    for (int pos = 1; pos <= 4; ++pos)
        ui::setProgressMeterPos(pos);
    ui::restoreStatusBar();
}

// A report dialog with sheets in tabs (226) and the grouping entries in a tree with check boxes
// (230); it notes the tab chosen and each check box clicked with the state it had, and on OK the
// selected tab and every entry's state.
class ReportDialog : public ui::Dialog {
public:
    ReportDialog()
        : Dialog(ui::DialogTemplate{
              "统计表输出",
              {0, 0, 400, 300},
              ui::WsPopup | ui::WsCaption,
              {{226, ui::kTabKind, "", {0, 23, 400, 200}, ui::WsTabStop},
               {230, "SysTreeView32", "", {0, 200, 200, 280}, ui::TvsCheckBoxes},
               {ui::IdOk, ui::kButtonKind, "确定", {300, 270, 390, 290}, ui::WsTabStop}}}) {}

protected:
    bool onInitDialog() override {
        auto* tabs = dynamic_cast<ui::TabControl*>(control(226));
        for (const char* sheet : {"基本数据1", "基本数据2", "汇总表", "全系统基本表"})
            tabs->insertItem(tabs->itemCount(), sheet);
        subclassDlgItem(230, m_grouping);
        for (const char* entry : {"楼层", "分区", "房间"})
            m_grouping.setCheck(m_grouping.insertItem(entry), true);
        return true;
    }
    void onOK() override {
        std::string states;
        for (ui::TreeItem item = m_grouping.rootItem(); item != 0; item = m_grouping.nextSiblingItem(item))
            states += " " + m_grouping.itemText(item) + "=" + std::to_string(m_grouping.getCheck(item));
        print("report: tab " + std::to_string(dynamic_cast<ui::TabControl*>(control(226))->curSel()) +
              states);
        Dialog::onOK();
    }
    ui::LResult windowProc(unsigned message, ui::WParam wParam, ui::LParam lParam) override {
        if (message == ui::WmNotify) {
            const auto* header = ui::fromLParam<ui::NotifyHeader>(lParam);
            if (header->code == ui::TcnSelChange)
                print("report: tab " + std::to_string(dynamic_cast<ui::TabControl*>(control(226))->curSel()));
            unsigned where = 0;
            const ui::TreeItem item =
                header->code == ui::NmClick
                    ? m_grouping.hitTest(m_grouping.screenToClient(ui::cursorPos()), &where)
                    : 0;
            if (where == ui::TvhtOnItemStateIcon)
                print("report: check box " + m_grouping.itemText(item) + " was " +
                      std::to_string(m_grouping.getCheck(item)));
        }
        return Dialog::windowProc(message, wParam, lParam);
    }

private:
    ui::TreeControl m_grouping{ui::Window::Deferred{}};
};

void showReport() {
    ReportDialog().doModal();
}

// Inserts the panes after the last host pane named "模型", at the left end without one.
void insertPanes() {
    ui::StatusBar& bar = ui::StatusBar::application();
    int index = 0;
    for (int i = 0; i < bar.paneCount(); ++i)
        if (bar.pane(i)->text() == "模型")
            index = i + 1;
    g_link = std::make_unique<SwitchPane>("关联", "块和线是否自动关联");
    g_tray = std::make_unique<SwitchPane>("自动桥架", "连接块到桥架的时候是否自动找桥架");
    bar.insertPane(index, g_link.get());
    bar.insertPane(index, g_tray.get());
}

class FrameProbeApp : public cad::ModuleApp {
public:
    FrameProbeApp()
        : ModuleApp({{"FRAMEPROBE", "FRAMEPALETTE", "FRAMEPALETTE", cad::CommandFlag::Modal, &showPalette},
                     {"FRAMEPROBE", "FRAMEPROGRESS", "FRAMEPROGRESS", cad::CommandFlag::Modal, &showProgress},
                     {"FRAMEPROBE", "FRAMEREPORT", "FRAMEREPORT", cad::CommandFlag::Modal, &showReport}}) {}

protected:
    cad::AppResult onInitApp(void* packet) override {
        const cad::AppResult result = ModuleApp::onInitApp(packet);
        insertPanes();
        ui::addMessageFilter(&doubleClickFilter);
        return result;
    }
    cad::AppResult onUnloadApp(void* packet) override {
        ui::removeMessageFilter(&doubleClickFilter);
        ui::StatusBar::application().removePane(g_link.get());
        ui::StatusBar::application().removePane(g_tray.get());
        g_link.reset();
        g_tray.reset();
        g_tools.reset();
        return ModuleApp::onUnloadApp(packet);
    }
};

FrameProbeApp app;

} // namespace

extern "C" cad::AppResult cadModuleEntry(cad::AppMessage message, void* packet) {
    return app.dispatch(message, packet);
}
