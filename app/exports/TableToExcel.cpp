/*
 * Turns a table drawn with lines, polylines and texts into one spreadsheet sheet. Select passes
 * each picked segment to AddSegment, which keeps the segment's ends for the crossing tests and
 * files nearly horizontal segments as row lines and nearly vertical ones as column lines; texts go
 * to m_texts. BuildGrid must run next: it sorts the lines, collapses close ones, stretches them
 * over the table and reverses the row lines so that index 0 is the top. FindMerges then probes
 * between neighbouring cell centres against the kept segments, and MakeSheet fills the cells from
 * m_texts, removing each text it places, before Run writes the sheet.
 */
#include "app/exports/TableToExcel.h"

#include "services/CExcelWriter.h"

#include "toolkit/CKQEnt.h"
#include "toolkit/CKQGeo.h"
#include "toolkit/FSsget.h"
#include "toolkit/KQTCurve.h"
#include "toolkit/KQTPLLine.h"

#include "cad/entities/CurvePieces.h"
#include "cad/entities/PieceIntersections.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr const char* kSheetName = "cad输出";
// A segment is a table line when it turns from the axis by less than this (radians).
constexpr double kStraightEnough = 0.2;
// How far beside the segment's end the angle test looks.
constexpr double kAngleArm = 10;
// Each cell is cut into this many bands across and up, which order its texts.
constexpr double kCellBands = 8;

void sortByPosition(std::vector<TableLine>& lines) {
    std::stable_sort(lines.begin(), lines.end(),
                     [](const TableLine& a, const TableLine& b) { return a.position < b.position; });
}

// Expects `sorted` in ascending order, so each difference is non-negative; with fewer than two
// lines the gap stays 0. For example, positions 0, 10, 10.5 and 20 have gaps 10, 0.5 and 9.5, so
// the result is 10.
double largestGap(const std::vector<TableLine>& sorted) {
    double gap = 0;
    for (std::size_t k = 1; k < sorted.size(); ++k)
        gap = std::max(gap, sorted[k].position - sorted[k - 1].position);
    return gap;
}

// The first line of each chain of lines within the tolerance of the line before them, stretched
// from `from` to `to`.
std::vector<TableLine> collapsed(const std::vector<TableLine>& sorted, double tolerance, double from,
                                 double to) {
    std::vector<TableLine> kept;
    // Each line is compared with the line just before it, not with the last line kept, so a chain
    // of lines each 1 apart collapses to one line even when its ends are far apart. With 0, 10,
    // 10.5, 20 and tolerance 2, the line at 10.5 is dropped.
    for (std::size_t k = 0; k < sorted.size(); ++k)
        if (k == 0 || std::abs(sorted[k].position - sorted[k - 1].position) > tolerance)
            kept.push_back({from, to, sorted[k].position});
    return kept;
}

// The middle of the band between line k and line k + 1.
double bandCentre(const std::vector<TableLine>& lines, std::size_t k) {
    return (lines[k].position + lines[k + 1].position) / 2;
}

hbcell range(std::size_t firstColumn, std::size_t lastColumn, std::size_t firstRow, std::size_t lastRow) {
    // Holds zero-based grid indices for columns and rows; once BuildGrid has reversed the row
    // lines, row 0 is the top band.
    hbcell merged;
    merged.col1 = static_cast<int>(firstColumn);
    merged.col2 = static_cast<int>(lastColumn);
    merged.row1 = static_cast<int>(firstRow);
    merged.row2 = static_cast<int>(lastRow);
    return merged;
}

// The index of the range a run of merged cells is growing; none at the start of a row or column.
constexpr std::size_t kNoRun = static_cast<std::size_t>(-1);

// One pair of neighbouring cells along a row or a column: a separated pair closes the open run; an
// unseparated one extends the open run to its second cell, or opens a new range of the pair.
void mergeStep(bool separated, const hbcell& pair, std::size_t& run, std::vector<hbcell>& merges) {
    if (separated) {
        run = kNoRun;
    } else if (run != kNoRun) {
        // Only the far corner moves, so a run across a row grows col2 and a run down a column
        // grows row2. For example, the unseparated pairs (0,1) and then (1,2) give one range
        // covering columns 0 to 2.
        merges[run].col2 = pair.col2;
        merges[run].row2 = pair.row2;
    } else {
        run = merges.size();
        merges.push_back(pair);
    }
}

} // namespace

void TableToExcel::Select() {
    cad::ObjectIdArray ids;
    // If the selection fails, nothing is taken and Run's BuildGrid then finds no lines.
    if (!FSsget().Getss("", "*TEXT,*LINE", "", ids))
        return;
    for (cad::ObjectId id : ids) {
        const std::string type = CKQEnt::gettype(id);
        // Declared for each entity, so a LINE or a text adds no polyline segments in the loop
        // below.
        cad::Point3dArray vertices;
        // Only TEXT and MTEXT become texts; any other type the filter lets through leaves
        // `vertices` empty and adds nothing.
        if (type == "TEXT" || type == "MTEXT") {
            m_texts.push_back(textItemOf(id));
        } else if (type == "LINE") {
            geom::Point3d start, end;
            KQTCurve::GetLineStartEnd(id, start, end);
            AddSegment(start, end);
        } else if (type == "LWPOLYLINE") {
            KQTPLLine::getALLPoints(id, vertices);
        } else if (type == "POLYLINE") {
            KQTPLLine::getALLPoints2dPL(id, vertices);
        }
        // A closed polyline gives no closing segment.
        for (std::size_t k = 1; k < vertices.size(); ++k)
            AddSegment(vertices[k - 1], vertices[k]);
    }
}

void TableToExcel::AddSegment(const geom::Point3d& p1, const geom::Point3d& p2) {
    // The ends of every segment are kept, even when the segment is neither a row nor a column
    // line, so a slanted segment can still separate cells in CrossesDrawnSegment.
    m_segmentEnds.push_back(p1);
    m_segmentEnds.push_back(p2);
    // A segment wider than it is tall is tested as a row line; a tie goes to the column branch.
    // The row line takes its position from p1.y alone.
    if (std::abs(p1.y - p2.y) < std::abs(p1.x - p2.x)) {
        const geom::Point3d beside{p1.x + kAngleArm, p1.y, 0};
        if (CKQGeo::Angle(p1, beside, p2) < kStraightEnough)
            m_rowLines.push_back({std::min(p1.x, p2.x), std::max(p1.x, p2.x), p1.y});
    } else {
        const geom::Point3d beside{p2.x, p2.y + kAngleArm, 0};
        if (CKQGeo::Angle(p1, beside, p2) < kStraightEnough)
            m_columnLines.push_back({std::min(p1.y, p2.y), std::max(p1.y, p2.y), p1.x});
    }
}

bool TableToExcel::BuildGrid() {
    if (m_rowLines.size() < 2 || m_columnLines.size() < 2)
        return false;
    sortByPosition(m_rowLines);
    sortByPosition(m_columnLines);
    // The bounds are read before collapsing, from the outermost lines, whatever each line's own
    // drawn length.
    m_left = m_columnLines.front().position;
    m_right = m_columnLines.back().position;
    m_bottom = m_rowLines.front().position;
    m_top = m_rowLines.back().position;
    m_largestRowGap = largestGap(m_rowLines);
    m_largestColumnGap = largestGap(m_columnLines);
    // With m_divisor at 5 and a largest row gap of 10, row lines closer than 2 are treated as one.
    m_rowTolerance = m_largestRowGap / m_divisor;
    m_columnTolerance = m_largestColumnGap / m_divisor;
    // Each kept line is stretched over the whole table and its drawn extent is dropped, so a short
    // stub still splits whole rows or columns.
    m_rowLines = collapsed(m_rowLines, m_rowTolerance, m_left, m_right);
    m_columnLines = collapsed(m_columnLines, m_columnTolerance, m_bottom, m_top);
    // After reversing, row band j lies between m_rowLines[j] above and m_rowLines[j + 1] below, so
    // the sheet's rows run from the top down.
    std::reverse(m_rowLines.begin(), m_rowLines.end());
    return true;
}

bool TableToExcel::CrossesDrawnSegment(const geom::Point3d& from, const geom::Point3d& to) const {
    const cad::CurvePiece test = cad::CurvePiece::segment(from, to);
    // The ends are read as consecutive pairs, one pair per kept segment. Any intersection point
    // counts, and the first one found ends the search.
    for (std::size_t k = 0; k + 1 < m_segmentEnds.size(); k += 2) {
        std::vector<geom::Point3d> crossings;
        cad::intersectPieces(test, cad::CurvePiece::segment(m_segmentEnds[k], m_segmentEnds[k + 1]), nullptr,
                             crossings);
        if (!crossings.empty())
            return true;
    }
    return false;
}

void TableToExcel::FindMerges() {
    const std::size_t rows = m_rowLines.size();
    const std::size_t columns = m_columnLines.size();
    // Across each row band, the probe runs at the band's mid-height from one column band's centre
    // to the next, so it meets only segments lying between those centres.
    for (std::size_t j = 0; j + 1 < rows; ++j) {
        const double y = bandCentre(m_rowLines, j);
        std::size_t run = kNoRun;
        // There are columns - 1 bands and therefore columns - 2 neighbouring pairs; the same bound
        // applies to rows below. The ranges across and the ranges down are kept as separate
        // entries even when they overlap.
        for (std::size_t k = 0; k + 2 < columns; ++k) {
            const bool separated = CrossesDrawnSegment({bandCentre(m_columnLines, k), y, 0},
                                                       {bandCentre(m_columnLines, k + 1), y, 0});
            mergeStep(separated, range(k, k + 1, j, j), run, m_merges);
        }
    }
    for (std::size_t k = 0; k + 1 < columns; ++k) {
        const double x = bandCentre(m_columnLines, k);
        std::size_t run = kNoRun;
        for (std::size_t j = 0; j + 2 < rows; ++j) {
            const bool separated =
                CrossesDrawnSegment({x, bandCentre(m_rowLines, j), 0}, {x, bandCentre(m_rowLines, j + 1), 0});
            mergeStep(separated, range(k, k, j, j + 1), run, m_merges);
        }
    }
}

std::string TableToExcel::CellText(double left, double right, double bottom, double top) {
    const double columnUnit = (right - left) / kCellBands;
    const double rowUnit = (top - bottom) / kCellBands;
    struct Claimed {
        int key;
        std::string text;
    };
    std::vector<Claimed> claimed;
    // Only texts strictly inside the cell are claimed, and each is removed from m_texts, so a text
    // is placed in at most one cell and a centre lying on a line goes nowhere.
    std::erase_if(m_texts, [&](const TextItem& item) {
        const geom::Point3d& c = item.centre;
        if (!(left < c.x && c.x < right && bottom < c.y && c.y < top))
            return false;
        const int column = static_cast<int>((c.x - left) / columnUnit);
        const int row = static_cast<int>((c.y - bottom) / rowUnit);
        // The column band is at most 7, so column + 10 × row orders by height band first and then
        // by column band. In a 100 by 10 cell, a centre at (20, 2) falls in band column 1, row 1,
        // giving key 11; (60, 2) gives 14; (10, 7) gives 50.
        claimed.push_back({column + 10 * row, item.text});
        return true;
    });
    std::stable_sort(claimed.begin(), claimed.end(),
                     [](const Claimed& a, const Claimed& b) { return a.key < b.key; });
    std::string text;
    for (const Claimed& piece : claimed)
        text += piece.text;
    return text;
}

CKQExcelData TableToExcel::MakeSheet() {
    CKQExcelData sheet;
    sheet.name = kSheetName;
    for (std::size_t j = 0; j + 1 < m_rowLines.size(); ++j) {
        std::vector<CKQExcelCellData>& row = sheet.rows.emplace_back();
        for (std::size_t k = 0; k + 1 < m_columnLines.size(); ++k)
            row.emplace_back().text = CellText(m_columnLines[k].position, m_columnLines[k + 1].position,
                                               m_rowLines[j + 1].position, m_rowLines[j].position);
    }
    // The ranges are passed over in the order FindMerges produced them, rows first and then
    // columns; overlapping ranges are not joined here.
    for (hbcell& merged : m_merges) {
        merged.setdata();
        sheet.merges.push_back(merged);
    }
    return sheet;
}

void TableToExcel::Run() {
    Select();
    // When BuildGrid fails, nothing is written; FindMerges and MakeSheet depend on the sorted and
    // collapsed lines it leaves behind.
    if (!BuildGrid())
        return;
    FindMerges();
    std::vector<CKQExcelData> sheets{MakeSheet()};
    WriteExceldata(sheets);
}

void kqg2excel() {
    TableToExcel().Run();
}
