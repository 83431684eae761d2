/*
 * Runs the room palette through one file-level pointer and one pending button id. A click first
 * records the button's id. Report, refresh and save then act on the table at once. The four
 * drawing buttons and the settings button queue the kqroomnumtool command on the current document
 * instead. When the document runs that command, kqroomnumtool reads the stored id, performs the
 * matching CRoomNumLine operation or the settings dialog, and refreshes the table after drawing
 * changes. kqsyspset creates the palette or toggles it, and CloseRoomPalette clears both the
 * palette and the stored id.
 */
#include "app/rooms/CRoomNumTool.h"

#include "app/core/VossikResources.h"
#include "app/rooms/CRoomNumLine.h"
#include "app/rooms/DLGTextCfg.h"
#include "app/rooms/RoomPointReport.h"

#include "os/Resources.h"
#include "ui/controls/TreeList.h"
#include "ui/frame/MainFrame.h"

#include "hostapp/session/CommandStack.h"
#include "hostapp/session/DocumentManager.h"
#include "hostapp/session/HostWindow.h"

namespace {

constexpr const char* kTitle = "房间编号";
constexpr unsigned kWindowStyle = 0x00400080;
constexpr ui::Rect kRect{0, 0, 200, 500};
constexpr unsigned kPaletteSetStyle = 30;
constexpr unsigned kDockingFirst = 1;
// Docking at the left and the right side.
constexpr unsigned kDockingSides = 0x5000;
constexpr ui::Rect kFloatingRect{30, 30, 200, 400};
// The band of buttons above the table.
constexpr int kBandHeight = 40;
constexpr int kButtonHeight = 20;
constexpr int kButtonsPerRow = 5;
constexpr int kButtonGap = 3;

// kButtons' order is also m_buttons' order, and LayOut relies on that to pair each button window
// with its row and column.
struct ButtonPlace {
    RoomButtonId id;
    const char* caption;
    int row;
    int column;
};

constexpr ButtonPlace kButtons[] = {
    {kNewLineButton, "新建", 0, 0},    {kAddTextButton, "增加", 0, 1}, {kDeletePointButton, "删除", 0, 2},
    {kExtendLineButton, "延长", 0, 3}, {kReportButton, "报表", 0, 4},  {kSettingsButton, "配置", 1, 0},
    {kRefreshButton, "刷新", 1, 1},    {kSaveButton, "保存", 1, 2},
};

// Null before the first kqsyspset, after a failed create, and after CloseRoomPalette.
std::unique_ptr<CRoomNumTool> palette;
// The id of the button pressed last; -1 until one is.
int pendingChoice = -1;

void sendToCurrentDocument(cad::Document* document, const std::string& text) {
    cad::CommandStack::instance().sendStringToExecute(document, text, false, true, true);
}

// The text settings dialog on the worker's settings; OK stores all seven.
void EditTextSettings(CRoomNumStyle& style) {
    // The scope ties DLGTextCfg's template id to textSettingsDialogTemplate for as long as it
    // lives, which covers doModal.
    const os::ResourceScope resources(
        VossikResourcesWith(DLGTextCfg::kTemplateId, &textSettingsDialogTemplate));
    DLGTextCfg dialog;
    dialog.height = style.HEIGHT;
    dialog.style = style.style;
    dialog.colour = style.col;
    dialog.layer = style.layer;
    // Cancel leaves both the worker's settings and the stored section untouched.
    if (dialog.doModal() != ui::IdOk)
        return;
    style.HEIGHT = dialog.height;
    style.style = dialog.style;
    style.col = dialog.colour;
    style.layer = dialog.layer;
    style.Save();
}

} // namespace

void CRoomButton::OnClicked() {
    // The id is stored even for the three immediate buttons. A later kqroomnumtool then falls to
    // its default case and does nothing.
    pendingChoice = id();
    auto* owner = dynamic_cast<CRoomNumTool*>(parent());
    switch (pendingChoice) {
    case kReportButton:
        if (owner) {
            // The table is written to memory before the report reads Data() and Items().
            owner->Table().TableToMemory();
            RoomPointReport(owner->Table().Data(), owner->Table().Items());
        }
        return;
    case kRefreshButton:
        if (owner)
            owner->Table().Refresh();
        return;
    case kSaveButton:
        if (owner)
            owner->Table().SaveToDrawing();
        return;
    default:
        break;
    }
    // The drawing and settings buttons only queue the command; pendingChoice tells kqroomnumtool
    // which one to perform. With no current document nothing is sent, and the stored id waits for
    // a later command.
    cad::focusMainWindow();
    cad::Document* document = cad::DocumentManager::instance().currentDocument();
    if (!document)
        return;
    sendToCurrentDocument(document, "\x1b\x1b");
    sendToCurrentDocument(document, "kqroomnumtool\n");
}

void CRoomNumTool::Build() {
    // The table is refreshed and styled only when its window was created. LayOut checks isWindow
    // for the same reason.
    if (m_table.Create(*this, kTableId)) {
        m_table.Refresh();
        m_table.setExtendedStyle(0);
        m_table.modifyStyle(0, ui::LvsEditLabels);
    }
    for (const ButtonPlace& place : kButtons) {
        auto button = std::make_unique<CRoomButton>(Deferred{});
        button->create(this, {}, place.id, ui::WsChild | ui::WsVisible | ui::BsPushButton, place.caption);
        button->showWindow(true);
        button->setFont(m_font);
        m_buttons.push_back(std::move(button));
    }
    LayOut();
}

void CRoomNumTool::LayOut() {
    const ui::Rect area = clientRect();
    if (ui::isWindow(&m_table))
        m_table.setWindowPos(area.left, area.top + kBandHeight, area.width(), area.height() - kBandHeight,
                             ui::NoZOrder);
    if (m_buttons.empty())
        return;
    // Each button is a fifth of the client width less the gap, placed at column times that width.
    // A 200-wide area gives 200/5 − 3 = 37, so the columns start at 0, 37, 74, 111 and 148, and 15
    // units stay free on the right.
    const int width = area.width() / kButtonsPerRow - kButtonGap;
    // k indexes both m_buttons and kButtons. This holds because Build makes one button per entry,
    // in order.
    for (std::size_t k = 0; k < m_buttons.size(); ++k)
        m_buttons[k]->setWindowPos(kButtons[k].column * width, kButtons[k].row * kButtonHeight, width,
                                   kButtonHeight, ui::NoZOrder);
}

ui::LResult CRoomNumTool::windowProc(unsigned message, ui::WParam wParam, ui::LParam lParam) {
    // The base class handles every message first. On WmCreate a result of -1 means creation
    // failed, and Build is skipped.
    const ui::LResult result = PaletteSet::windowProc(message, wParam, lParam);
    if (message == ui::WmCreate && result != -1) {
        Build();
    } else if (message == ui::WmSize) {
        LayOut();
    } else if (message == ui::WmCommand && ui::hiWord(wParam) == ui::BnClicked) {
        // The buttons' ids do not fit the message's 16 bits: the click goes back to the button that
        // sent it.
        const auto* sender = ui::fromLParam<ui::Window>(lParam);
        for (const std::unique_ptr<CRoomButton>& button : m_buttons)
            if (button.get() == sender)
                button->OnClicked();
    }
    return result;
}

void kqsyspset() {
    // An existing palette is only shown or hidden; docking and opacity are not set again.
    if (palette) {
        palette->showWindow(!palette->isVisible());
        return;
    }
    palette = std::make_unique<CRoomNumTool>();
    if (!palette->create(kTitle, kWindowStyle, kRect, &ui::mainFrame(), kPaletteSetStyle)) {
        // Nothing is left: a later call tries again.
        palette.reset();
        return;
    }
    palette->enableDocking(kDockingFirst);
    palette->setFloatingRect(kFloatingRect);
    palette->restoreControlBar(ui::DockSide::Left);
    palette->showWindow(true);
    if (palette->opacity() != ui::PaletteSet::kOpaque)
        palette->setOpacity(ui::PaletteSet::kOpaque);
    palette->showWindow(true);
    palette->enableDocking(kDockingSides);
    palette->restoreControlBar(ui::DockSide::Left);
    palette->dockControlBar(ui::DockSide::Left);
}

void kqroomnumtool() {
    // Before any click, and after CloseRoomPalette, the choice is -1 and the command does nothing.
    if (pendingChoice < 0)
        return;
    CRoomNumLine worker;
    switch (pendingChoice) {
    case kNewLineButton:
        worker.NewLine();
        break;
    case kAddTextButton:
        worker.AddText();
        break;
    case kDeletePointButton:
        worker.DeletePoint();
        break;
    case kExtendLineButton:
        worker.ExtendLine();
        break;
    // Settings returns before the refresh, because the drawing is unchanged.
    case kSettingsButton:
        EditTextSettings(worker.m_style);
        return;
    default:
        return;
    }
    // Only the four drawing operations reach here, so the table is refreshed after the lines they
    // changed.
    RefreshRoomTable();
}

void RefreshRoomTable() {
    if (palette)
        palette->Table().Refresh();
}

void CloseRoomPalette() {
    // Clearing the choice as well keeps a later kqroomnumtool from acting on a click made before
    // shutdown.
    palette.reset();
    pendingChoice = -1;
}
