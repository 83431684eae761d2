#pragma once
// The system-layer table: the building systems, each with its abbreviation, drawing layer, colour and
// linetype. The application makes one drawing layer per system, and the abbreviations name the
// system columns of the cable-type grid.

#include "config/BuiltInDefaults.h"
#include "config/DeclaredRecord.h"
#include "config/RecordTable.h"
#include "toolkit/RecordItems.h"

#include <string>

// One building system. Text form and table row: LSYNAME;LSYJC;LNAME;LCO;LLINETYPE;
class Blayerdata : public lunmar::TableRecord<Blayerdata> {
public:
    // The fields once, in column order (the keys are the columns): the text form, the row and the
    // table's columns walk them. The text reads back only from exactly five pieces.
    void items(trelmo::RecordItems& items);

    std::string LNAME;
    int LCO = 0;
    std::string LLINETYPE;
    std::string LSYNAME;
    std::string LSYJC;
    std::string text;
    cad::StringArray row;
};

// Section and table "KQLAYER"; the sixteen built-in systems when the text is empty.
class Blayerarr : public lunmar::RecordTable<Blayerdata, lunmar::config::defaultSystemLayers> {
public:
    Blayerarr();
};
