/*
 * Builds the statistics sheet from picked counting lines, erases picked lines, and looks for
 * counting lines that start at the same point. doit gathers the item columns from every opened
 * line's header in pick order and copies each line's data with its chord length and start point.
 * It then writes one header row and one row per line: eight fixed cells, then one total per
 * column. checksame compares every pair of start points and stops at the first pair closer than
 * kSameStart.
 */
#include "entities/lines/counting/FCountOut.h"

#include "entities/lines/counting/FCountLine.h"

#include "entities/ReportCells.h"

#include "services/CExcelWriter.h"
#include "services/CKQExcelData.h"
#include "services/CKQStr.h"
#include "toolkit/FSsget.h"
#include "toolkit/KQT.h"

#include "cad/ObjectPtr.h"
#include "os/NumberText.h"
#include "ui/MessageBox.h"

#include <vector>

namespace {

// Starts closer than this are the same start.
constexpr double kSameStart = 0.01;

// The fixed columns, in the order lineRow fills its first eight cells.
const char* const kTitles[] = {"起点x", "起点y", "线总长度", "楼层", "分区", "系统", "类型", "块名"};

// The sum of the straight distances between consecutive vertices, in metres: arcs count as chords.
double chordLength(const FCountLine& line) {
    double total = 0;
    for (unsigned int i = 1; i < line.numVerts(); ++i) {
        geom::Point3d a, b;
        line.getPointAt(i - 1, a);
        line.getPointAt(i, b);
        total += a.distanceTo(b);
    }
    // For example, vertices (0,0), (1000,0) and (1000,2000) give 1000 + 2000 = 3000, which is 3.0.
    return total * 0.001;
}

// Adds the line's item names to the columns: a name joins unless a column has it in any letter
// case; an empty name joins each time.
void addColumns(const FCountData& data, cad::StringArray& columns) {
    // A line without records adds no columns.
    if (data.records.empty())
        return;
    // Only the first record, the header, names the items.
    for (const std::string& name : data.records.front().values)
        if (name.empty() || CKQStr::FindStrInStrArr(columns, name, 0) < 0)
            columns.push_back(name);
}

std::vector<CKQExcelCellData> lineRow(const FCountData& data, const cad::StringArray& columns) {
    std::vector<CKQExcelCellData> row{
        realCell(data.startPoint.x), realCell(data.startPoint.y),
        realCell(data.totalLength),  textCell(data.floor),
        textCell(data.zone),         textCell(data.system),
        textCell(data.statType),     textCell(data.records.size() >= 2 ? data.records[1].blockName : "")};
    cad::DoubleArray totals;
    // One total per column, in column order, so each row lines up with the header; an item the
    // line lacks gives 0.
    data.gettjdata(columns, totals);
    // Written with two decimals and read back, as the sheet shows them.
    for (const double total : totals)
        row.push_back(realCell(os::parseDouble(KQT::double2str(total, 2))));
    return row;
}

} // namespace

void FCountOut::doit() {
    FSsget ss;
    cad::ObjectIdArray ids;
    if (!ss.Getss("请选择统计线", FCountLine::kDxfName, "", ids))
        return;
    cad::StringArray columns;
    std::vector<FCountData> kept;
    for (const cad::ObjectId id : ids) {
        // Read only: lines on locked layers count too.
        cad::ObjectPtr<FCountLine> line(id, cad::OpenMode::ForRead);
        if (!line)
            continue;
        addColumns(line->data(), columns);
        FCountData copy = line->data();
        copy.totalLength = chordLength(*line);
        // Cleared first so the copy never keeps the start stored in the line's data.
        copy.startPoint = {};
        line->getStartPoint(copy.startPoint);
        kept.push_back(std::move(copy));
    }
    CKQExcelData sheet;
    sheet.name = "统计表";
    // With no opened line the sheet has neither header nor rows, but it is still written.
    if (!kept.empty()) {
        std::vector<CKQExcelCellData> header;
        for (const char* title : kTitles)
            header.push_back(textCell(title));
        for (const std::string& name : columns)
            header.push_back(textCell(name));
        sheet.rows.push_back(std::move(header));
    }
    for (const FCountData& data : kept)
        sheet.rows.push_back(lineRow(data, columns));
    std::vector<CKQExcelData> sheets{sheet};
    WriteExceldata(sheets);
}

void FCountOut::del() {
    FSsget ss;
    cad::ObjectIdArray ids;
    if (!ss.Getss("请选择要删除的统计线", FCountLine::kDxfName, "", ids))
        return;
    KQT::DelObj(ids);
}

void FCountOut::checkdoit() {
    FSsget ss;
    cad::ObjectIdArray ids;
    if (!ss.Getxss(FCountLine::kDxfName, "", ids))
        return;
    checksame(ids);
}

bool FCountOut::checksame(cad::ObjectIdArray& ids) {
    std::vector<geom::Point3d> starts;
    for (const cad::ObjectId id : ids) {
        // Read only: lines on locked layers are checked too.
        cad::ObjectPtr<FCountLine> line(id, cad::OpenMode::ForRead);
        if (!line)
            continue;
        geom::Point3d start;
        line->getStartPoint(start);
        starts.push_back(start);
    }
    // Each pair is compared once, j always past i.
    for (std::size_t i = 0; i < starts.size(); ++i)
        for (std::size_t j = i + 1; j < starts.size(); ++j) {
            if (starts[i].distanceTo(starts[j]) >= kSameStart)
                continue;
            const geom::Point3d& p = starts[i];
            // Zooms to the 600 by 600 square centred on the first start of the pair.
            KQT::Zoom({p.x + 300, p.y + 300, p.z}, {p.x - 300, p.y - 300, p.z}, 1.5, true);
            ui::messageBox("\n找到这段线有重复。");
            // Only the first close pair is reported.
            return false;
        }
    ui::messageBox("\n没有找到有重复。");
    return true;
}
