#pragma once
// The block-line and pipe-line grids that the structured-cabling configuration edits: free tables of
// texts, kept in the project (SQLite tables "KQBLKLINE" and "KQPIPLINE", columns named "KQ0",
// "KQ1", ... as wide as the grid) and copied into every drawing as data tables of the same names.

#include "config/BFileBase.h"

// The block-line grid: section and table "KQBLKLINE".
class Dbblknum : public BFileBase {
public:
    Dbblknum();
};

// The pipe-line grid: section and table "KQPIPLINE".
class Dbpipnum : public BFileBase {
public:
    Dbpipnum();
};

class Dbpipline {
public:
    // For the block-line grid, then the pipe-line grid: a drawing with a data table of the grid's
    // name gives the grid its copy; a drawing without one gets the project's table when that has
    // rows. Always true.
    bool getdata();
    // Stores both grids in the current drawing, the block-line grid first.
    void savethisfile();
    // Rewrites both project tables, the pipe-line grid first; false when either was not rewritten
    // (each failure is said on the command line).
    bool savefiledb();

    Dbblknum blockLines;
    Dbpipnum pipeLines;
};
