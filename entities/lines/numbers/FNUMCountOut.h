#pragma once
// Counts number-line point records through a scratch SQLite database next to the module file
// ("kqtemp.db"): a vertical table with one row per record ("sbase"), and horizontal tables with a
// column per count name ("hbase": the names found; "habase": the names of the caller's system and
// name pairs completed with the names found), read back into spreadsheet sheets. One object serves
// one counting run: the scratch file is deleted when the object is made and when it goes. Values
// reach the database only as bound values, so any text is stored as it stands.

#include "entities/lines/numbers/FNUMdata.h"

#include "services/CKQExcelData.h"

#include "cad/Vocabulary.h"

#include <string>
#include <utility>
#include <vector>

class FNUMCountOut {
public:
    FNUMCountOut();
    FNUMCountOut(const FNUMCountOut&) = default;
    FNUMCountOut& operator=(const FNUMCountOut&) = default;
    ~FNUMCountOut();

    std::vector<FNUMdata> m_data;
    // The scratch database: the module's folder followed by "\kqtemp.db".
    std::string m_dbpath;
    std::string m_htable = "hbase";
    std::string m_stable = "sbase";
    // (system name, count name) pairs: the caller's, completed by writedbhall with ("OTH", name).
    std::vector<std::pair<std::string, std::string>> m_sysnames;
    // The column labels of "habase" and of "hbase": "楼层", "分区", "房间", then the count names.
    cad::StringArray m_allnames;
    cad::StringArray m_hnames;
    // The number of group columns; 0.
    int m_groupcols = 0;

    // Appends a copy of each record.
    void adddata(const std::vector<FNUMdata>& data);
    // Write the tables; false when the table's rows could not be written. writedbh and writedbhall
    // read "sbase", so writedbs comes first; writedbh runs once per object (it appends its labels).
    bool writedbs();
    bool writedbh();
    bool writedbhall();

    // The index of the first entry equal to the name; 0 when none is.
    int GetColid(const std::string& name, const cad::StringArray& names) const;
    // The system of the first pair of that count name; "" when none has it.
    std::string getsysname(const std::string& name) const;

    // Sheet fillers: rows appended to the sheet, every cell a text.
    void getBSdata(CKQExcelData& sheet);
    void getBHdata(CKQExcelData& sheet);
    void getBHdata(const std::string& query, CKQExcelData& sheet);
    void getBHdataNoTitle(const std::string& query, CKQExcelData& sheet, const std::string& prefix);
    void getcountdata(CKQExcelData& sheet);

    // Says on the command line that the scratch tables could not be written, so no table comes out,
    // and fails the running command.
    static void reportScratchFailure();

    // Writes the tables and hands the sheets "竖基本数据" and "横基本数据" (out: and "横按楼层") to the
    // spreadsheet application. A failed table write prints one message, writes no workbook and fails
    // the command.
    void dlgout();
    void out();

private:
    // Writes "A1".."An" of a horizontal table from the records with the labels.
    bool writeHorizontal(const std::string& table, const cad::StringArray& labels);
    // The count names of "sbase", in the order the grouping query gives them.
    cad::StringArray countNames() const;
    // Writes the two base tables and fills the sheets "竖基本数据" and "横基本数据" from them; false,
    // after reportScratchFailure, when a table could not be written.
    bool baseSheets(std::vector<CKQExcelData>& sheets);
};
