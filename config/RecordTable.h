#pragma once
// A configuration table of records: the persistence part followed by the records, with the protocol
// every table-backed array shares. Its columns are the keys of the record's items. An array with a
// built-in default takes it, and writes it into the INI file, whenever its text is empty.

#include "config/BFileBase.h"
#include "config/RecordArray.h"
#include "config/RecordFields.h"

#include <string>
#include <utility>
#include <vector>

namespace lunmar {

template <class Record, recordarray::DefaultText defaultText = nullptr> class RecordTable : public BFileBase {
public:
    // The records' texts, each followed by the separator. A record that has no text form leaves
    // `text` as it was.
    std::string class2str() {
        if (auto joined = recordarray::join(records, separator))
            text = std::move(*joined);
        return text;
    }

    // Rebuilds the records from `text`, one per piece, also for pieces that do not parse.
    void str2class() {
        records.clear();
        if (text.empty()) {
            if constexpr (defaultText == nullptr) {
                return;
            } else {
                text = defaultText();
                WriteFile();
            }
        }
        recordarray::appendParsed(records, recordtext::split(text, separator));
    }

    // Rebuilds the grid from the records, one row each.
    void class2db() { recordarray::fillGrid(grid, columns.size(), records); }

    // Appends the SQLite table's records; a table without rows is seeded from `text`.
    void db2class() { recordarray::loadOrSeed(*this); }

    std::vector<Record> records;

protected:
    RecordTable(const std::string& sectionName, const std::string& tableName) {
        section = sectionName;
        key = "KQDATA";
        table = tableName;
        columns = RecordFields::columnNames<Record>();
    }
};

} // namespace lunmar
