/*
 * Implements AData. The constructors open the connection and record the statements that will empty
 * the table: a delete of its rows, or a drop and create in the form with columns. The PutCollect
 * overloads fill m_row, Adddata moves it into m_rows, and updata hands the insert statement and
 * every row to the shared Writer. Writer runs the emptying statements and the inserts in one
 * transaction.
 */
#include "services/KQSQL.h"

#include "services/KQSQLStatements.h"
#include "services/SqliteDatabase.h"

#include "os/AsciiCase.h"
#include "os/CleanupFailure.h"

#include <sqlite3.h>

namespace KQSQL {

// The connection and the rewrite's progress. The statements that empty the table run in the same
// transaction as the first successful write of rows, so until then the table keeps its old rows.
struct AData::Writer {
    trelmo::SqliteDatabase db;
    std::vector<std::string> clearStatements;
    // Set only after a committed transaction, so later updata calls insert without emptying the
    // table again.
    bool cleared = false;
    // Set by any write, whether it commits or not, so the destructor writes nothing after a failed
    // updata.
    bool attempted = false;

    ~Writer() {
        // An AData that never wrote still leaves the table emptied, as its callers expect; after a
        // failed write the old rows stay.
        if (!attempted && db.isOpen())
            os::cleanUp([this] { write({}, {}); });
    }

    bool write(const std::string& insert, const std::vector<std::vector<std::string>>& rows) {
        attempted = true;
        int result = db.transaction([&] {
            // Skipped once cleared, so a second updata inserts the same pending rows again after
            // the first set.
            for (size_t i = 0; !cleared && i < clearStatements.size(); ++i) {
                if (int failed = db.execute(clearStatements[i]); failed != SQLITE_OK)
                    return failed;
            }
            // An empty row list still commits the emptying statements.
            return rows.empty() ? SQLITE_OK : db.executeRows(insert, rows);
        });
        if (result == SQLITE_OK)
            cleared = true;
        return result == SQLITE_OK;
    }
};

AData::AData(const std::string& path, const std::string& table)
    : m_writer(std::make_shared<Writer>()), m_path(path), m_table(table) {
    m_writer->db.open(path);
    m_writer->clearStatements = {statements::deleteRows(table)};
    trelmo::SqliteTable info = m_writer->db.query(statements::tableInfo(table));
    if (info.goFirst()) {
        do {
            std::string name = *info.value("name");
            name = os::upperAscii(name);
            m_names.push_back(name);
        } while (info.goNext());
    }
    // One empty text per column, so PutCollect by index can reach every column.
    m_row.assign(m_names.size(), std::string());
}

AData::AData(const std::string& path, const std::string& table, const cad::StringArray& columns)
    : m_writer(std::make_shared<Writer>()), m_path(path), m_table(table), m_names(columns) {
    m_writer->db.open(path);
    // These run in updata's transaction or the destructor's write, not here.
    m_writer->clearStatements = {statements::dropTableIfExists(table),
                                 statements::createTable(table, columns)};
    for (auto& name : m_names)
        name = os::upperAscii(name);
    m_row.assign(m_names.size(), std::string());
}

void AData::close() {
    // Copies share the Writer, so its destructor, and with it any write that empties the table,
    // runs only when the last holder lets go. This object's updata then returns false.
    m_writer.reset();
}

void AData::PutCollect(int col, const std::string& value) {
    if (col >= 0 && col < static_cast<int>(m_row.size()))
        m_row[col] = value;
}

void AData::PutCollect(int col, int value) {
    PutCollect(col, std::to_string(value));
}

void AData::PutCollect(std::string name, const std::string& value) {
    PutCollect(findByNameId(name), value);
}

void AData::PutCollect(std::string name, int value) {
    PutCollect(findByNameId(name), value);
}

void AData::Adddata() {
    m_rows.push_back(m_row);
    // A column not set for a row is written as an empty text.
    m_row.assign(m_names.size(), std::string());
}

bool AData::updata() {
    return m_writer && m_writer->write(statements::insertRow(m_table, m_names), m_rows);
}

int AData::findByNameId(std::string& name) const {
    name = os::upperAscii(name);
    for (size_t col = 0; col < m_names.size(); ++col) {
        if (m_names[col] == name)
            return static_cast<int>(col);
    }
    // A name no column has falls back to column 0, so a misspelt name overwrites the first column.
    return 0;
}

} // namespace KQSQL
