#pragma once
// BFileBase: the persistence part of every configuration table: the table's text form as a value of
// the project's "kqcfg.ini", the table as an SQLite table of the project's "KORVA.db", and the table
// as a data table in the current drawing, with a grid of texts that mirrors the last two.
// The members are public and their order is fixed: the application reads and writes them directly.

#include "cad/Vocabulary.h"
#include "toolkit/KQGrid.h"

#include <string>

class BFileBase {
public:
    // Separator "|"; the file paths are fixed from the project folder now.
    BFileBase();
    BFileBase(const BFileBase&) = default;
    BFileBase& operator=(const BFileBase&) = default;
    ~BFileBase() = default;

    // Reads `key` of `section` from `iniFile`; a non-empty value becomes `text`, else `text` stays.
    void RedFile();
    // Writes `text` under `section` / `key` of `iniFile`. False, reported on the command line, when
    // the file refuses the value (a line break in it, or the file cannot be written).
    bool WriteFile();
    // Loads the SQLite table into `grid`; true when it has rows. Without rows the table is created
    // (from `columns`) when missing, and `grid` is left as it was.
    bool Reddb();
    // Creates the SQLite table when it does not exist, naming grid columns beyond `columns` "KQ%d".
    void CheckTbale();
    // Replaces the SQLite table by `grid` in one transaction: dropped, created with the current
    // column names and filled. When any step fails the table keeps its old rows and the failure is
    // reported on the command line; false then.
    bool Writedb();
    // Stores `grid` in the current drawing as the data table `table` (a 0 x 0 grid removes it).
    void setthisfile();
    // Empties `grid` and fills it from the current drawing's data table `table`; false when the
    // drawing has none.
    bool getthisfile();

    std::string separator;
    std::string section;
    std::string key;
    std::string iniFile;
    std::string text;
    std::string dbFile;
    std::string table;
    cad::StringArray columns;
    KQGrid grid;
};
