/*
 * Runs the batch-plot dialog. The constructor loads the job and the scale from the settings
 * section, and onInitDialog fills the device, style-table and paper lists and sets the controls
 * from them. Each check-box click re-enables the fields that box governs, a device change refills
 * the papers, and the sheet button lets the designer pick sheets in the drawing while the dialog
 * waits. OK reads the controls into the job and saves the settings once a paper is chosen. It
 * closes only when one or more sheets are set.
 */
#include "app/sheets/KQPlotDialog.h"

#include "entities/FamilySettings.h"
#include "toolkit/FSsget.h"
#include "toolkit/KQT.h"
#include "toolkit/RecordSettings.h"

#include "hostapp/plot/PlotDevices.h"
#include "os/NumberText.h"
#include "ui/MessageBox.h"
#include "ui/controls/Button.h"
#include "ui/controls/Edit.h"
#include "ui/frame/MainFrame.h"

#include <cstdio>

namespace {

// The constructor reads this section and OK writes it, so the next dialog starts from the last
// accepted choice.
constexpr const char* kSection = "PLOTDATA";

std::string sheetCountText(std::size_t count) {
    char text[64];
    std::snprintf(text, sizeof text, "要打印的图纸共有%d张", static_cast<int>(count));
    return text;
}

// With no selection (curSel below 0) this gives an empty string, which OK takes as no paper
// chosen.
std::string selectedText(const ui::ComboBox& box) {
    return box.curSel() < 0 ? std::string() : box.itemText(box.curSel());
}

} // namespace

ui::DialogTemplate plotDialogTemplate() {
    const unsigned tab = ui::WsTabStop;
    // Auto check boxes toggle themselves on a click, so windowProc only has to call update.
    const unsigned check = tab | unsigned{ui::BsAutoCheckBox};
    const unsigned radio = tab | unsigned{ui::BsAutoRadioButton};
    const unsigned list = tab | ui::CbsDropDownList | ui::WsVScroll;
    const unsigned edit = tab | unsigned{ui::EsAutoHScroll} | ui::WsBorder;
    const unsigned group = unsigned{ui::BsGroupBox};
    using D = DLGPlot;
    return {"KQ批量打印",
            ui::rectAt(0, 0, 260, 196),
            ui::WsPopup | ui::WsCaption,
            {{-1, ui::kStaticKind, "打印机名称", ui::rectAt(7, 9, 50, 10), 0},
             {D::kDevice, "combobox", "", ui::rectAt(60, 7, 193, 100), list},
             {-1, ui::kStaticKind, "打印样式", ui::rectAt(7, 27, 50, 10), 0},
             {D::kStyleTable, "combobox", "", ui::rectAt(60, 25, 193, 100), list},
             {-1, ui::kButtonKind, "打印方向", ui::rectAt(7, 44, 120, 40), group},
             {D::kOrientationFromSheet, ui::kButtonKind, "自动", ui::rectAt(13, 56, 40, 10), check},
             {D::kLandscape, ui::kButtonKind, "横向", ui::rectAt(13, 69, 40, 10), radio | ui::WsGroup},
             {D::kPortrait, ui::kButtonKind, "竖向", ui::rectAt(63, 69, 40, 10), radio},
             {-1, ui::kButtonKind, "打印偏移", ui::rectAt(133, 44, 120, 40), group | ui::WsGroup},
             {D::kCentred, ui::kButtonKind, "居中", ui::rectAt(139, 56, 40, 10), check},
             {-1, ui::kStaticKind, "X=", ui::rectAt(139, 70, 12, 10), 0},
             {D::kOffsetX, ui::kEditKind, "", ui::rectAt(152, 68, 40, 12), edit},
             {-1, ui::kStaticKind, "Y=", ui::rectAt(196, 70, 12, 10), 0},
             {D::kOffsetY, ui::kEditKind, "", ui::rectAt(209, 68, 40, 12), edit},
             {-1, ui::kButtonKind, "打印比例", ui::rectAt(7, 90, 120, 40), group},
             {D::kFit, ui::kButtonKind, "布满", ui::rectAt(13, 102, 40, 10), check},
             {D::kPlottedUnits, ui::kEditKind, "", ui::rectAt(13, 114, 45, 12), edit},
             {-1, ui::kStaticKind, "：", ui::rectAt(61, 116, 8, 10), 0},
             {D::kDrawingUnits, ui::kEditKind, "", ui::rectAt(72, 114, 45, 12), edit},
             {-1, ui::kButtonKind, "打印图纸", ui::rectAt(133, 90, 120, 40), group},
             {D::kAutomaticPaper, ui::kButtonKind, "自动", ui::rectAt(139, 102, 40, 10), check},
             {D::kPaper, "combobox", "", ui::rectAt(139, 114, 108, 100), list},
             {D::kPickSheets, ui::kButtonKind, "选择打印图框", ui::rectAt(7, 140, 80, 14), tab},
             {D::kSheetCount, ui::kStaticKind, "", ui::rectAt(95, 142, 158, 10), 0},
             {ui::IdOk, ui::kButtonKind, "确定", ui::rectAt(146, 174, 50, 14),
              tab | unsigned{ui::BsDefPushButton}},
             {ui::IdCancel, ui::kButtonKind, "取消", ui::rectAt(203, 174, 50, 14), tab}}};
}

DLGPlot::DLGPlot() : Dialog(kTemplateId) {
    FCSettingsSection section(kSection);
    // The same settingItems list serves for writing at OK, so each key maps to the same field both
    // ways.
    trelmo::readSettings(section, [this](trelmo::RecordItems& items) { settingItems(items); });
}

// The automatic paper is stored as it is when OK stores the settings: always off.
void DLGPlot::settingItems(trelmo::RecordItems& items) {
    items.flag(m_job.autoorient, {.key = "ISFX", .fallback = "1"});
    items.flag(m_job.center, {.key = "ISPY", .fallback = "1"});
    items.flag(m_job.fit, {.key = "ISBL", .fallback = "1"});
    items.flag(m_job.a3, {.key = "ISTZ", .fallback = "1"});
    items.real(m_job.offsetx, {.key = "PYXX", .fallback = "0.0"});
    items.real(m_job.offsety, {.key = "PYYY", .fallback = "0.0"});
    items.real(m_drawingUnits, {.key = "BL", .fallback = "1.0"});
    items.text(m_job.paper, {.key = "TZNAME", .fallback = "A3"});
    items.text(m_job.device, {.key = "PRINTNAME"});
    items.text(m_job.styletable, {.key = "PRINTCTB", .fallback = "monochrome.ctb"});
}

bool DLGPlot::onInitDialog() {
    subclassDlgItem(kDevice, m_devices);
    subclassDlgItem(kStyleTable, m_styleTables);
    subclassDlgItem(kPaper, m_papers);
    // The device list must be filled and selected before fillPapers, which asks for the papers of
    // the selected device.
    fillDevices();
    for (const std::string& name : cad::plotStyleTableNames())
        m_styleTables.addString(name);
    m_styleTables.selectString(-1, m_job.styletable);
    fillPapers();
    checkDlgButton(kFit, m_job.fit);
    checkDlgButton(kAutomaticPaper, m_job.a3);
    // The automatic-paper box shows the saved flag but stays disabled, here and in every update.
    child(kAutomaticPaper)->enableWindow(false);
    checkDlgButton(kOrientationFromSheet, m_job.autoorient);
    checkDlgButton(kCentred, m_job.center);
    // Orientation always starts at landscape; only the automatic-orientation flag is remembered.
    checkRadioButton(kLandscape, kPortrait, kLandscape);
    // The scale shows as 1 to the saved drawing units, so a saved BL of 50 shows as 1 : 50.
    setDlgItemText(kPlottedUnits, "1");
    setDlgItemText(kDrawingUnits, KQT::double2str(m_drawingUnits, 2));
    setDlgItemText(kOffsetX, KQT::double2str(m_job.offsetx, 2));
    setDlgItemText(kOffsetY, KQT::double2str(m_job.offsety, 2));
    update();
    return Dialog::onInitDialog();
}

// The saved device, else the default printer (which becomes the saved one), else the first.
void DLGPlot::fillDevices() {
    for (const std::string& name : cad::plotDeviceNames())
        m_devices.addString(name);
    if (m_devices.selectString(-1, m_job.device) != ui::kListError)
        return;
    // The default printer's name is cut to 254 characters before it is looked up.
    const std::string printer = cad::defaultPrinterName().substr(0, 254);
    if (m_devices.selectString(-1, printer) != ui::kListError)
        m_job.device = printer;
    else
        m_devices.setCurSel(0);
}

// The selected device's papers, asked through the port of the first local printer; the saved paper
// selected, else the first.
void DLGPlot::fillPapers() {
    // The list is cleared first, because a device change calls this again and the old device's
    // papers must go.
    m_papers.resetContent();
    const std::vector<cad::PrinterPort> printers = cad::localPrinters();
    // With no local printer, the paper query gets an empty port name.
    const std::string port = printers.empty() ? std::string() : printers.front().portName;
    for (const std::string& name : cad::devicePaperNames(selectedText(m_devices), port))
        m_papers.addString(name);
    // An empty paper list leaves nothing selected, and OK then refuses with the virtual-printer
    // message.
    if (m_papers.count() == 0)
        return;
    // The saved paper must match a name exactly; an unknown one falls back to the first paper.
    const int saved = m_papers.findStringExact(-1, m_job.paper);
    m_papers.setCurSel(saved == ui::kListError ? 0 : saved);
}

void DLGPlot::update() {
    // Each checked box disables the fields it replaces: fit disables the two scale fields,
    // automatic orientation the radios, and centred the offsets.
    const bool fit = isDlgButtonChecked(kFit) != 0;
    child(kPlottedUnits)->enableWindow(!fit);
    child(kDrawingUnits)->enableWindow(!fit);
    const bool fromSheet = isDlgButtonChecked(kOrientationFromSheet) != 0;
    child(kLandscape)->enableWindow(!fromSheet);
    child(kPortrait)->enableWindow(!fromSheet);
    const bool centred = isDlgButtonChecked(kCentred) != 0;
    child(kOffsetX)->enableWindow(!centred);
    child(kOffsetY)->enableWindow(!centred);
    // These two controls are set the same way on every call, whatever the check boxes say.
    child(kAutomaticPaper)->enableWindow(false);
    child(kPaper)->enableWindow(true);
    setDlgItemText(kSheetCount, sheetCountText(m_sheets.size()));
}

void DLGPlot::pickSheets() {
    // The main frame is enabled and focused so the selection can run in the drawing while this
    // modal dialog is up. Afterwards the frame is disabled again and focus comes back here.
    ui::mainFrame().enableWindow(true);
    ui::mainFrame().setFocus();
    beginEditorInput();
    // The earlier sheets are dropped before the pick, so the new selection replaces them instead
    // of adding to them.
    m_sheets.clear();
    if (FSsget().Getss("请选择图框", kPlotSheetTypes, kPlotSheetTag, m_sheets))
        setDlgItemText(kSheetCount, sheetCountText(m_sheets.size()));
    ui::mainFrame().enableWindow(false);
    endEditorInput();
    setFocus();
}

void DLGPlot::onOK() {
    m_job.autoorient = isDlgButtonChecked(kOrientationFromSheet) != 0;
    m_job.landscape = isDlgButtonChecked(kLandscape) != 0;
    m_job.fit = isDlgButtonChecked(kFit) != 0;
    // A side of 0 or less (or empty) would give no scale, or one upside down: it counts as 1, so
    // the other side alone is taken.
    const auto side = [this](int id) {
        const double value = os::parseDouble(dlgItemText(id));
        return value > 0 ? value : 1.0;
    };
    const double plotted = side(kPlottedUnits);
    const double drawing = side(kDrawingUnits);
    // Worked example: 1 and 50 give m_drawingUnits 50 and a job scale of 0.02; 2 and 100 give the
    // same pair.
    m_drawingUnits = drawing / plotted;
    m_job.scale = plotted / drawing;
    m_job.a3 = isDlgButtonChecked(kAutomaticPaper) != 0;
    m_job.paper = selectedText(m_papers);
    // An empty paper returns before anything is saved and keeps the dialog open.
    if (m_job.paper.empty()) {
        ui::messageBox("你选择的纸张为空,可能你选择的打印机为虚拟打印机.");
        return;
    }
    m_job.center = isDlgButtonChecked(kCentred) != 0;
    m_job.offsetx = os::parseDouble(dlgItemText(kOffsetX));
    m_job.offsety = os::parseDouble(dlgItemText(kOffsetY));
    m_job.device = selectedText(m_devices);
    m_job.styletable = selectedText(m_styleTables);
    m_job.a3 = false;
    // The settings are written before the sheet check, so an OK refused for want of sheets still
    // saves the choices.
    FCSettingsSection section(kSection);
    trelmo::writeSettings(section, [this](trelmo::RecordItems& items) { settingItems(items); });
    m_job.frames = m_sheets;
    if (m_job.frames.empty()) {
        ui::messageBox("你没有选择对应的打印对象");
        return;
    }
    Dialog::onOK();
}

ui::LResult DLGPlot::windowProc(unsigned message, ui::WParam wParam, ui::LParam lParam) {
    // A new device refills the papers and keeps the saved paper when the new device offers it.
    if (message == ui::WmCommand && ui::loWord(wParam) == kDevice && ui::hiWord(wParam) == ui::CbnSelChange) {
        fillPapers();
        return 0;
    }
    if (message != ui::WmCommand || ui::hiWord(wParam) != ui::BnClicked)
        return Dialog::windowProc(message, wParam, lParam);
    switch (ui::loWord(wParam)) {
    // Clicks on the four check boxes only re-run update; other clicks, OK and Cancel among them,
    // go to the base dialog.
    case kFit:
    case kAutomaticPaper:
    case kOrientationFromSheet:
    case kCentred:
        update();
        return 0;
    case kPickSheets:
        pickSheets();
        return 0;
    default:
        return Dialog::windowProc(message, wParam, lParam);
    }
}
