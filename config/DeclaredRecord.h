#pragma once
// The protocol of a configuration record, supplied from its one declaration: a record derives from
// `TextRecord` (kept as text only) or `TableRecord` (kept in a SQLite table as well), names itself
// and the rules of its text, and keeps only its fields, its `text` (and `row`) and its `void
// items(trelmo::RecordItems&)`. The conversions walk that declaration (RecordFields.h).

#include "config/RecordFields.h"

#include <string>

namespace lunmar {

// A text with more pieces than the record's items gives no record; only ";", "|" and line breaks
// separate.
inline constexpr RecordFields kPlainRecord;

template <class Record, const RecordFields& Fields = kPlainRecord> class TextRecord {
public:
    // The items the text holds, each followed by ";", into `text`; an item that has no place in a
    // text refuses the record and leaves `text` as it was.
    std::string class2str() { return Fields.writeText(self(), self().text); }
    // The items from `text` (RecordFields::readText); a text that does not fit changes nothing.
    void str2class() { Fields.readText(self(), self().text); }

protected:
    Record& self() { return static_cast<Record&>(*this); }
};

template <class Record, const RecordFields& Fields = kPlainRecord>
class TableRecord : public TextRecord<Record, Fields> {
public:
    // Every item from its cell of `row`; missing cells read as empty texts (0 for numbers).
    void db2class() { Fields.readRow(this->self(), this->self().row); }
    // Every item, in column order, into `row`, which is returned.
    cad::StringArray class2db() { return this->self().row = Fields.writeRow(this->self()); }
};

} // namespace lunmar
