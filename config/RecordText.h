#pragma once
// The text form every configuration record shares: its fields in column order, each followed by ";".
// An array joins its records with "|" (a block's attribute set its lists with "&"), and the INI file
// keeps a value on one line, so a field holding a separator or a line break has no text form: it
// would read back as other fields or other records. Such a record is refused with a report instead.

#include "cad/Vocabulary.h"

#include <cstddef>
#include <string>
#include <string_view>

namespace lunmar::recordtext {

// Every field followed by ";", stored into `text` and returned. When a field holds ";", "|", a line
// break or a character of `moreSeparators`, the record is refused: `text` becomes empty, the empty
// text is returned and the refusal is reported on the command line.
std::string format(const cad::StringArray& fields, std::string& text, std::string_view moreSeparators = {});

// The pieces of the record's text split on ";".
cad::StringArray pieces(const std::string& text);

// The first `count` cells of a table row; cells the row lacks are empty texts.
cad::StringArray cells(const cad::StringArray& row, std::size_t count);

// The pieces of an array's text split on its separator.
cad::StringArray split(const std::string& text, const std::string& separator);

// True when the text can stand as one piece of a text split on `separator`: it holds neither the
// separator nor a line break. Otherwise the refusal is reported on the command line.
bool fitsPiece(const std::string& piece, const std::string& separator);

// Reports on the command line that the INI value of the section gives no record, so the table's
// records are used in its place.
void reportDamagedValue(const std::string& section);

} // namespace lunmar::recordtext
