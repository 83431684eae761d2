/*
 * Keeps the names of the database's ordinary tables in m_tableNames, filled by GetAllTableName
 * from DataConnection's schema query; isadotable answers only from that list.
 */
#include "services/Cmainconn.h"

#include "os/Paths.h"

#include <algorithm>

namespace {

std::string trimmed(const std::string& text) {
    const char* blanks = " \t\r\n\v\f";
    size_t first = text.find_first_not_of(blanks);
    if (first == std::string::npos)
        return {};
    return text.substr(first, text.find_last_not_of(blanks) - first + 1);
}

} // namespace

Cmainconn* Cmainconn::instance() {
    // A function-local static, built once on the first call.
    static Cmainconn connection;
    return &connection;
}

Cmainconn::~Cmainconn() {
    close();
}

int Cmainconn::GetAllTableName() {
    // Cleared first, so a failed schema query leaves an empty list.
    m_tableNames.clear();
    trelmo::SqliteTable schema;
    if (tablesSchema(schema) && schema.goFirst()) {
        do {
            if (os::equalsIgnoringCase(*schema.value("TABLE_TYPE"), "TABLE"))
                m_tableNames.push_back(trimmed(*schema.value("TABLE_NAME")));
        } while (schema.goNext());
    }
    return static_cast<int>(m_tableNames.size());
}

bool Cmainconn::isadotable(const std::string& name) const {
    return std::find(m_tableNames.begin(), m_tableNames.end(), name) != m_tableNames.end();
}
