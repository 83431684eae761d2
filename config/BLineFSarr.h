#pragma once
// The laying-method table: codes such as "SC" with their descriptions.

#include "config/BuiltInDefaults.h"
#include "config/RecordTable.h"
#include "toolkit/RecordItems.h"

#include <string>

// One laying method. Text form and table row: NAMEJC;FSDATA;
class BLineFSdata {
public:
    std::string class2str();
    // Reads the fields back only from exactly two pieces.
    void str2class();
    void db2class();
    cad::StringArray class2db();
    // The fields once, in column order (the keys are the columns): the text form, the row and the
    // table's columns walk them.
    void items(trelmo::RecordItems& items);

    std::string FSDATA;
    std::string NAMEJC;
    std::string text;
    cad::StringArray row;
};

// Section "KQFCMODE", table "BLineFS"; the twenty-eight built-in methods when the text is empty.
class BLineFSarr : public lunmar::RecordTable<BLineFSdata, lunmar::config::defaultLayingMethods> {
public:
    BLineFSarr();
};
