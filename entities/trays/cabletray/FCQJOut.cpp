/*
 * Collects the segment records of picked trays and writes them as two sheets: one line per
 * segment, and a table whose columns are tray sizes split into a horizontal and a vertical part.
 * doit fills rows, getsdb reads them, and getbasetitledata builds the size lists from settings
 * plus the sizes found. gethdb then lays the table out through getid, which needs those lists
 * built first.
 */
#include "entities/trays/cabletray/FCQJOut.h"

#include "entities/trays/cabletray/FCQJLine.h"

#include "entities/FamilySettings.h"
#include "entities/NumberTexts.h"
#include "entities/ReportCells.h"

#include "services/CExcelWriter.h"
#include "toolkit/FSsget.h"
#include "toolkit/KQT.h"

#include "cad/ObjectPtr.h"

#include <algorithm>

namespace {

// Index of the first element equal to text, or -1 when there is none.
int indexOf(const cad::StringArray& list, const std::string& text) {
    const auto found = std::find(list.begin(), list.end(), text);
    return found == list.end() ? -1 : static_cast<int>(found - list.begin());
}

} // namespace

// The int casts truncate, so width 300.5 and height 100 give "300*100".
std::string FCQJOut::sizeText(const FCQJLineCfg& segment) {
    return IntToStr(static_cast<int>(segment.QJWEIGHT)) + "*" + IntToStr(static_cast<int>(segment.QJHEIGHT));
}

void FCQJOut::doit() {
    rows.clear();
    FSsget ss;
    cad::ObjectIdArray ids;
    if (!ss.Getss("请选择统计线", FCQJLine::kDxfName, "", ids))
        return;
    for (const cad::ObjectId id : ids) {
        cad::ObjectPtr<cad::Entity> entity(id, cad::OpenMode::ForRead);
        // Objects that fail to open or are not trays are skipped.
        const FCQJLine* tray = entity ? FCQJLine::cast(entity.get()) : nullptr;
        if (!tray)
            continue;
        // The records in step with the vertices before they are counted.
        tray->changdatafromline();
        FCQJdata row;
        row.segments = tray->GetQJdata();
        rows.push_back(row);
    }
    // getbasetitledata must run before gethdb, which indexes columns by the lists it builds.
    std::vector<CKQExcelData> sheets(2);
    getsdb(sheets[0]);
    getbasetitledata();
    gethdb(sheets[1]);
    WriteExceldata(sheets);
}

void FCQJOut::getsdb(CKQExcelData& sheet) {
    sheet.name = "统计表";
    // The header is added on the first segment, so with no segments at all the sheet stays empty.
    bool header = false;
    for (const FCQJdata& row : rows) {
        for (const FCQJLineCfg& segment : row.segments) {
            if (!header) {
                sheet.rows.push_back({textCell("楼层"), textCell("分区"), textCell("类别"), textCell("类型"),
                                      textCell("长度")});
                header = true;
            }
            // Length is scaled by 0.001, so a 3000 segment shows as 3.
            sheet.rows.push_back({textCell(row.floor), textCell(row.zone), textCell("水平桥架"),
                                  textCell(sizeText(segment)), realCell(segment.length * 0.001)});
        }
    }
}

void FCQJOut::getbasetitledata() {
    titles.floorTitle = "楼层";
    titles.positionTitle = "位置";
    titles.horizontalTitle = "水平部分";
    titles.verticalTitle = "垂直部分";
    KQT::Str2Arr(
        ReadSetting("800*250;800*100;600*200;600*100;500*200;400*200;400*100;300*200;300*100;250*150;"
                    "200*150;200*100;100*100;100*50;",
                    "levedata", kQJCountSection),
        ";", titles.horizontal);
    KQT::Str2Arr(ReadSetting("100*100;200*100;200*150;300*100;300*200;400*200;400*250;600*300;", "HEIGHdata",
                             kQJCountSection),
                 ";", titles.vertical);
    // Sizes found in rows but not configured are appended once each; a part matching neither title
    // adds nothing.
    for (const FCQJdata& row : rows) {
        for (const FCQJLineCfg& segment : row.segments) {
            const std::string size = sizeText(segment);
            if (row.part == titles.horizontalTitle && indexOf(titles.horizontal, size) < 0)
                titles.horizontal.push_back(size);
            else if (row.part == titles.verticalTitle && indexOf(titles.vertical, size) < 0)
                titles.vertical.push_back(size);
        }
    }
}

int FCQJOut::getid(const std::string& part, const std::string& size) const {
    if (part == titles.horizontalTitle) {
        const int at = indexOf(titles.horizontal, size);
        // Columns 0 and 1 are floor and position, so with horizontal {"800*250","600*200"} the
        // size "600*200" maps to 3.
        return at < 0 ? 2 : 2 + at;
    }
    if (part == titles.verticalTitle) {
        const int at = indexOf(titles.vertical, size);
        // Vertical sizes follow all horizontal ones: with two horizontal sizes, vertical index 0
        // maps to 4. Unknown sizes and parts fall back to 2.
        return at < 0 ? 2 : 2 + static_cast<int>(titles.horizontal.size()) + at;
    }
    return 2;
}

void FCQJOut::gethdb(CKQExcelData& sheet) {
    sheet.name = "桥架统计表";
    const std::size_t H = titles.horizontal.size();
    const std::size_t n = H + titles.vertical.size() + 2;
    // The three header rows hold the titles, then each part's name above its first column, then
    // the sizes.
    std::vector<CKQExcelCellData> first(n, textCell("")), second(n, textCell("")), third(n, textCell(""));
    first[0] = textCell(titles.floorTitle);
    first[1] = textCell(titles.positionTitle);
    first[2] = textCell("桥架规格");
    second[2] = textCell(titles.horizontalTitle);
    second[H + 2] = textCell(titles.verticalTitle);
    for (std::size_t i = 0; i < H; ++i)
        third[2 + i] = textCell(titles.horizontal[i]);
    for (std::size_t i = 0; i < titles.vertical.size(); ++i)
        third[H + 2 + i] = textCell(titles.vertical[i]);
    sheet.rows = {first, second, third};
    for (const FCQJdata& row : rows) {
        for (const FCQJLineCfg& segment : row.segments) {
            // Each segment gets its own line, filled only at floor, zone and its size column, so
            // equal sizes are not summed.
            std::vector<CKQExcelCellData> line(n, textCell(""));
            line[0] = textCell(row.floor);
            line[1] = textCell(row.zone);
            line[static_cast<std::size_t>(getid(row.part, sizeText(segment)))] =
                realCell(segment.length * 0.001);
            sheet.rows.push_back(line);
        }
    }
}
