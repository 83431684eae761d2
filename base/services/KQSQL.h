#pragma once
// KQSQL: the system's access to SQLite database files. GData runs one statement and holds its whole
// result for reading by row and column; AData rewrites the rows of one table; CreatTable and
// delTabledata create and drop tables. Texts are UTF-8 on both sides. No operation prints anything:
// failures show only in the results.

#include "cad/Vocabulary.h"

#include "services/SqliteTable.h"

#include <memory>
#include <string>
#include <vector>

namespace trelmo {
class SqliteDatabase;
} // namespace trelmo

namespace KQSQL {

class GData {
public:
    // Opens the database file (creating it when missing) and runs the statement. A statement that
    // fails or yields no rows gives no rows and no columns; otherwise row 0 is current.
    GData(const std::string& path, const std::string& sql);

    bool First();
    // False, with the current row unchanged, on the last row or when there are no rows.
    bool Next();
    int GetRowCount() const;
    int GetColCount() const;

    // The value in the current row; "" (SQL NULL included) when the column or the row is missing.
    std::string GetCollect(int col) const;
    // By the first column whose name equals `name` ignoring letter case.
    std::string GetCollect(const std::string& name) const;
    void GetCollect(int col, std::string& value) const;
    void GetCollect(const std::string& name, std::string& value) const;
    // The value's leading decimal integer; 0 when there is none or no value.
    int GetCollectint(int col) const;
    int GetCollectint(const std::string& name) const;

    // "" when the index is out of range.
    std::string GetColName(int col) const;
    void GetColName(int col, std::string& name) const;

private:
    trelmo::SqliteTable m_table;
    // Shared by copies; the last one closes it.
    std::shared_ptr<trelmo::SqliteDatabase> m_db;
    std::vector<std::string> m_colNames;
};

// Rewrites one table: the rows given through PutCollect and Adddata replace the table's rows when
// updata runs. The replacement is one transaction: when any part of it fails the table keeps its
// old rows and updata returns false. An AData that never ran updata empties the table (or, in the
// form with columns, creates it empty) when its last copy goes.
class AData {
public:
    // Reads the table's column names, upper-cased, in their declared order.
    AData(const std::string& path, const std::string& table);
    // Drops and recreates the table, its columns as CreatTable makes them, as part of updata's
    // transaction; the column names are held upper-cased.
    AData(const std::string& path, const std::string& table, const cad::StringArray& columns);

    // Lets go of the connection; pending rows can no longer be written.
    void close();

    // Set one value of the current row. An index outside the columns changes nothing; a name no
    // column has selects column 0.
    void PutCollect(int col, const std::string& value);
    void PutCollect(int col, int value);
    void PutCollect(std::string name, const std::string& value);
    void PutCollect(std::string name, int value);

    // Appends the current row to the pending rows and starts an empty one.
    void Adddata();
    // Writes every pending row (they stay pending, so a second call writes them again). True when
    // the transaction committed.
    bool updata();

private:
    struct Writer;

    // Upper-cases `name` in place; the index of the column of that name, 0 when none has it.
    int findByNameId(std::string& name) const;

    // Shared by copies: the connection and whether the table has been emptied yet.
    std::shared_ptr<Writer> m_writer;
    std::string m_path;
    std::string m_table;
    std::vector<std::string> m_names;
    std::vector<std::string> m_row;
    std::vector<std::vector<std::string>> m_rows;
};

// Creates the table with every column a varchar(255), names as given. False when the file cannot be
// opened, the table exists or there are no columns.
bool CreatTable(const std::string& path, const std::string& table, const cad::StringArray& columns);
// Drops the table. False when the file cannot be opened or there is no such table.
bool delTabledata(const std::string& path, const std::string& table);

} // namespace KQSQL
