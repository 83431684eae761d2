#pragma once
// KQGridARX: keeps a KQGrid, or a plain list of texts, in the working drawing as a named data table
// under the named-object dictionary entry "ASDK_DATATABLES_DICT", and reads it back. A class of
// static functions only; nothing is printed.

#include "cad/ObjectId.h"
#include "cad/Vocabulary.h"
#include "toolkit/KQGrid.h"

#include <string>

class KQGridARX {
public:
    KQGridARX() = delete;

    // Replaces the stored table of that name by the grid, one text column per grid column named by
    // its index. A 0 x 0 grid stores nothing and so removes the old table. A save that fails
    // leaves the old table as it was.
    static void Save(const std::string& name, const KQGrid& grid);
    // Clears the grid and fills it from the stored table, taking columns by position; false when
    // there is none.
    static bool open(const std::string& name, KQGrid& grid);
    // Stores the list as a one-column table, one row per text; an empty list leaves an older table.
    static void Save(const std::string& name, const cad::StringArray& list);
    // Appends the first column of every row of the stored table to the list (not cleared first);
    // false, with the list untouched, when there is no table.
    static bool open(const std::string& name, cad::StringArray& list);
    // The stored table's id; null when the dictionary or the entry is missing.
    static cad::ObjectId getDataTableId(const std::string& name);
    // Takes the table of that name out of the dictionary and erases it; nothing when missing.
    static void AsdkDeleteTable(const std::string& name);
};
