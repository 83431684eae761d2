#pragma once
// kqg2excel: a table drawn with lines, polylines and texts becomes the sheet "cad输出" of a new
// workbook. The selected horizontal and vertical segments give the row and column lines (lines
// closer than a fifth of the largest gap count as one); two neighbouring cells with no drawn
// segment between their centres are merged; each text goes to the cell holding its centre. The
// drawing is not changed.

#include "app/exports/TextItem.h"

#include "services/CKQExcelData.h"
#include "services/hbcell.h"

#include "cad/Vocabulary.h"

#include <vector>

// A row line (from x minimum to x maximum at y position) or a column line (from y minimum to y
// maximum at x position).
struct TableLine {
    double minimum = 0;
    double maximum = 0;
    double position = 0;
};

class TableToExcel {
public:
    // The whole command: selection, grid, merges, and the sheet handed to the spreadsheet
    // application; nothing is written when fewer than two row or column lines are found.
    void Run();

    // Asks for the table's lines and texts and takes them in.
    void Select();
    // Takes one drawn segment: kept for the merge tests, and a row or column line when it runs
    // nearly horizontally or vertically.
    void AddSegment(const geom::Point3d& p1, const geom::Point3d& p2);
    // Sorts the lines, merges those closer than the tolerances and stretches them over the whole
    // table, the row lines from the top; false when there are fewer than two of either.
    bool BuildGrid();
    // The merged ranges: across each row first, then down each column.
    void FindMerges();
    // The sheet: each cell's texts, and the merged ranges. The texts placed are taken out.
    CKQExcelData MakeSheet();

private:
    // Whether the segment meets one of the drawn segments.
    bool CrossesDrawnSegment(const geom::Point3d& from, const geom::Point3d& to) const;
    // The text of the cell between those lines: its texts from the lowest eighth of its height up,
    // left to right within an eighth, joined without a separator.
    std::string CellText(double left, double right, double bottom, double top);

    std::vector<TextItem> m_texts;
    double m_columnTolerance = 0;
    double m_rowTolerance = 0;
    double m_divisor = 5.0;
    double m_left = 0;
    double m_right = 0;
    double m_bottom = 0;
    double m_top = 0;
    double m_largestRowGap = 0;
    double m_largestColumnGap = 0;
    std::vector<TableLine> m_rowLines;
    std::vector<TableLine> m_columnLines;
    cad::Point3dArray m_segmentEnds;
    std::vector<hbcell> m_merges;
};

void kqg2excel();
