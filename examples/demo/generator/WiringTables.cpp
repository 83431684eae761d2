#include "WiringTables.h"

#include "services/KQSQL.h"

#include <iostream>
#include <string>
#include <vector>

namespace demo {

namespace {

using Table = std::vector<std::vector<std::string>>;

// Row 0 names the line kinds from column 2 on; every other row gives a library block (column 1) the
// number of lines of each kind it needs. The speaker's box has two rows, which add up.
const Table kBlockLines{
    {"", "", "UTP", "FIBER"},
    {"", "308-端子箱", "4", "2"},
    {"", "301-吸顶喇叭出线盒", "1", "0"},
    {"", "301-吸顶喇叭出线盒", "1", "1"},
    {"", "101-SK-1", "2", "0"},
    {"", "102-CAM#2", "1", "0"},
    {"", "103-TV-3", "1", "0"},
};
// Row 0 names the conduit kinds from column 1 on; every other row gives, for a total number of lines
// (column 0), the number of conduits of each kind.
const Table kPipeLines{{"", "KBG20"}, {"2", "1"}, {"6", "1"}};

// The table as the store writes it: columns "KQ0", "KQ1", ... as wide as its rows.
bool writeTable(const std::filesystem::path& database, const std::string& name, const Table& rows) {
    cad::StringArray columns;
    for (std::size_t column = 0; column < rows.front().size(); ++column)
        columns.push_back("KQ" + std::to_string(column));
    KQSQL::AData writer(database.string(), name, columns);
    for (const std::vector<std::string>& row : rows) {
        for (std::size_t column = 0; column < row.size(); ++column)
            writer.PutCollect(static_cast<int>(column), row[column]);
        writer.Adddata();
    }
    if (writer.updata())
        return true;
    std::cerr << "make_demo_drawings: cannot write the table " << name << " into " << database.string()
              << "\n";
    return false;
}

} // namespace

bool writeWiringTables(const std::filesystem::path& folder) {
    const std::filesystem::path database = folder / "KORVA.db";
    return writeTable(database, "KQBLKLINE", kBlockLines) && writeTable(database, "KQPIPLINE", kPipeLines);
}

} // namespace demo
