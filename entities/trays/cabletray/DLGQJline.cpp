/*
 * Runs the cable tray settings dialog: a segment grid with one row per segment of m_tray and a
 * two-column property grid for the whole tray, both laid over static frames of a template built in
 * code. onInitDialog fills both grids from m_tray, which is dereferenced unchecked and so must be
 * set before the dialog runs. onOK writes the grids back into the tray and deletes marked
 * segments, while saveDefaults writes the property values to the settings instead.
 */
#include "entities/trays/cabletray/DLGQJline.h"

#include "entities/trays/cabletray/FCQJLine.h"

#include "entities/FamilySettings.h"
#include "entities/GridOverFrame.h"
#include "entities/NumberTexts.h"
#include "entities/PardelFolders.h"
#include "entities/PardelResources.h"
#include "entities/SplitText.h"

#include "services/FGridDataSet.h"
#include "services/LinetypeNames.h"
#include "toolkit/CTextStyle.h"

#include "cad/Database.h"
#include "os/Resources.h"
#include "ui/MessageBox.h"
#include "ui/controls/Button.h"
#include "ui/dc/Color.h"

#include <algorithm>

namespace {

// The property grid's rows.
enum PropertyRow {
    // The values are the grid's row indices, so a row added here needs its label at the same place
    // in kPropertyLabels; PropertyRows is the row count.
    Heading,
    Format,
    LineWidth,
    LineColor,
    Linetype,
    LinetypeScale,
    Appearance,
    RealWidth,
    TextHeight,
    TextStyle,
    TextColor,
    TextShown,
    TextPlace,
    JointShown,
    JointColor,
    PropertyRows
};

const char* const kPropertyLabels[PropertyRows] = {
    "名称",     "显示内容", "桥架宽度", "桥架颜色", "桥架线型", "线型比例", "桥架外观", "用实际宽",
    "文字高度", "文字样式", "文字颜色", "文字显示", "文字位置", "接头显示", "接头颜色"};

// One header for each of the seven columns fillSegments sets; the last column marks a segment for
// deletion.
const char* const kSegmentHeaders[] = {"序号", "长度", "宽度", "厚度", "隔仓", "显示标注", "删除"};

// Reads the key under kQJLineSection with def as the fallback and splits it at ";". For example,
// "50;75;" gives {"50","75"}, and an empty setting gives {""}, which the check below turns into an
// empty list.
cad::StringArray settingList(const char* def, const char* key) {
    cad::StringArray list;
    SplitText(ReadSetting(def, key, kQJLineSection), ";", list);
    // SplitText implies the final separator: a text ending in one leaves an empty last piece.
    if (!list.empty() && list.back().empty())
        list.pop_back();
    return list;
}

// Both grids are editable and let the user drag cells' values onto other cells.
std::unique_ptr<ui::Grid> gridOver(ui::Dialog& dialog, int frame, int id) {
    auto grid = gridOverFrame(dialog, frame, id, kBorderedGridStyle);
    grid->setEditable(true);
    grid->enableDragAndDrop(true);
    return grid;
}

// The entry of the list, or "" for an index outside it.
std::string entryAt(const cad::StringArray& list, int index) {
    return index >= 0 && static_cast<std::size_t>(index) < list.size() ? list[static_cast<std::size_t>(index)]
                                                                       : std::string();
}

} // namespace

// Lays out OK, Cancel, two empty static frames that the grids cover, the save-defaults button, the
// auto-text check box, and the text-position drop-down list with its label.
ui::DialogTemplate trayDialogTemplate() {
    const unsigned tab = ui::WsTabStop;
    return {
        "桥架参数设置",
        ui::rectAt(0, 0, 437, 233),
        ui::WsPopup | ui::WsCaption,
        {{ui::IdOk, ui::kButtonKind, "确定", ui::rectAt(345, 212, 39, 14),
          tab | unsigned{ui::BsDefPushButton}},
         {ui::IdCancel, ui::kButtonKind, "取消", ui::rectAt(390, 212, 40, 14), tab},
         {DLGQJline::kSegmentFrame, ui::kStaticKind, "", ui::rectAt(7, 7, 278, 219), 0},
         {DLGQJline::kPropertyFrame, ui::kStaticKind, "", ui::rectAt(290, 29, 140, 181), 0},
         {DLGQJline::kSaveDefaults, ui::kButtonKind, "保存缺省", ui::rectAt(291, 212, 35, 14), tab},
         {DLGQJline::kAutoText, ui::kButtonKind, "自动调整文字", ui::rectAt(289, 7, 61, 8),
          tab | unsigned{ui::BsAutoCheckBox}},
         {DLGQJline::kTextPosition, "combobox", "", ui::rectAt(357, 14, 73, 12), tab | ui::CbsDropDownList},
         {-1, ui::kStaticKind, "文字位置", ui::rectAt(291, 17, 56, 9), 0}}};
}

// Callers make this module current through os::ResourceScope before constructing the dialog, so
// that the kTemplateId template is found.
os::ResourceModule& trayResources() {
    return PardelResourcesWith(DLGQJline::kTemplateId, &trayDialogTemplate);
}

// Each drop-down list comes from its setting, or from the default given here; for example, without
// "weightlist" there are nine widths from 100 to 800.
DLGQJline::DLGQJline(ui::Window* parent)
    : Dialog(kTemplateId, parent),
      m_gcblList(settingList("1:0;1:9;2:8;3:7;4:6;5:5;6:4;7:3;8:2;9:1;0:1;", "GCBLLIST")),
      m_weightList(settingList("100;150;200;250;300;400;500;600;800;", "weightlist")),
      m_heightList(settingList("50;75;100;150;200;250;300;400;", "heightlist")),
      m_formatList(settingList("CT:WEIGHT*HEIGHT(GCBL);CT:WEIGHT*HEIGHT;", "SHOWFORMATLIST")) {}

DLGQJline::~DLGQJline() = default;

cad::StringArray DLGQJline::linetypeNames() {
    return trelmo::services::linetypeNames(FCPathApp() + "acad.lin");
}

// The grids are made before they are filled, and the combo box is subclassed before it gets its
// entries and selection.
bool DLGQJline::onInitDialog() {
    m_segments = gridOver(*this, kSegmentFrame, kSegmentGrid);
    m_properties = gridOver(*this, kPropertyFrame, kPropertyGrid);
    fillSegments();
    fillProperties();
    subclassDlgItem(kTextPosition, m_position);
    for (const std::string& entry : m_positionList)
        m_position.addString(entry);
    // A text position outside the list shows no selection.
    m_position.setCurSel(m_tray->SHOWMODE >= 0 && m_tray->SHOWMODE < 4 ? m_tray->SHOWMODE : -1);
    if (auto* autoText = dynamic_cast<ui::Button*>(child(kAutoText)))
        autoText->setCheck(m_tray->isautotext ? 1 : 0);
    // The position list is usable only while auto text is on; windowProc keeps this in step on
    // each click of the check box.
    m_position.enableWindow(m_tray->isautotext);
    return Dialog::onInitDialog();
}

// Row 0 holds the headers, and the number and length columns stay fixed; each following row is one
// segment.
void DLGQJline::fillSegments() {
    ui::Grid* grid = m_segments.get();
    const int count = static_cast<int>(m_tray->segments.size());
    grid->setRowCount(count + 1);
    grid->setColumnCount(7);
    grid->setFixedRowCount(1);
    grid->setFixedColumnCount(2);
    for (int col = 0; col < 7; ++col)
        FGridDataSet::SetStr(grid, 0, col, std::string(kSegmentHeaders[col]));
    for (int k = 0; k < count; ++k) {
        FCQJLineCfg& record = m_tray->segments[static_cast<std::size_t>(k)];
        // This writes into the tray itself: the stored length is refreshed from start, end and
        // bulge even if the dialog is later cancelled.
        record.length = FCQJLine::ARCdis(record.start, record.end, record.bulge);
        const int row = k + 1;
        FGridDataSet::SetStr(grid, row, 0, row);
        // Lengths, widths and heights show truncated to whole numbers, so 2500.7 shows as 2500.
        FGridDataSet::SetStr(grid, row, 1, static_cast<int>(record.length));
        FGridDataSet::SetList(grid, row, 2, IntToStr(static_cast<int>(record.QJWEIGHT)), m_weightList, true);
        FGridDataSet::SetList(grid, row, 3, IntToStr(static_cast<int>(record.QJHEIGHT)), m_heightList, true);
        FGridDataSet::SetList(grid, row, 4, record.GCBL, m_gcblList, true);
        FGridDataSet::SetCheck(grid, row, 5, record.showText);
        FGridDataSet::SetCheck(grid, row, 6, false);
    }
    for (int col = 0; col <= 4; ++col)
        grid->setColumnWidth(col, 45);
    // A current segment outside the tray shows no selection.
    if (m_segment >= 0 && m_segment < count) {
        // The picked segment's width, height and division cells turn yellow, and its row is
        // selected from column 0 to 5.
        const int row = m_segment + 1;
        for (int col = 2; col <= 4; ++col)
            grid->setItemBkColour(row, col, ui::rgb(255, 255, 0));
        grid->setSelectedRange({row, 0, row, 5});
    }
    grid->autoSize();
}

void DLGQJline::fillProperties() {
    ui::Grid* grid = m_properties.get();
    const FCQJLine& t = *m_tray;
    grid->setRowCount(PropertyRows);
    grid->setColumnCount(2);
    grid->setFixedRowCount(1);
    grid->setFixedColumnCount(1);
    grid->setColumnWidth(0, 70);
    grid->setColumnWidth(1, 150);
    for (int row = 0; row < PropertyRows; ++row)
        FGridDataSet::SetStr(grid, row, 0, std::string(kPropertyLabels[row]));
    FGridDataSet::SetStr(grid, Heading, 1, std::string("值"));
    FGridDataSet::SetList(grid, Format, 1, t.FORMAT, m_formatList, false);
    FGridDataSet::SetStr(grid, LineWidth, 1, t.LINEWEIGHT, 6);
    FGridDataSet::SetColor(grid, LineColor, 1, t.LINECO, true);
    FGridDataSet::SetList(grid, Linetype, 1, t.LINETYPE, linetypeNames(), true);
    FGridDataSet::SetStr(grid, LinetypeScale, 1, t.LINEBL, 6);
    // An appearance outside the list shows nothing.
    FGridDataSet::SetList(grid, Appearance, 1, entryAt(m_modeList, t.QJMODE), m_modeList, true);
    FGridDataSet::SetCheck(grid, RealWidth, 1, t.ISSANEK);
    FGridDataSet::SetStr(grid, TextHeight, 1, t.TEXTH, 6);
    cad::StringArray styles;
    CTextStyle::GetAllTextStyleName(styles, cad::Database::working());
    FGridDataSet::SetList(grid, TextStyle, 1, t.TEXTSTYLE, styles, true);
    FGridDataSet::SetColor(grid, TextColor, 1, t.TEXTCO, true);
    FGridDataSet::SetCheck(grid, TextShown, 1, t.ISSHOW);
    FGridDataSet::SetList(grid, TextPlace, 1, entryAt(m_positionList, t.SHOWMODE), m_positionList, true);
    FGridDataSet::SetCheck(grid, JointShown, 1, t.ISSHOWJT);
    FGridDataSet::SetColor(grid, JointColor, 1, t.JTCO, true);
    // The text-position row is hidden at zero height; the position is edited in the combo box,
    // which is all onOK reads.
    grid->setRowHeight(TextPlace, 0);
}

// Returns the appearance cell's index in m_modeList, or -1 when the text is not there; in that
// case onOK and saveDefaults leave QJMODE alone.
int DLGQJline::modeIndex() const {
    const std::string text = FGridDataSet::GetStr(m_properties.get(), Appearance, 1);
    const auto found = std::find(m_modeList.begin(), m_modeList.end(), text);
    return found == m_modeList.end() ? -1 : static_cast<int>(found - m_modeList.begin());
}

// Edits are committed first so that the cells hold what was typed. Unmarked segments take their
// width, height, division and label flag from their rows, and the marked ones are removed
// afterwards by their original indices, so the row numbers still match the segments while they are
// read.
void DLGQJline::onOK() {
    m_properties->endEditing();
    m_segments->endEditing();
    ui::Grid* grid = m_segments.get();
    const int count = static_cast<int>(m_tray->segments.size());
    std::vector<int> marked;
    for (int k = 0; k < count; ++k)
        if (FGridDataSet::GetCheck(grid, k + 1, 6))
            marked.push_back(k);
    // If every segment is marked, the dialog stays open with a message; a tray without segments
    // passes this check.
    if (count > 0 && static_cast<int>(marked.size()) == count) {
        ui::messageBox("\n不能删除全部,至少要保留一段");
        return;
    }
    for (int k = 0; k < count; ++k) {
        if (std::find(marked.begin(), marked.end(), k) != marked.end())
            continue;
        FCQJLineCfg& record = m_tray->segments[static_cast<std::size_t>(k)];
        record.QJWEIGHT = FGridDataSet::Getdouble(grid, k + 1, 2);
        record.QJHEIGHT = FGridDataSet::Getdouble(grid, k + 1, 3);
        record.GCBL = FGridDataSet::GetStr(grid, k + 1, 4);
        record.showText = FGridDataSet::GetCheck(grid, k + 1, 5);
    }
    if (!marked.empty())
        m_tray->delinid(marked);
    ui::Grid* props = m_properties.get();
    FCQJLine& t = *m_tray;
    t.FORMAT = FGridDataSet::GetStr(props, Format, 1);
    t.LINEWEIGHT = FGridDataSet::Getdouble(props, LineWidth, 1);
    t.LINECO = static_cast<std::int16_t>(FGridDataSet::GetColor(props, LineColor, 1));
    t.LINETYPE = FGridDataSet::GetStr(props, Linetype, 1);
    t.LINEBL = FGridDataSet::Getdouble(props, LinetypeScale, 1);
    if (const int mode = modeIndex(); mode >= 0)
        t.QJMODE = static_cast<std::int16_t>(mode);
    t.ISSANEK = FGridDataSet::GetCheck(props, RealWidth, 1);
    t.TEXTH = FGridDataSet::Getdouble(props, TextHeight, 1);
    t.TEXTSTYLE = FGridDataSet::GetStr(props, TextStyle, 1);
    t.TEXTCO = static_cast<std::int16_t>(FGridDataSet::GetColor(props, TextColor, 1));
    t.ISSHOW = FGridDataSet::GetCheck(props, TextShown, 1);
    t.ISSHOWJT = FGridDataSet::GetCheck(props, JointShown, 1);
    t.JTCO = static_cast<std::int16_t>(FGridDataSet::GetColor(props, JointColor, 1));
    // Without a picked entry the text position stays as it was.
    if (m_position.curSel() >= 0)
        t.SHOWMODE = static_cast<std::int16_t>(m_position.curSel());
    if (auto* autoText = dynamic_cast<ui::Button*>(child(kAutoText)))
        t.isautotext = autoText->getCheck() == 1;
    // upautotext runs only after every other field has been stored.
    if (t.isautotext)
        t.upautotext();
    Dialog::onOK();
}

// Stores the property grid's values as the defaults under kQJLineSection and leaves the tray
// untouched. Numbers are written as their cell text, colours and the appearance index as integers,
// and flags as booleans.
void DLGQJline::saveDefaults() {
    m_properties->endEditing();
    m_segments->endEditing();
    ui::Grid* props = m_properties.get();
    const auto flag = [&](int row) { return FGridDataSet::GetCheck(props, row, 1); };
    WriteSetting(FGridDataSet::GetStr(props, Format, 1), "FORMAT", kQJLineSection);
    WriteSetting(FGridDataSet::GetStr(props, LineWidth, 1), "LINEWEIGHT", kQJLineSection);
    WriteSettingInt(FGridDataSet::GetColor(props, LineColor, 1), "LINECO", kQJLineSection);
    WriteSetting(FGridDataSet::GetStr(props, Linetype, 1), "LINETYPE", kQJLineSection);
    WriteSetting(FGridDataSet::GetStr(props, LinetypeScale, 1), "LINEBL", kQJLineSection);
    if (const int mode = modeIndex(); mode >= 0)
        WriteSettingInt(mode, "QJMODE", kQJLineSection);
    WriteSettingBool(flag(RealWidth), "ISSANEK", kQJLineSection);
    WriteSetting(FGridDataSet::GetStr(props, TextHeight, 1), "TEXTH", kQJLineSection);
    WriteSetting(FGridDataSet::GetStr(props, TextStyle, 1), "TEXTSTYLE", kQJLineSection);
    WriteSettingInt(FGridDataSet::GetColor(props, TextColor, 1), "TEXTCO", kQJLineSection);
    WriteSettingBool(flag(TextShown), "ISSHOW", kQJLineSection);
    // Unlike onOK, an unselected text position is still written, as -1.
    WriteSettingInt(m_position.curSel(), "SHOWMODE", kQJLineSection);
    WriteSettingBool(flag(JointShown), "ISSHOWJT", kQJLineSection);
    WriteSettingInt(FGridDataSet::GetColor(props, JointColor, 1), "JTCO", kQJLineSection);
}

// The save-defaults click is handled here and does not close the dialog. The auto-text click
// reaches the base first, and then the combo box is enabled to match the new check state.
ui::LResult DLGQJline::windowProc(unsigned message, ui::WParam wParam, ui::LParam lParam) {
    if (message == ui::WmCommand && ui::hiWord(wParam) == ui::BnClicked) {
        if (ui::loWord(wParam) == kSaveDefaults) {
            saveDefaults();
            return 0;
        }
        if (ui::loWord(wParam) == kAutoText) {
            const ui::LResult result = Dialog::windowProc(message, wParam, lParam);
            if (auto* autoText = dynamic_cast<ui::Button*>(child(kAutoText)))
                m_position.enableWindow(autoText->getCheck() == 1);
            return result;
        }
    }
    return Dialog::windowProc(message, wParam, lParam);
}
