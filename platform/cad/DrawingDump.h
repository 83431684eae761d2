#pragma once
// The canonical listing of a drawing that end-to-end tests compare (cadhost's `(dump)`): the
// entities of model and paper space in drawing order, the records of each symbol table in table
// order, and the named-object dictionary's entries in name order, nested dictionaries indented.
// Each object is one line: its handle, its class, a colon and the items its dump hook gives as
// `code=value` (reals with 4 decimals through the one number formatter, points `x,y,z`, texts in
// double quotes, references as handles), then its extended data after `xdata:`; the entries of its
// extension dictionary follow it, one step further in, each line after the entry's name. No address or
// other run-dependent value appears, so equal drawings dump to equal texts.

#include <string>

namespace cad {

class Database;

std::string dumpDrawing(const Database& db);

} // namespace cad
