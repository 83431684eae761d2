#pragma once
// The array half of the configuration tables' protocol, shared by every array of records: an array's
// text is its records' texts each followed by the separator, its grid one row per record, and its
// records come from the pieces of its text or from the rows of its SQLite table.

#include "config/RecordText.h"
#include "toolkit/KQGrid.h"

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

namespace lunmar::recordarray {

// The built-in text of an array, in the array's own text form.
using DefaultText = const std::string& (*)();

// The texts of the kept records, each followed by the separator; no text when a record was refused
// (it has reported why), so that the array keeps its last good text.
template <class Record, class Keep>
std::optional<std::string> join(std::vector<Record>& records, const std::string& separator, Keep keep) {
    std::string text;
    bool refused = false;
    for (Record& record : records) {
        const std::string recordText = record.class2str();
        if (recordText.empty())
            refused = true;
        else if (keep(recordText))
            text += recordText + separator;
    }
    if (refused)
        return std::nullopt;
    return text;
}

template <class Record>
std::optional<std::string> join(std::vector<Record>& records, const std::string& separator) {
    return join(records, separator, [](const std::string&) { return true; });
}

// Appends one record per piece, parsed from it; a piece that does not parse gives a record in its
// constructed state.
template <class Record> void appendParsed(std::vector<Record>& records, const cad::StringArray& pieces) {
    for (const std::string& piece : pieces) {
        Record record;
        record.text = piece;
        record.str2class();
        records.push_back(std::move(record));
    }
}

// Rebuilds the grid with one row per record, as wide as the table's columns.
template <class Record> void fillGrid(KQGrid& grid, std::size_t columnCount, std::vector<Record>& records) {
    grid.clear();
    grid.SetNum(0, static_cast<int>(columnCount));
    for (Record& record : records) {
        cad::StringArray row = record.class2db();
        grid.AddRow(row);
    }
}

// Appends one record per grid row, read from it.
template <class Record> void appendFromGrid(const KQGrid& grid, std::vector<Record>& records) {
    for (int index = 0; index < grid.GetRowS(); ++index) {
        Record record;
        record.row = grid.GetRowData(index);
        record.db2class();
        records.push_back(std::move(record));
    }
}

// The protocol's db2class: the records of the SQLite table, appended; or, when the table has no
// rows, the records of the array's text, with which the table is then seeded. `tidy` runs on the
// records between parsing and seeding.
template <class Array, class Tidy> void loadOrSeed(Array& array, Tidy tidy) {
    if (array.Reddb()) {
        appendFromGrid(array.grid, array.records);
        return;
    }
    array.str2class();
    tidy();
    array.class2db();
    array.Writedb();
}

template <class Array> void loadOrSeed(Array& array) {
    loadOrSeed(array, [] {});
}

// Whether a damaged INI value is reported on the command line: once, by the store's own load, and
// not again by the other readers of the same value.
enum class DamagedValue { Report, Quiet };

// Loads an array whose INI value is the master (its dialog saves there): the INI text when it gives
// at least one record with a `name`, else the table. A value that gives none (damaged: no separators,
// no field count that parses) is reported and left alone: the table's records are loaded as when
// there is no value, so a damaged value never reaches the table. True when the INI text was read.
template <class Array, class Record>
bool loadIniFirst(Array& array, std::string Record::*name, DamagedValue damaged = DamagedValue::Report) {
    array.records.clear();
    array.RedFile();
    if (!array.text.empty()) {
        array.str2class();
        if (std::ranges::any_of(array.records,
                                [name](const Record& record) { return !(record.*name).empty(); }))
            return true;
        if (damaged == DamagedValue::Report)
            recordtext::reportDamagedValue(array.section);
        array.records.clear();
        array.text.clear();
    }
    array.db2class();
    return false;
}

} // namespace lunmar::recordarray
