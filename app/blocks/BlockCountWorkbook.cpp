/*
 * Builds the sheet "tuli" from the block and counting tables, and writes the sheet's counting
 * columns back into the counting records. Export and import both go through CountSheetFields, so
 * their column order stays the same.
 */
#include "app/blocks/BlockCountWorkbook.h"

#include "entities/ReportCells.h"

#include "config/DbBase.h"
#include "services/KQExceldata.h"
#include "toolkit/KQT.h"

#include <vector>

namespace {

// The columns of the block name and of the first counting field.
constexpr int kNameColumn = 1;
// Columns are numbered from 0: column 0 holds the row number and column 1 the block name.
constexpr int kFirstCountColumn = 2;

} // namespace

// The pointers refer into the record passed in, so the import writes straight into the store's
// counting records.
std::vector<std::string*> CountSheetFields(EntCount& record) {
    return {&record.BLNAME, &record.BUNIT, &record.BSMODE, &record.BPLNOTE, &record.BPLMODE};
}

CKQExcelData BlockCountSheet() {
    DbBase& store = *DbBase::instance();
    // A copy: looking up the counting records must not see the block table change under it.
    const std::vector<EntDB> blocks = store.blocks.records;
    CKQExcelData sheet;
    sheet.name = kCountSheetName;
    std::vector<CKQExcelCellData>& titles = sheet.rows.emplace_back();
    for (const char* title : kCountSheetTitles)
        titles.push_back(textCell(title));
    for (std::size_t i = 0; i < blocks.size(); ++i) {
        std::vector<CKQExcelCellData>& row = sheet.rows.emplace_back();
        // The number shown starts at 1, so the first block record gets "1".
        row.push_back(textCell(KQT::int2str(static_cast<int>(i) + 1)));
        row.push_back(textCell(blocks[i].BBNAME));
        // A block without a counting record stops after its name column.
        if (const auto count = store.GetCountBLKdata(blocks[i].BBNAME))
            for (std::string* field : CountSheetFields(*count))
                row.push_back(textCell(*field));
    }
    return sheet;
}

void ImportBlockCounts(const std::string& workbookPath) {
    const KQExceldata sheet(workbookPath, kCountSheetName);
    DbBase& store = *DbBase::instance();
    // Row 0 holds the titles and is skipped.
    for (int row = 1; row < sheet.rowcount; ++row) {
        const auto count = store.GetCountBLKdata(sheet.GetData(row, kNameColumn));
        if (!count)
            continue;
        // The fields are read from consecutive columns from 2 onwards, in the order of the sheet's
        // titles.
        int column = kFirstCountColumn;
        for (std::string* field : CountSheetFields(*count))
            *field = sheet.GetData(row, column++);
    }
}
