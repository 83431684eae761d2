#pragma once
// The laying-method table: codes such as "SC" with their descriptions.

#include "config/BuiltInDefaults.h"
#include "config/DeclaredRecord.h"
#include "config/RecordTable.h"
#include "toolkit/RecordItems.h"

#include <string>

// One laying method. Text form and table row: NAMEJC;FSDATA;
class BLineFSdata : public lunmar::TableRecord<BLineFSdata> {
public:
    // The fields once, in column order (the keys are the columns): the text form, the row and the
    // table's columns walk them. The text reads back only from exactly two pieces.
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
