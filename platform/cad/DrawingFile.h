#pragma once
// The drawing file: a versioned container of length-prefixed object records. Each record holds the
// object's handle, class name, DXF name, for entities its extents and entity list, and the bytes
// its own binary filing wrote. A file that ends before its closing mark is refused.

#include "cad/Status.h"

#include <string>

namespace cad {

class Database;

class DrawingFileWriter {
public:
    static Status write(Database& db, const std::string& path);
};

class DrawingFileReader {
public:
    // Reads into an empty database; on failure the database is left empty.
    static Status read(Database& db, const std::string& path);
};

} // namespace cad
