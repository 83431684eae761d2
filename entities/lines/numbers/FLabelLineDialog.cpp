/*
 * Shows one line's records and display settings in two grids and writes edits back into the line.
 * onInitDialog() creates both grids over the placeholder frames and fills them from m_line.
 * takeBack() reads both grids into a Shown without touching the line. onOK(), saveDefaults() and
 * exportRecords() each start from takeBack(), so only OK changes the line. The batch,
 * save-defaults and export buttons reach the dialog through windowProc().
 */
#include "entities/lines/numbers/FLabelLineDialog.h"

#include "entities/lines/numbers/FNUMCountOut.h"

#include "services/FGridDataSet.h"

#include "ui/Message.h"
#include "ui/MessageBox.h"

#include <string>

namespace {

// The point grid's columns.
enum PointColumn : int { kId, kBlock, kFloor, kZone, kRoom, kCount, kNum, kLayer, kRemove, kPointColumns };

// The settings grid's rows (row 0 holds the headings); SR comes before RT here.
enum SettingsRow : int {
    // The rows must stay in this order. fillSettings() labels them by index, and both
    // fillSettings() and takeBack() walk six flags from kShowSN, pairing SN, SXN, SR, RT, SF and
    // SL with rows 5 to 10 in turn.
    kHeight = 1,
    kTextColor,
    kWidth,
    kLineColor,
    kShowSN,
    kShowSXN,
    kShowSR,
    kShowRT,
    kShowSF,
    kShowSL,
    kSettingsRows
};

// Returns an empty rect when the frame control is missing, so the grid is created with no size.
ui::Rect frameRect(const ui::Dialog& dialog, int frame) {
    ui::Window* window = dialog.control(frame);
    return window ? window->windowRect() : ui::Rect{};
}

} // namespace

template <class Line> DLGLabelLine<Line>::~DLGLabelLine() {
    m_grid.deleteNonFixedRows();
    m_setGrid.deleteNonFixedRows();
}

template <class Line> bool DLGLabelLine<Line>::onInitDialog() {
    // The base initialisation runs first so the frame controls exist before their rects are read.
    const bool focus = Dialog::onInitDialog();
    const unsigned style = ui::WsChild | ui::WsVisible | ui::WsBorder | ui::WsTabStop;
    m_grid.create(this, frameRect(*this, kPointFrame), kPointGrid, style);
    m_setGrid.create(this, frameRect(*this, kSettingsFrame), kSettingsGrid, style);
    fillPoints();
    fillSettings();
    return focus;
}

template <class Line> void DLGLabelLine<Line>::fillPoints() {
    const auto& records = m_line.m_data;
    // One row per record plus the heading row; the first two columns (ID and block) are fixed.
    m_grid.setRowCount(static_cast<int>(records.size()) + 1);
    m_grid.setColumnCount(kPointColumns);
    m_grid.setFixedRowCount(1);
    m_grid.setFixedColumnCount(2);
    // The headings follow PointColumn's order: nine names for nine columns.
    const char* headings[] = {"ID", "块名", "楼层", "分区", "房间", "统计名", "NUM", "图层", "删除"};
    for (int col = 0; col < kPointColumns; ++col)
        FGridDataSet::SetStr(&m_grid, 0, col, std::string(headings[col]));
    for (std::size_t i = 0; i < records.size(); ++i) {
        const Record& record = records[i];
        const int row = static_cast<int>(i) + 1;
        FGridDataSet::SetStr(&m_grid, row, kId, row);
        FGridDataSet::SetStr(&m_grid, row, kBlock, record.blkname);
        FGridDataSet::SetStr(&m_grid, row, kFloor, record.floor);
        FGridDataSet::SetStr(&m_grid, row, kZone, record.zone);
        FGridDataSet::SetStr(&m_grid, row, kRoom, record.room);
        FGridDataSet::SetStr(&m_grid, row, kCount, record.countname);
        // An empty number shows the row number instead; for example, the third record with no num
        // shows 3. takeBack() reads that cell back, so OK then stores 3 as the record's num.
        if (record.num.empty())
            FGridDataSet::SetStr(&m_grid, row, kNum, row);
        else
            FGridDataSet::SetStr(&m_grid, row, kNum, record.num);
        FGridDataSet::SetStr(&m_grid, row, kLayer, record.layer);
        // Every removal box starts cleared, so no point is marked unless the user ticks it.
        FGridDataSet::SetCheck(&m_grid, row, kRemove, false);
        m_grid.setItemText(row, kRemove, "删除");
    }
    for (int col = 0; col < kPointColumns; ++col)
        m_grid.autoSizeColumn(col);
}

template <class Line> void DLGLabelLine<Line>::fillSettings() {
    m_setGrid.setRowCount(kSettingsRows);
    m_setGrid.setColumnCount(2);
    m_setGrid.setFixedRowCount(1);
    m_setGrid.setFixedColumnCount(1);
    m_setGrid.setColumnWidth(0, 70);
    m_setGrid.setColumnWidth(1, 80);
    // Eleven labels, one per SettingsRow row, including heading row 0.
    const char* labels[] = {"名称",     "文字高度", "文字颜色", "线 宽 度", "线 颜 色", "显大编号",
                            "显小编号", "显示房间", "显示分区", "显示楼层", "显 示 线"};
    for (int row = 0; row < kSettingsRows; ++row)
        FGridDataSet::SetStr(&m_setGrid, row, 0, std::string(labels[row]));
    FGridDataSet::SetStr(&m_setGrid, 0, 1, std::string("值"));
    // Height and width are shown with two decimals. The line-colour cell shows the entity's colour
    // index, not the stored LC.
    FGridDataSet::SetStr(&m_setGrid, kHeight, 1, m_line.txth, 2);
    FGridDataSet::SetColor(&m_setGrid, kTextColor, 1, m_line.TC, true);
    FGridDataSet::SetStr(&m_setGrid, kWidth, 1, m_line.getWeight(), 2);
    FGridDataSet::SetColor(&m_setGrid, kLineColor, 1, m_line.colorIndex(), true);
    const bool flags[] = {m_line.SN, m_line.SXN, m_line.SR, m_line.RT, m_line.SF, m_line.SL};
    for (int i = 0; i < 6; ++i)
        FGridDataSet::SetCheck(&m_setGrid, kShowSN + i, 1, flags[i]);
}

template <class Line> void DLGLabelLine<Line>::takeBack(Shown& shown) {
    // Edits still open in a cell are committed first, so the value being typed is read back too.
    m_grid.endEditing();
    m_setGrid.endEditing();
    Line& s = shown.settings;
    s.txth = FGridDataSet::Getdouble(&m_setGrid, kHeight, 1);
    FGridDataSet::GetColor(&m_setGrid, kTextColor, 1, s.TC);
    s.LW = FGridDataSet::Getdouble(&m_setGrid, kWidth, 1);
    FGridDataSet::GetColor(&m_setGrid, kLineColor, 1, s.LC);
    bool* flags[] = {&s.SN, &s.SXN, &s.SR, &s.RT, &s.SF, &s.SL};
    for (int i = 0; i < 6; ++i)
        FGridDataSet::GetCheck(&m_setGrid, kShowSN + i, 1, *flags[i]);
    // The records start as a copy of the line's, and only their text fields are overwritten from
    // the grid; a record with no grid row keeps its stored values.
    shown.records = m_line.m_data;
    for (std::size_t i = 0; i < shown.records.size(); ++i) {
        const int row = static_cast<int>(i) + 1;
        if (row >= m_grid.rowCount())
            break;
        Record& record = shown.records[i];
        record.blkname = FGridDataSet::GetStr(&m_grid, row, kBlock);
        record.floor = FGridDataSet::GetStr(&m_grid, row, kFloor);
        record.zone = FGridDataSet::GetStr(&m_grid, row, kZone);
        record.room = FGridDataSet::GetStr(&m_grid, row, kRoom);
        record.countname = FGridDataSet::GetStr(&m_grid, row, kCount);
        record.num = FGridDataSet::GetStr(&m_grid, row, kNum);
        // Removal indices are 0-based record indices, collected in ascending order.
        if (FGridDataSet::GetCheck(&m_grid, row, kRemove))
            shown.removed.push_back(static_cast<int>(i));
    }
}

template <class Line> void DLGLabelLine<Line>::onOK() {
    Shown shown;
    takeBack(shown);
    // At least two points must remain. With 3 records and 2 marked, 3 < 4 and OK is refused with
    // the dialog left open; with 1 marked, 3 < 3 is false and the edit goes ahead.
    if (shown.records.size() < shown.removed.size() + 2) {
        ui::messageBox("线不能只留一个点");
        return;
    }
    const Line& s = shown.settings;
    m_line.m_data = std::move(shown.records);
    m_line.txth = s.txth;
    m_line.TC = s.TC;
    m_line.LW = s.LW;
    m_line.LC = s.LC;
    m_line.SN = s.SN;
    m_line.SXN = s.SXN;
    m_line.SR = s.SR;
    m_line.RT = s.RT;
    m_line.SF = s.SF;
    m_line.SL = s.SL;
    // The entity's colour and width are set from the new settings. The marked points go last,
    // after m_data is replaced, so the indices in removed refer to the records just stored.
    m_line.setColorIndex(s.LC);
    m_line.setWeight(s.LW);
    m_line.delptids(shown.removed);
    Dialog::onOK();
}

template <class Line> void DLGLabelLine<Line>::batch(int edit, int column) {
    const std::string text = dlgItemText(edit);
    const int rows = static_cast<int>(m_line.m_data.size());
    // Only rows that hold a record and exist in the grid are touched, and of those only the
    // selected cells of the given column.
    for (int row = 1; row <= rows && row < m_grid.rowCount(); ++row)
        if (m_grid.isCellSelected(row, column))
            m_grid.setItemText(row, column, text);
    m_grid.invalidate();
}

template <class Line> void DLGLabelLine<Line>::saveDefaults() {
    Shown shown;
    takeBack(shown);
    // The dialog has no text-style control: the style is saved empty and read back as its default.
    shown.settings.TS.clear();
    // savedef() saves the settings read from the grid, so edits not yet confirmed become the
    // defaults while the line itself stays as it was.
    shown.settings.savedef();
}

template <class Line> void DLGLabelLine<Line>::exportRecords() {
    // For room lines this compiles to nothing, so their export button has no effect. For number
    // lines the exported records are the grid's, including rows marked for removal.
    if constexpr (std::is_same_v<Line, FNUMLine>) {
        Shown shown;
        takeBack(shown);
        FNUMCountOut count;
        count.adddata(shown.records);
        count.dlgout();
    }
}

template <class Line>
ui::LResult DLGLabelLine<Line>::windowProc(unsigned message, ui::WParam wParam, ui::LParam lParam) {
    if (message == ui::WmCommand) {
        // The low word of a command message carries the control id. The handled buttons return 0,
        // and everything else, including OK and Cancel, goes to the base dialog.
        switch (ui::loWord(wParam)) {
        case kBatchFloor:
            batch(kFloorEdit, kFloor);
            return 0;
        case kBatchRoom:
            batch(kRoomEdit, kRoom);
            return 0;
        case kBatchZone:
            batch(kZoneEdit, kZone);
            return 0;
        case kSaveDefaults:
            saveDefaults();
            return 0;
        case kExportExcel:
            exportRecords();
            return 0;
        default:
            break;
        }
    }
    return Dialog::windowProc(message, wParam, lParam);
}

template class DLGLabelLine<FNUMLine>;
template class DLGLabelLine<FRoomLine>;
