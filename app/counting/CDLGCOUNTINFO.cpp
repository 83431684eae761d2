/*
 * Builds and runs the dialog in which a count frame's data is edited. The constructor gathers the
 * building, floor and zone texts of the drawing's count frames. onInitDialog puts those texts and
 * the record's values into the boxes, checks the quadrant button and shows the anchor. onOK
 * validates the boxes and writes them back into m_record. RunCountInfoDialog wraps the whole run:
 * the dialog works on absolute anchor coordinates, while the stored record keeps the anchor
 * relative to the outline's first vertex.
 */
#include "app/counting/CDLGCOUNTINFO.h"

#include "app/counting/FloorText.h"

#include "app/core/EntityTags.h"
#include "app/core/VossikResources.h"

#include "services/CBasedlg.h"
#include "services/CKQStr.h"
#include "services/WhiteSpace.h"
#include "toolkit/FSsget.h"
#include "toolkit/KQT.h"

#include "hostapp/editor/Editor.h"
#include "os/NumberText.h"
#include "os/Resources.h"
#include "ui/MessageBox.h"
#include "ui/controls/Button.h"

namespace {

constexpr const char* kCaption = "统计框属性";
constexpr const char* kAllSystems = "ALL";
// The anchor edit boxes show their values with two decimals, both on opening and after a pick.
constexpr int kAnchorDecimals = 2;
// Shown when IsValidFloorText rejects the trimmed floor text. An empty floor text gets its own,
// shorter message first.
constexpr const char* kFloorSyntaxMessage =
    "你输入的楼层有误，只能用(0 1 2 3 4 5 6 7 8 - / B , )表示。\n例如2,5表示2F,5F。\n2-5表示2F,3F,4F,5F。\n"
    "2/3表示2层和3层的隔层。\n B1表示地下一层";

using trelmo::services::trimmed;

// One quadrant button and the table flags it stands for.
struct Quadrant {
    // The dialog id of the radio button.
    int button;
    // The record's flags that this button sets in takeQuadrant, and that check it in onInitDialog.
    bool left;
    bool down;
};

// In the order OK reads them: the first checked one wins.
constexpr Quadrant kQuadrants[] = {
    {CDLGCOUNTINFO::kUpperRight, false, false},
    {CDLGCOUNTINFO::kUpperLeft, true, false},
    {CDLGCOUNTINFO::kLowerLeft, true, true},
    {CDLGCOUNTINFO::kLowerRight, false, true},
};

} // namespace

// Building, floor and zone are drop-downs that also take typed text. Systems is a drop-down list,
// so only its listed entries can be chosen. The four quadrant radios form one group: WsGroup on
// the first radio opens it, and WsGroup on OK closes it.
ui::DialogTemplate countInfoDialogTemplate() {
    const unsigned tab = ui::WsTabStop;
    const unsigned combo = tab | ui::CbsDropDown | ui::CbsAutoHScroll;
    const unsigned radio = tab | unsigned{ui::BsAutoRadioButton};
    using C = CDLGCOUNTINFO;
    return {kCaption,
            ui::rectAt(0, 0, 275, 127),
            ui::WsPopup | ui::WsCaption,
            {{-1, ui::kStaticKind, "楼   名", ui::rectAt(7, 9, 30, 10), 0},
             {C::kBuilding, "combobox", "", ui::rectAt(40, 7, 90, 100), combo},
             {-1, ui::kStaticKind, "楼   层", ui::rectAt(7, 27, 30, 10), 0},
             {C::kFloor, "combobox", "", ui::rectAt(40, 25, 90, 100), combo},
             {-1, ui::kStaticKind, "分   区", ui::rectAt(7, 45, 30, 10), 0},
             {C::kZone, "combobox", "", ui::rectAt(40, 43, 90, 100), combo},
             {-1, ui::kStaticKind, "系   统", ui::rectAt(7, 63, 30, 10), 0},
             {C::kSystems, "combobox", "", ui::rectAt(40, 61, 90, 100), tab | ui::CbsDropDownList},
             {C::kUpdateTable, ui::kButtonKind, "立即更新图例", ui::rectAt(7, 81, 90, 10),
              tab | unsigned{ui::BsAutoCheckBox}},
             {-1, ui::kStaticKind, "插入点X", ui::rectAt(7, 97, 30, 10), 0},
             {C::kAnchorX, ui::kEditKind, "", ui::rectAt(40, 95, 50, 12), tab},
             {-1, ui::kStaticKind, "插入点Y", ui::rectAt(95, 97, 30, 10), 0},
             {C::kAnchorY, ui::kEditKind, "", ui::rectAt(128, 95, 50, 12), tab},
             {C::kPickAnchor, ui::kButtonKind, "点取插入点", ui::rectAt(183, 95, 50, 12), tab},
             // The four quadrants of the anchor, each in its own cell of a 2 x 2 picture.
             {C::kUpperLeft, ui::kButtonKind, "单选1", ui::rectAt(140, 7, 62, 40), radio | ui::WsGroup},
             {C::kUpperRight, ui::kButtonKind, "单选1", ui::rectAt(204, 7, 62, 40), radio},
             {C::kLowerLeft, ui::kButtonKind, "单选1", ui::rectAt(140, 49, 62, 40), radio},
             {C::kLowerRight, ui::kButtonKind, "单选1", ui::rectAt(204, 49, 62, 40), radio},
             {ui::IdOk, ui::kButtonKind, "确定", ui::rectAt(160, 111, 50, 12),
              tab | ui::WsGroup | unsigned{ui::BsDefPushButton}},
             {ui::IdCancel, ui::kButtonKind, "取消", ui::rectAt(216, 111, 50, 12), tab}}};
}

// Every count frame of the drawing is read, this one included when it is already stored. Its own
// texts therefore appear in the lists too.
CDLGCOUNTINFO::CDLGCOUNTINFO(const CountFrameData& record) : Dialog(kTemplateId), m_record(record) {
    FSsget selection;
    cad::ObjectIdArray frames;
    selection.Getlinexss(kCountFrameTag, frames);
    for (const cad::ObjectId frame : frames) {
        CountFrameData other;
        other.ReadFrom(frame);
        m_buildings.push_back(other.building);
        m_floors.push_back(other.floor);
        m_zones.push_back(other.zone);
    }
    // The systems box offers only "ALL".
    m_systemsList.push_back(kAllSystems);
    CKQStr::RemoveSameStr(m_buildings, 1);
    CKQStr::RemoveSameStr(m_floors, 1);
    CKQStr::RemoveSameStr(m_zones, 1);
}

bool CDLGCOUNTINFO::onInitDialog() {
    // A record with blank systems text opens with "ALL" in the systems box.
    m_record.systems = trimmed(m_record.systems);
    if (m_record.systems.empty())
        m_record.systems = kAllSystems;
    subclassDlgItem(kBuilding, m_buildingBox);
    subclassDlgItem(kFloor, m_floorBox);
    subclassDlgItem(kZone, m_zoneBox);
    subclassDlgItem(kSystems, m_systemsBox);
    // Each box is filled from its collected list, together with the record's current text.
    CBasedlg::addsedata(&m_buildings, m_record.building, m_buildingBox);
    CBasedlg::addsedata(&m_floors, m_record.floor, m_floorBox);
    CBasedlg::addsedata(&m_zones, m_record.zone, m_zoneBox);
    CBasedlg::addsedata(&m_systemsList, m_record.systems, m_systemsBox);
    // The update check box starts checked on every opening, whatever was chosen the last time.
    checkDlgButton(kUpdateTable, ui::BstChecked);
    // The four entries cover every combination of left and down. So exactly one radio starts
    // checked: the one whose flags equal the record's.
    for (const Quadrant& quadrant : kQuadrants)
        checkDlgButton(quadrant.button, quadrant.left == m_record.left && quadrant.down == m_record.down
                                            ? ui::BstChecked
                                            : ui::BstUnchecked);
    showAnchor();
    return Dialog::onInitDialog();
}

void CDLGCOUNTINFO::showAnchor() {
    setDlgItemText(kAnchorX, KQT::double2str(m_record.offsetX, kAnchorDecimals));
    setDlgItemText(kAnchorY, KQT::double2str(m_record.offsetY, kAnchorDecimals));
}

// When no radio is checked, the record keeps the flags it had.
void CDLGCOUNTINFO::takeQuadrant() {
    for (const Quadrant& quadrant : kQuadrants) {
        if (isDlgButtonChecked(quadrant.button) == ui::BstChecked) {
            m_record.left = quadrant.left;
            m_record.down = quadrant.down;
            return;
        }
    }
}

// Returning before Dialog::onOK keeps the dialog open. Nothing reaches m_record until every check
// has passed.
void CDLGCOUNTINFO::onOK() {
    const std::string building = trimmed(dlgItemText(kBuilding));
    if (building.empty()) {
        ui::messageBox("楼名不能为空");
        return;
    }
    const std::string floor = trimmed(dlgItemText(kFloor));
    if (floor.empty()) {
        ui::messageBox("楼层不能为空");
        return;
    }
    if (!IsValidFloorText(floor)) {
        ui::messageBox(kFloorSyntaxMessage);
        return;
    }
    // Building and floor are stored trimmed. Zone and systems are stored as they were typed.
    m_record.building = building;
    m_record.floor = floor;
    m_record.zone = dlgItemText(kZone);
    m_record.systems = dlgItemText(kSystems);
    // m_updateTable changes only here, so a cancelled dialog leaves it at its initial true.
    m_updateTable = isDlgButtonChecked(kUpdateTable) == ui::BstChecked;
    takeQuadrant();
    m_record.offsetX = os::parseDouble(dlgItemText(kAnchorX));
    m_record.offsetY = os::parseDouble(dlgItemText(kAnchorY));
    Dialog::onOK();
}

// The typed values are taken first, for two reasons. The pick starts from the typed point, and a
// cancelled pick keeps what was typed rather than the values from before the dialog opened.
void CDLGCOUNTINFO::pickAnchor() {
    m_record.offsetX = os::parseDouble(dlgItemText(kAnchorX));
    m_record.offsetY = os::parseDouble(dlgItemText(kAnchorY));
    const geom::Point3d from{m_record.offsetX, m_record.offsetY, 0};
    beginEditorInput();
    geom::Point3d picked;
    if (cad::Editor::instance().getPoint(from, "\n请选择新的插入点:", picked) == cad::RTNORM) {
        m_record.offsetX = picked.x;
        m_record.offsetY = picked.y;
    }
    // showAnchor runs whether the pick succeeded or not, so the edit boxes always match m_record.
    endEditorInput();
    showAnchor();
}

// Only a click on "点取插入点" is handled here. Every other message goes to the base dialog.
ui::LResult CDLGCOUNTINFO::windowProc(unsigned message, ui::WParam wParam, ui::LParam lParam) {
    if (message == ui::WmCommand && ui::loWord(wParam) == kPickAnchor &&
        ui::hiWord(wParam) == ui::BnClicked) {
        pickAnchor();
        return 0;
    }
    return Dialog::windowProc(message, wParam, lParam);
}

bool RunCountInfoDialog(CountFrameData& record, bool& updateTable) {
    if (record.outline.empty())
        return false;
    const geom::Point3d first = record.outline.front();
    CountFrameData absolute = record;
    absolute.offsetX += first.x;
    absolute.offsetY += first.y;
    // The scope keeps the dialog's template available until the function returns, which covers the
    // whole modal run.
    const os::ResourceScope resources(
        VossikResourcesWith(CDLGCOUNTINFO::kTemplateId, &countInfoDialogTemplate));
    CDLGCOUNTINFO dialog(absolute);
    if (dialog.doModal() != ui::IdOk)
        return false;
    // The whole record is replaced, including the outline that the copy carried through unchanged.
    record = dialog.m_record;
    record.offsetX -= first.x;
    record.offsetY -= first.y;
    updateTable = dialog.m_updateTable;
    return true;
}
