/*
 * Builds the broadcast line's dialog from a template made in code. The constructor loads the start
 * and end modes, layout mode, count and spacing texts from the settings section. onInitDialog
 * fills the combos and radio buttons and builds a two-column grid of the line's drawing settings.
 * windowProc updates the fields from clicks and combo edits and calls refresh. onOK checks the
 * middle speaker count and copies the grid into m_line. The destructor writes the modes and texts
 * back as defaults.
 */
#include "entities/trays/pasline/DLGPAS.h"

#include "entities/trays/pasline/FCPASLine.h"

#include "entities/FamilySettings.h"
#include "entities/GridOverFrame.h"
#include "entities/NumberTexts.h"
#include "entities/PardelResources.h"

#include "services/FGridDataSet.h"

#include "os/CleanupFailure.h"
#include "os/NumberText.h"
#include "os/Resources.h"
#include "ui/MessageBox.h"
#include "ui/controls/Button.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdlib>

namespace {

constexpr const char* kSection = FCPASLine::kSettingsSection;

// The enumerators are grid rows in order, and GridRows is their count, which sizes kLabels and the
// grid.
enum GridRow { Heading, MoveBlocks, Width, CableType, ConduitType, ShowLength, GridRows };
const char* const kLabels[GridRows] = {"名称",       "调整块位置", "广播线宽度",
                                       "广播线类型", "广播管类型", "显示线长"};

// The whole part of a real, held within int: a text of any size converts without overflow.
int wholeNumber(double value) {
    // For example, 3.9 gives 3, -3.7 gives -3, and 1e12 gives INT_MAX.
    return static_cast<int>(std::clamp(std::trunc(value), double{INT_MIN}, double{INT_MAX}));
}

// Integer conversion of a text: its leading whole number, 0 when there is none.
int toInt(const std::string& text) {
    // For example, "15.9" gives 15.
    return wholeNumber(os::parseDouble(text));
}

} // namespace

// Each radio group uses three consecutive ids from kStartNone and kEndNone. windowProc and refresh
// depend on that order.
ui::DialogTemplate broadcastDialogTemplate() {
    const unsigned tab = ui::WsTabStop;
    const unsigned radio = unsigned{ui::BsRadioButton};
    return {"广播信息设置",
            ui::rectAt(0, 0, 300, 220),
            ui::WsPopup | ui::WsCaption,
            {{ui::IdOk, ui::kButtonKind, "确定", ui::rectAt(190, 200, 45, 14),
              tab | unsigned{ui::BsDefPushButton}},
             {ui::IdCancel, ui::kButtonKind, "取消", ui::rectAt(245, 200, 45, 14), tab},
             {-1, ui::kButtonKind, "起点", ui::rectAt(7, 7, 135, 30), unsigned{ui::BsGroupBox}},
             {DLGPAS::kStartNone, ui::kButtonKind, "空", ui::rectAt(12, 18, 35, 10), tab | radio},
             {DLGPAS::kStartNone + 1, ui::kButtonKind, "喇叭", ui::rectAt(52, 18, 35, 10), radio},
             {DLGPAS::kStartNone + 2, ui::kButtonKind, "接线盒", ui::rectAt(92, 18, 45, 10), radio},
             {-1, ui::kButtonKind, "终点点", ui::rectAt(150, 7, 140, 30), unsigned{ui::BsGroupBox}},
             {DLGPAS::kEndNone, ui::kButtonKind, "空", ui::rectAt(155, 18, 35, 10), tab | radio},
             {DLGPAS::kEndNone + 1, ui::kButtonKind, "喇叭", ui::rectAt(195, 18, 35, 10), radio},
             {DLGPAS::kEndNone + 2, ui::kButtonKind, "接线盒", ui::rectAt(235, 18, 45, 10), radio},
             {DLGPAS::kFixedCount, ui::kButtonKind, "定数模式", ui::rectAt(7, 45, 60, 10), tab | radio},
             {-1, ui::kStaticKind, "中间喇叭数量", ui::rectAt(70, 45, 55, 10), 0},
             {DLGPAS::kCountCombo, "combobox", "", ui::rectAt(130, 43, 60, 12), tab | ui::CbsDropDown},
             {DLGPAS::kFixedSpacing, ui::kButtonKind, "定长模式", ui::rectAt(7, 62, 60, 10), tab | radio},
             {-1, ui::kStaticKind, "喇叭间距离(m)", ui::rectAt(70, 62, 55, 10), 0},
             {DLGPAS::kSpacingCombo, "combobox", "", ui::rectAt(130, 60, 60, 12), tab | ui::CbsDropDown},
             {DLGPAS::kSummary, ui::kStaticKind, "", ui::rectAt(7, 80, 283, 10), 0},
             {DLGPAS::kGridFrame, ui::kStaticKind, "", ui::rectAt(7, 95, 283, 100), 0},
             {DLGPAS::kSaveDefaults, ui::kButtonKind, "保存缺省", ui::rectAt(7, 200, 45, 14), tab}}};
}

os::ResourceModule& broadcastResources() {
    // Registers this template under kTemplateId, so Dialog(kTemplateId) can find it.
    return PardelResourcesWith(DLGPAS::kTemplateId, &broadcastDialogTemplate);
}

// Missing settings fall back to speaker at both ends, fixed count, 5 speakers and a spacing of 15.
DLGPAS::DLGPAS(ui::Window* parent)
    : Dialog(kTemplateId, parent), m_startMode(toInt(ReadSetting("1", "SMODE", kSection))),
      m_endMode(toInt(ReadSetting("1", "EMODE", kSection))),
      m_layoutMode(toInt(ReadSetting("0", "DMODE", kSection))),
      m_countText(ReadSetting("5", "PASNUM", kSection)),
      m_spacingText(ReadSetting("15", "EVERDIS", kSection)) {}

DLGPAS::~DLGPAS() {
    // The writes run whether the dialog ended with OK or cancel.
    os::cleanUp([this] {
        WriteSettingInt(m_startMode, "SMODE", kSection);
        WriteSettingInt(m_endMode, "EMODE", kSection);
        WriteSettingInt(m_layoutMode, "DMODE", kSection);
        WriteSetting(m_countText, "PASNUM", kSection);
        WriteSetting(m_spacingText, "EVERDIS", kSection);
    });
}

bool DLGPAS::onInitDialog() {
    // The combos are attached before their texts are set. refresh can run before the grid exists
    // because it never touches the grid.
    subclassDlgItem(kCountCombo, m_countCombo);
    subclassDlgItem(kSpacingCombo, m_spacingCombo);
    m_countCombo.setText(m_countText);
    m_spacingCombo.setText(m_spacingText);
    refresh();
    m_grid = gridOverFrame(*this, kGridFrame, kGrid, kBorderedGridStyle);
    m_grid->setEditable(true);
    m_grid->setRowCount(GridRows);
    m_grid->setColumnCount(2);
    m_grid->setFixedRowCount(1);
    m_grid->setFixedColumnCount(1);
    for (int row = 0; row < GridRows; ++row)
        FGridDataSet::SetStr(m_grid.get(), row, 0, std::string(kLabels[row]));
    FGridDataSet::SetStr(m_grid.get(), Heading, 1, std::string("值"));
    // Without a line, only the labels and the heading are filled.
    if (m_line) {
        // MOVEDIS shows no decimals and LINEWEIGHT shows two, matching the decimals of their items
        // in FCPASLine.
        FGridDataSet::SetStr(m_grid.get(), MoveBlocks, 1, m_line->MOVEDIS, 0);
        FGridDataSet::SetCheck(m_grid.get(), MoveBlocks, 1, m_line->IFMOVWBLK);
        FGridDataSet::SetStr(m_grid.get(), Width, 1, m_line->LINEWEIGHT, 2);
        FGridDataSet::SetStr(m_grid.get(), CableType, 1, m_line->LTYPE);
        FGridDataSet::SetStr(m_grid.get(), ConduitType, 1, m_line->GTYPE);
        FGridDataSet::SetCheck(m_grid.get(), ShowLength, 1, m_line->IFSHOWLEN);
    }
    return Dialog::onInitDialog();
}

int DLGPAS::countForSpacing() const {
    const double spacing = os::parseDouble(m_spacingText);
    // The check compares whole parts. Spacing "15" against length "15.9" counts as 15 >= 15, so
    // there are no middle speakers.
    if (spacing <= 0 || toInt(m_spacingText) >= toInt(m_lengthText))
        return 0;
    // The spacing count is rounded. Length 100 with spacing 15 gives trunc(6.67+0.5) = 7
    // intervals, so 6 middle speakers.
    return wholeNumber(os::parseDouble(m_lengthText) / spacing + 0.5) - 1;
}

std::string DLGPAS::summary() const {
    // e counts the ends set to speaker, which is mode 1 in each radio group.
    const int e = (m_startMode == 1) + (m_endMode == 1);
    const double length = os::parseDouble(m_lengthText);
    if (m_layoutMode == 0) {
        // A negative count text is treated as 0. Length 100, count 5 and speakers at both ends
        // give 7 speakers, spaced 16.7 on average.
        const long long n = std::max(0, toInt(m_countText));
        return FormatString("线共%s米,广播%lld,平均广播间距离%.1f", m_lengthText.c_str(), e + n,
                            length / (n + 1));
    }
    const double spacing = os::parseDouble(m_spacingText);
    if (spacing > 0 && toInt(m_spacingText) < toInt(m_lengthText)) {
        // f is the rounded number of intervals, so there are f−1 middle speakers and the average
        // spacing is length/f.
        const long long f = wholeNumber(length / spacing + 0.5);
        return FormatString("线共%s米,广播%lld,平均广播间距离%.1f", m_lengthText.c_str(), e + f - 1,
                            length / static_cast<double>(f));
    }
    // With no middle speakers the text depends only on the end speakers, and the average spacing
    // is the whole length.
    if (e == 0)
        return FormatString("线共%s米,没有布置广播", m_lengthText.c_str());
    return FormatString("线共%s米,广播%d,平均广播间距离%.1f", m_lengthText.c_str(), e, length);
}

void DLGPAS::refresh() {
    const auto setRadios = [&](int first, int mode) {
        // A stored mode outside 0..2 leaves the whole group unchecked.
        if (mode < 0 || mode > 2)
            return;
        for (int k = 0; k < 3; ++k)
            if (auto* button = dynamic_cast<ui::Button*>(child(first + k)))
                button->setCheck(k == mode ? 1 : 0);
    };
    setRadios(kStartNone, m_startMode);
    setRadios(kEndNone, m_endMode);
    if (auto* button = dynamic_cast<ui::Button*>(child(kFixedCount)))
        button->setCheck(m_layoutMode == 0 ? 1 : 0);
    if (auto* button = dynamic_cast<ui::Button*>(child(kFixedSpacing)))
        button->setCheck(m_layoutMode == 1 ? 1 : 0);
    if (ui::Window* count = child(kCountCombo))
        count->enableWindow(m_layoutMode == 0);
    if (ui::Window* spacing = child(kSpacingCombo))
        spacing->enableWindow(m_layoutMode == 1);
    if (ui::Window* line = child(kSummary))
        line->setText(summary());
}

void DLGPAS::onOK() {
    if (m_grid)
        m_grid->endEditing();
    // In fixed spacing mode the count is recomputed from the current length and spacing, as the
    // summary shows it.
    const int count = m_layoutMode == 0 ? std::max(0, toInt(m_countText)) : countForSpacing();
    // A count the line cannot file would come back wrapped: the dialog stays open for another.
    if (count > FCPASLine::kMaxCount) {
        ui::messageBox(FormatString("中间喇叭数量不能超过%d", FCPASLine::kMaxCount));
        return;
    }
    m_resultCount = count;
    // The grid goes into the line only when one was given. m_resultCount is set either way.
    if (m_line && m_grid)
        takeGrid(*m_line);
    Dialog::onOK();
}

void DLGPAS::takeGrid(FCPASLine& line) const {
    ui::Grid* grid = m_grid.get();
    line.IFMOVWBLK = FGridDataSet::GetCheck(grid, MoveBlocks, 1);
    line.MOVEDIS = FGridDataSet::Getdouble(grid, MoveBlocks, 1);
    line.LINEWEIGHT = FGridDataSet::Getdouble(grid, Width, 1);
    line.LTYPE = FGridDataSet::GetStr(grid, CableType, 1);
    line.GTYPE = FGridDataSet::GetStr(grid, ConduitType, 1);
    line.IFSHOWLEN = FGridDataSet::GetCheck(grid, ShowLength, 1);
}

void DLGPAS::saveDefaults() {
    if (!m_grid)
        return;
    m_grid->endEditing();
    // A blank line only carries the grid's values. Only its drawing settings are written to the
    // section.
    FCPASLine defaults{trelmo::Blank{}};
    takeGrid(defaults);
    FCSettingsSection section(kSection);
    trelmo::writeSettings(section, defaults.drawingSettings());
}

ui::LResult DLGPAS::windowProc(unsigned message, ui::WParam wParam, ui::LParam lParam) {
    if (message == ui::WmCommand) {
        // The low word is the control id and the high word is the notification code.
        const int id = static_cast<int>(ui::loWord(wParam));
        const unsigned code = ui::hiWord(wParam);
        if (code == ui::BnClicked) {
            if (id == kSaveDefaults) {
                saveDefaults();
                return 0;
            }
            // For example, a click on id 223 sets the start mode to 1.
            if (id >= kStartNone && id < kStartNone + 3) {
                m_startMode = id - kStartNone;
                refresh();
                return 0;
            }
            if (id >= kEndNone && id < kEndNone + 3) {
                m_endMode = id - kEndNone;
                refresh();
                return 0;
            }
            if (id == kFixedCount || id == kFixedSpacing) {
                m_layoutMode = id == kFixedCount ? 0 : 1;
                refresh();
                return 0;
            }
        }
        if ((code == ui::CbnEditChange || code == ui::CbnSelChange) &&
            (id == kCountCombo || id == kSpacingCombo)) {
            if (ui::Window* combo = child(id)) {
                // The field keeps only the whole-number text. "7.5" becomes "7" and "abc" becomes
                // "0". The combo's shown text is left as typed.
                const std::string text = IntToStr(toInt(combo->text()));
                (id == kCountCombo ? m_countText : m_spacingText) = text;
                refresh();
            }
            // The edit notification is consumed even when the combo is not found.
            return 0;
        }
    }
    return Dialog::windowProc(message, wParam, lParam);
}
