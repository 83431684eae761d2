#pragma once
// Line-type files: text files that define line types, one definition in two lines,
//   *NAME,description
//   A,dash,gap,...
// where positive numbers are dashes, negative ones gaps and 0 a dot, in drawing units; lines
// starting with ";" are comments. The platform has "acad.lin" built in, with the standard line
// types (BORDER, CENTER, DASHDOT, DASHED, DIVIDE, DOT, HIDDEN, PHANTOM, each also at half size
// with the suffix 2 and at double size with X2); Continuous needs no definition, every drawing has
// it.

#include "cad/Status.h"

#include <string>
#include <string_view>

namespace cad {

class Database;

// Loads the line types of the file whose names match `name` (a wildcard pattern, letter case
// ignored: "*" loads them all) into the line-type table of `db`, each with its description and
// dashes. The file is read from `fileName`; the bare name "acad.lin", when no such file is in the
// current folder, is the built-in file. Lines that do not fit the format are skipped, and so is a
// definition whose pattern line is missing or holds anything but numbers.
// Ok when at least one line type was added; DuplicateRecordName when every matching line type is
// already in the drawing; KeyNotFound when the file defines none that matches; FileNotFound or
// FileAccessError when the file is missing or cannot be read.
Status loadLinetypeFile(const std::string& name, const std::string& fileName, Database& db);

// The text of the built-in "acad.lin"; the build writes it into the application folder, where the
// modules read the host's line-type file for themselves.
std::string_view builtInLinetypeFile();

} // namespace cad
