#include "app/blocks/BlockCountWorkbook.h"

#include "config/DbBase.h"
#include "services/KQExceldata.h"
#include "toolkit/KQT.h"

#include <vector>

namespace {

constexpr const char* kSheetName = "tuli";
constexpr const char* kTitles[] = {"序号",     "块名称",         "统计名称",    "单位",
                                   "安装方法", "配线及配管说明", "管线敷设方式"};
// The columns of the block name and of the first counting field.
constexpr int kNameColumn = 1;
constexpr int kFirstCountColumn = 2;

CKQExcelCellData textCell(const std::string& text) {
    CKQExcelCellData cell;
    cell.text = text;
    return cell;
}

// The counting fields in the sheet's column order.
std::vector<std::string*> countFields(EntCount& record) {
    return {&record.BLNAME, &record.BUNIT, &record.BSMODE, &record.BPLNOTE, &record.BPLMODE};
}

} // namespace

CKQExcelData BlockCountSheet() {
    DbBase& store = *DbBase::instance();
    // A copy: looking up the counting records must not see the block table change under it.
    const std::vector<EntDB> blocks = store.blocks.records;
    CKQExcelData sheet;
    sheet.name = kSheetName;
    std::vector<CKQExcelCellData>& titles = sheet.rows.emplace_back();
    for (const char* title : kTitles)
        titles.push_back(textCell(title));
    for (std::size_t i = 0; i < blocks.size(); ++i) {
        std::vector<CKQExcelCellData>& row = sheet.rows.emplace_back();
        row.push_back(textCell(KQT::int2str(static_cast<int>(i) + 1)));
        row.push_back(textCell(blocks[i].BBNAME));
        if (const auto count = store.GetCountBLKdata(blocks[i].BBNAME))
            for (std::string* field : countFields(*count))
                row.push_back(textCell(*field));
    }
    return sheet;
}

void ImportBlockCounts(const std::string& workbookPath) {
    const KQExceldata sheet(workbookPath, kSheetName);
    DbBase& store = *DbBase::instance();
    for (int row = 1; row < sheet.rowcount; ++row) {
        const auto count = store.GetCountBLKdata(sheet.GetData(row, kNameColumn));
        if (!count)
            continue;
        int column = kFirstCountColumn;
        for (std::string* field : countFields(*count))
            *field = sheet.GetData(row, column++);
    }
}
