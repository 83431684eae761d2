/*
 * Collects a new frame's settings. onInitDialog fills the combo boxes from fixed lists and from
 * the template file's blocks whose names start with "KQ". It restores the saved frame type and
 * scale from DbBase, sets defaults, creates the preview and calls Update, then loads the attribute
 * rows of the resulting m_blockName into a grid without "TZINFO". Update derives the paper and
 * sheet size, calls Gather to rebuild m_data, m_blockName, m_tzinfo and m_bl, and refreshes the
 * preview. windowProc calls Update after the base handles a relevant selection change or click,
 * and onOK gathers once more.
 */
#include "app/sheets/DLGTKZJ.h"

#include "app/sheets/TKAttGrid.h"

#include "config/CKQPath.h"
#include "config/DbBase.h"
#include "toolkit/CKQBlk.h"

#include "os/NumberText.h"
#include "ui/controls/Button.h"

namespace {

const char* const kLengthenings[] = {"0",   "0.1", "0.2", "0.3", "0.4", "0.5",
                                     "0.6", "0.7", "0.8", "0.9", "1.0"};
const char* const kPapers[] = {"A0", "A1", "A2", "A3", "A4"};
const char* const kScales[] = {"50", "100", "150", "200", "250", "300", "400", "500", "1000"};
// Selected when the saved scale text parses to 0.
constexpr const char* kScaleWithoutDefault = "300";
constexpr const char* kFrameBlockPrefix = "KQ";

} // namespace

ui::DialogTemplate frameDialogTemplate() {
    const unsigned tab = ui::WsTabStop;
    const unsigned list = tab | unsigned{ui::CbsDropDownList} | ui::WsVScroll;
    // Radio buttons are created disabled, as is the paper combo box.
    const unsigned radio = tab | unsigned{ui::BsAutoRadioButton} | ui::WsDisabled;
    const unsigned check = tab | unsigned{ui::BsAutoCheckBox};
    using D = DLGTKZJ;
    return {"图框属性",
            ui::rectAt(0, 0, 420, 260),
            ui::WsPopup | ui::WsCaption,
            {{-1, ui::kStaticKind, "图框类型", ui::rectAt(7, 9, 40, 10), 0},
             {D::kFrameType, "combobox", "", ui::rectAt(50, 7, 110, 120), list},
             {-1, ui::kStaticKind, "图纸类型", ui::rectAt(7, 27, 40, 10), 0},
             {D::kPaper, "combobox", "", ui::rectAt(50, 25, 110, 120), list | ui::CbsSort | ui::WsDisabled},
             {D::kLandscape, ui::kButtonKind, "横式", ui::rectAt(50, 43, 40, 12), radio | ui::WsGroup},
             {D::kPortrait, ui::kButtonKind, "竖式", ui::rectAt(95, 43, 40, 12), radio},
             {D::kCustom, ui::kButtonKind, "自定义", ui::rectAt(7, 61, 50, 12), check},
             {-1, ui::kStaticKind, "长    度", ui::rectAt(7, 79, 40, 10), 0},
             {D::kSheetX, ui::kEditKind, "", ui::rectAt(50, 77, 110, 14), tab},
             {-1, ui::kStaticKind, "宽    度", ui::rectAt(7, 97, 40, 10), 0},
             {D::kSheetY, ui::kEditKind, "", ui::rectAt(50, 95, 110, 14), tab},
             {-1, ui::kStaticKind, "加    长", ui::rectAt(7, 115, 40, 10), 0},
             {D::kLengthening, "combobox", "", ui::rectAt(50, 113, 110, 120), list},
             {-1, ui::kStaticKind, "比    例", ui::rectAt(7, 133, 40, 10), 0},
             {D::kScale, "combobox", "", ui::rectAt(50, 131, 110, 120),
              tab | unsigned{ui::CbsDropDown} | ui::WsVScroll},
             {-1, ui::kStaticKind, "楼   层", ui::rectAt(7, 151, 40, 10), 0},
             {D::kFloor, ui::kEditKind, "", ui::rectAt(50, 149, 110, 14), tab},
             {D::kStatistics, ui::kButtonKind, "自动插入统计表", ui::rectAt(7, 169, 100, 12), check},
             {D::kPreviewFrame, ui::kStaticKind, "", ui::rectAt(7, 185, 153, 68), 0},
             {-1, ui::kStaticKind, "属性输入", ui::rectAt(170, 7, 60, 10), 0},
             {D::kGridFrame, ui::kStaticKind, "", ui::rectAt(170, 19, 243, 214), 0},
             {ui::IdOk, ui::kButtonKind, "确定", ui::rectAt(299, 239, 54, 14),
              tab | unsigned{ui::BsDefPushButton}},
             {ui::IdCancel, ui::kButtonKind, "取消", ui::rectAt(359, 239, 54, 14), tab}}};
}

DLGTKZJ::DLGTKZJ() : Dialog(kTemplateId) {}

bool DLGTKZJ::onInitDialog() {
    subclassDlgItem(kFrameType, m_frameTypes);
    subclassDlgItem(kPaper, m_papers);
    subclassDlgItem(kLengthening, m_lengthenings);
    subclassDlgItem(kScale, m_scales);
    for (const char* lengthening : kLengthenings)
        m_lengthenings.addString(lengthening);
    for (const char* paper : kPapers)
        m_papers.addString(paper);
    const KQtkattarr& defaults = DbBase::instance()->frameAttributes;
    cad::StringArray blocks;
    CKQBlk::GetAllBLKname(CKQPath::PathPrj() + kFrameTemplateFile, blocks);
    for (const std::string& block : blocks)
        if (block.starts_with(kFrameBlockPrefix))
            m_frameTypes.addString(block);
    // Searches the whole list; if the saved frame type isn't listed, the first type is selected.
    const int saved = m_frameTypes.findStringExact(-1, defaults.frameText);
    m_frameTypes.setCurSel(saved >= 0 ? saved : 0);
    for (const char* scale : kScales)
        m_scales.addString(scale);
    // A nonzero saved scale is put in as text, so a value not in kScales is kept; the scale box is
    // an editable drop-down.
    if (os::parseDouble(defaults.scaleText) == 0)
        m_scales.selectString(-1, kScaleWithoutDefault);
    else
        m_scales.setText(defaults.scaleText);
    m_papers.setCurSel(0);
    m_lengthenings.setCurSel(0);
    setDlgItemText(kFloor, "#F");
    checkDlgButton(kStatistics, 1);
    checkDlgButton(kLandscape, 1);
    // The preview is placed over the placeholder frame using its rectangle in client coordinates,
    // under an id offset by 1000 from the frame.
    m_preview.create(this, screenToClient(child(kPreviewFrame)->windowRect()), kPreviewFrame + 1000,
                     ui::WsChild | ui::WsVisible);
    m_preview.setRowNum(1);
    m_preview.setColNum(1);
    // Update must run before LoadFromBlock, because Gather inside it sets m_blockName.
    Update();
    m_atts.LoadFromBlock(m_blockName);
    // Unlike the attribute dialog, only "TZINFO" is hidden here; "BL" stays editable.
    m_grid = attributeGrid(*this, kGridFrame, kGrid, m_atts.rows, {"TZINFO"});
    return Dialog::onInitDialog();
}

std::string DLGTKZJ::selectedText(const ui::ComboBox& combo) const {
    return combo.itemText(combo.curSel());
}

void DLGTKZJ::Update() {
    const std::string paper = TKFrameData::PaperOf(selectedText(m_frameTypes));
    // An empty paper from the frame type leaves the current paper selection unchanged.
    if (!paper.empty())
        m_papers.selectString(-1, paper);
    const bool custom = isDlgButtonChecked(kCustom) == 1;
    const bool landscape = isDlgButtonChecked(kLandscape) == 1;
    // The size edits and the lengthening list are enabled only when the custom option is checked.
    // Then landscape disables the width edit and portrait disables the length edit.
    for (const int id : {kLengthening, kSheetX, kSheetY})
        child(id)->enableWindow(custom);
    child(landscape ? kSheetY : kSheetX)->enableWindow(false);
    // Without the custom option, the lengthening is 0 whatever the list shows.
    const double lengthening = custom ? os::parseDouble(selectedText(m_lengthenings)) : 0;
    const SheetSize sheet = TKFrameData::SheetSizeOf(selectedText(m_papers), lengthening, landscape);
    // The size is written with no decimals, and Gather reads it back, so m_data gets whole-number
    // sheet sizes.
    setDlgItemText(kSheetX, os::formatFixed(sheet.x, 0));
    setDlgItemText(kSheetY, os::formatFixed(sheet.y, 0));
    Gather();
    cad::ObjectId record;
    // The preview shows the block's record if it is found, and nothing otherwise.
    m_preview.init(CKQBlk::GetRecid(m_blockName, record) ? cad::ObjectIdArray{record} : cad::ObjectIdArray{});
}

void DLGTKZJ::Gather() {
    m_data.floor = dlgItemText(kFloor);
    m_data.frameType = selectedText(m_frameTypes);
    m_data.scale = os::parseDouble(dlgItemText(kScale));
    m_data.paper = selectedText(m_papers);
    m_data.landscape = isDlgButtonChecked(kLandscape) == 1;
    // The lengthening is "0" unless the custom option is checked, matching what Update used.
    m_data.lengthening = isDlgButtonChecked(kCustom) == 1 ? selectedText(m_lengthenings) : "0";
    m_data.statistics = isDlgButtonChecked(kStatistics) == 1 ? 1 : 0;
    m_data.sheetX = os::parseDouble(dlgItemText(kSheetX));
    m_data.sheetY = os::parseDouble(dlgItemText(kSheetY));
    // The block name and both texts are derived from m_data as just gathered, so they follow every
    // field above.
    m_blockName = m_data.ImportBlock();
    m_tzinfo = m_data.TzinfoText();
    m_bl = m_data.BLText();
}

void DLGTKZJ::onOK() {
    // The grid is read before Gather, because floor, scale and size typed without a triggering
    // event reach m_data only here.
    readAttributeGrid(*m_grid, m_atts.rows);
    Gather();
    Dialog::onOK();
}

ui::LResult DLGTKZJ::windowProc(unsigned message, ui::WParam wParam, ui::LParam lParam) {
    if (message == ui::WmCommand) {
        const int id = static_cast<int>(ui::loWord(wParam));
        const unsigned code = ui::hiWord(wParam);
        // Only these selection changes and clicks trigger Update. Typing in the floor, size or
        // scale edits does not.
        const bool choiceChanged = code == ui::CbnSelChange &&
                                   (id == kFrameType || id == kPaper || id == kLengthening || id == kScale);
        const bool clicked = code == ui::BnClicked && (id == kCustom || id == kLandscape || id == kPortrait);
        if (choiceChanged || clicked) {
            // The base runs first so the new selection or check state is in place before Update
            // reads it.
            const ui::LResult result = Dialog::windowProc(message, wParam, lParam);
            Update();
            return result;
        }
    }
    return Dialog::windowProc(message, wParam, lParam);
}
