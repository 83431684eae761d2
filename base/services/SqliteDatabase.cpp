/*
 * Wraps one SQLite connection. Open chooses read-write-create or read-only by whether the resolved
 * file may be written, and the result codes returned go through remember, so lastError keeps the
 * last one. execute and executeRows prepare a single statement with the Statement helper and
 * rebind it for each row. query walks every statement in the text and collects their rows under
 * one header. transaction brackets a callback with BEGIN IMMEDIATE and then COMMIT or ROLLBACK.
 * Each helper finalises its statement when it leaves scope.
 */
#include "services/SqliteDatabase.h"

#include "os/Files.h"
#include "os/Paths.h"

#include <sqlite3.h>

namespace trelmo {

namespace {

// Owns a prepared statement and finalises it on every path.
class Statement {
public:
    // Only the first statement of `sql` is prepared, and the view is moved past it by SQLite's
    // tail pointer, so a caller looping on the view reaches each following statement. When no tail
    // comes back, the whole view is consumed.
    Statement(sqlite3* db, std::string_view& sql) {
        const char* tail = nullptr;
        m_result = sqlite3_prepare_v2(db, sql.data(), static_cast<int>(sql.size()), &m_stmt, &tail);
        sql.remove_prefix(tail ? static_cast<size_t>(tail - sql.data()) : sql.size());
    }
    // sqlite3_finalize accepts a null statement as a no-op, so a failed or blank prepare needs no
    // special case.
    ~Statement() { sqlite3_finalize(m_stmt); }
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;

    int prepareResult() const { return m_result; }
    // Null for a text that held only blanks or comments.
    sqlite3_stmt* get() const { return m_stmt; }

    // Reset and cleared bindings let the one prepared statement run again for the next row. A
    // count mismatch returns SQLITE_RANGE before anything is bound, e.g. two values for "INSERT
    // INTO t VALUES (?)". SQLITE_TRANSIENT makes SQLite copy each text before the call returns.
    int bind(const std::vector<std::string>& values) {
        sqlite3_reset(m_stmt);
        sqlite3_clear_bindings(m_stmt);
        if (static_cast<int>(values.size()) != sqlite3_bind_parameter_count(m_stmt))
            return SQLITE_RANGE;
        for (size_t i = 0; i < values.size(); ++i) {
            int result = sqlite3_bind_text(m_stmt, static_cast<int>(i + 1), values[i].data(),
                                           static_cast<int>(values[i].size()), SQLITE_TRANSIENT);
            if (result != SQLITE_OK)
                return result;
        }
        return SQLITE_OK;
    }

    // Rows the statement yields are stepped over and dropped, and SQLITE_DONE is reported as
    // SQLITE_OK.
    int runToEnd() {
        int result;
        while ((result = sqlite3_step(m_stmt)) == SQLITE_ROW) {
        }
        return result == SQLITE_DONE ? SQLITE_OK : result;
    }

private:
    sqlite3_stmt* m_stmt = nullptr;
    int m_result = SQLITE_OK;
};

// SQL NULL gives a null pointer and becomes the empty text; the byte count keeps embedded zero
// bytes.
std::string columnText(sqlite3_stmt* stmt, int col) {
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(stmt, col));
    return text ? std::string(text, static_cast<size_t>(sqlite3_column_bytes(stmt, col))) : std::string();
}

} // namespace

SqliteDatabase::~SqliteDatabase() {
    close();
}

int SqliteDatabase::open(const std::string& path) {
    close();
    // A file nobody may write (or a new one in such a folder) is not written by the superuser either,
    // as no other file is: it opens for reading only, and a write to it fails.
    const std::string resolved = os::resolvePath(path);
    const int mode =
        os::mayWriteFile(resolved) ? SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE : SQLITE_OPEN_READONLY;
    int result = sqlite3_open_v2(resolved.c_str(), &m_db, mode, nullptr);
    // sqlite3_open_v2 may hand back a handle even when it fails; close releases it and nulls it,
    // so isOpen reports false.
    if (result != SQLITE_OK)
        close();
    return remember(result);
}

void SqliteDatabase::close() {
    // sqlite3_close_v2 accepts null, so close may be called repeatedly or before any open.
    sqlite3_close_v2(m_db);
    m_db = nullptr;
}

int SqliteDatabase::execute(std::string_view sql, const std::vector<std::string>& values) {
    // A single row is passed, so a statement without parameters still runs once, with no values
    // bound.
    return executeRows(sql, {values});
}

int SqliteDatabase::executeRows(std::string_view sql, const std::vector<std::vector<std::string>>& rows) {
    if (!m_db)
        return remember(SQLITE_ERROR);
    Statement statement(m_db, sql);
    // Text after the first statement is ignored. A text with only blanks or comments prepares to
    // null and is reported as SQLITE_MISUSE. An empty `rows` runs nothing and returns SQLITE_OK.
    if (statement.prepareResult() != SQLITE_OK || !statement.get())
        return remember(statement.prepareResult() != SQLITE_OK ? statement.prepareResult() : SQLITE_MISUSE);
    for (const auto& row : rows) {
        int result = statement.bind(row);
        if (result == SQLITE_OK)
            result = statement.runToEnd();
        if (result != SQLITE_OK)
            return remember(result);
    }
    return remember(SQLITE_OK);
}

SqliteTable SqliteDatabase::query(std::string_view sql) {
    if (!m_db)
        return {};
    std::vector<std::string> names;
    std::vector<std::vector<std::string>> rows;
    while (!sql.empty()) {
        Statement statement(m_db, sql);
        if (remember(statement.prepareResult()) != SQLITE_OK)
            return {};
        sqlite3_stmt* stmt = statement.get();
        // The constructor has already moved the view past this blank piece, so the loop goes on to
        // the next one.
        if (!stmt)
            continue;
        const int cols = sqlite3_column_count(stmt);
        int result;
        while ((result = sqlite3_step(stmt)) == SQLITE_ROW) {
            // Rows of several statements share one header, as SQLite's whole-result query has it.
            if (names.empty()) {
                for (int col = 0; col < cols; ++col) {
                    const char* name = sqlite3_column_name(stmt, col);
                    names.emplace_back(name ? name : "");
                }
            } else if (static_cast<int>(names.size()) != cols) {
                remember(SQLITE_ERROR);
                return {};
            }
            auto& row = rows.emplace_back();
            for (int col = 0; col < cols; ++col)
                row.push_back(columnText(stmt, col));
        }
        // A failure drops the rows gathered so far. Statements that already ran, such as an
        // earlier INSERT, stay done.
        if (remember(result == SQLITE_DONE ? SQLITE_OK : result) != SQLITE_OK)
            return {};
    }
    // When no statement yielded rows, the names are empty too.
    return SqliteTable(std::move(names), std::move(rows));
}

int SqliteDatabase::transaction(const std::function<int()>& work) {
    // IMMEDIATE takes the write lock at once, so a busy database fails before any change is made.
    int result = execute("BEGIN IMMEDIATE");
    if (result != SQLITE_OK)
        return result;
    // When BEGIN fails, work never runs. The execute calls inside work also overwrite lastError.
    result = work();
    if (result == SQLITE_OK)
        result = execute("COMMIT");
    if (result != SQLITE_OK) {
        // A failed COMMIT leaves the transaction open; ROLLBACK ends it either way.
        if (!sqlite3_get_autocommit(m_db))
            execute("ROLLBACK");
        // This is set after ROLLBACK's own execute has overwritten lastError, so it keeps the
        // failure that ended the transaction.
        m_lastError = result;
    }
    return result;
}

namespace {

// Each embedded quote is doubled, as SQL escapes it: it's quoted with '\'' becomes 'it''s'.
std::string quoted(std::string_view text, char quote) {
    std::string result(1, quote);
    for (char c : text) {
        if (c == quote)
            result += quote;
        result += c;
    }
    return result + quote;
}

} // namespace

std::string SqliteDatabase::quoteIdentifier(std::string_view name) {
    return quoted(name, '"');
}

std::string SqliteDatabase::quoteLiteral(std::string_view text) {
    return quoted(text, '\'');
}

// Stores the code and passes it through, so a call can record and return it in one expression.
int SqliteDatabase::remember(int result) {
    m_lastError = result;
    return result;
}

} // namespace trelmo
