#pragma once
// The room palette "房间编号": a palette set with eight buttons over the room table. The four
// drawing buttons and the settings button store their choice and send "kqroomnumtool" to the
// current drawing, whose worker performs the choice inside a command; refresh, save and report
// work at once on the table. One palette exists at most, made by the first KQSYSPSET.

#include "app/rooms/CMySuperGrid.h"

#include "ui/controls/Button.h"
#include "ui/dc/Font.h"
#include "ui/frame/PaletteSet.h"

#include <memory>
#include <vector>

// The buttons' ids: the pending choice they store.
enum RoomButtonId : int {
    kNewLineButton = 111111,
    kAddTextButton = 222222,
    kDeletePointButton = 333333,
    kExtendLineButton = 444444,
    kReportButton = 555555,
    kSettingsButton = 666666,
    kRefreshButton = 777777,
    kSaveButton = 888888,
};

// A palette button that performs its own click.
class CRoomButton : public ui::Button {
public:
    using ui::Button::Button;
    void OnClicked();
};

class CRoomNumTool : public ui::PaletteSet {
public:
    static constexpr int kTableId = 4097;

    CMySuperGrid& Table() { return m_table; }

protected:
    // Creation builds the table (filled by a refresh) and the buttons; every size change lays
    // them out; a button's click goes back to the button.
    ui::LResult windowProc(unsigned message, ui::WParam wParam, ui::LParam lParam) override;

private:
    void Build();
    void LayOut();

    CMySuperGrid m_table;
    std::vector<std::unique_ptr<CRoomButton>> m_buttons;
    ui::Font m_font{"宋体", 12, ui::FwNormal};
};

// KQSYSPSET: shows the palette, creating it on the first call; later calls toggle its visibility.
void kqsyspset();
// kqroomnumtool: performs the choice of the drawing or settings button pressed last; nothing
// before any button was pressed.
void kqroomnumtool();
// Refreshes the room table when the palette exists.
void RefreshRoomTable();
// Destroys the palette and forgets the choice: the module's shut-down step.
void CloseRoomPalette();
