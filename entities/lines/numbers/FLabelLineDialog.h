#pragma once
// The dialog of one number line or room line ("编号线属性"): a grid of the point records (block,
// floor, zone, room, count name, number, layer, and a "删除" box that marks a point for removal),
// a grid of the display settings, batch buttons that write a floor, room or zone into the selected
// cells of their column, "保存缺省" (the settings as the family's defaults), "输出EXCEL" (the shown
// records counted into a workbook; number lines only) and OK, which writes everything back into the
// line unless fewer than two points would remain.

#include "entities/lines/numbers/FLineResources.h"
#include "entities/lines/numbers/FNUMLine.h"
#include "entities/lines/numbers/FRoomLine.h"

#include "cad/Vocabulary.h"
#include "ui/dialog/Dialog.h"
#include "ui/grid/Grid.h"

#include <vector>

template <class Line> class DLGLabelLine : public ui::Dialog {
public:
    using Record = std::remove_cvref_t<decltype(std::declval<Line>().m_data.front())>;

    // The line stays open for write while the dialog runs.
    explicit DLGLabelLine(Line& line) : Dialog(kLineDialog), m_line(line) {}
    ~DLGLabelLine() override;

    ui::Grid m_grid{Deferred{}};
    ui::Grid m_setGrid{Deferred{}};

protected:
    bool onInitDialog() override;
    void onOK() override;
    ui::LResult windowProc(unsigned message, ui::WParam wParam, ui::LParam lParam) override;

private:
    // What the grids show, read back: the settings into a working line, the records as edited and
    // the indices of the rows marked for removal.
    struct Shown {
        Line settings;
        std::vector<Record> records;
        cad::IntArray removed;
    };
    void fillPoints();
    void fillSettings();
    void takeBack(Shown& shown);
    // Writes the edit's text into the selected cells of the column.
    void batch(int edit, int column);
    void saveDefaults();
    void exportRecords();

    Line& m_line;
};

extern template class DLGLabelLine<FNUMLine>;
extern template class DLGLabelLine<FRoomLine>;
