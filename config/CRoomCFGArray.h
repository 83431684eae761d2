#pragma once
// The room-table items: the columns the application's room table shows per room (floor and number,
// room name, outlets, broadcast and alarm points).

#include "config/BuiltInDefaults.h"
#include "config/DeclaredRecord.h"
#include "config/RecordTable.h"
#include "toolkit/RecordItems.h"

#include <string>

// One item. Text form and table row: SYNAME;ROOMNAME;ISSHOW;RWEIGHT;
class CRoomCFG : public lunmar::TableRecord<CRoomCFG> {
public:
    // The fields once, in column order (the keys are the columns): the text form, the row and the
    // table's columns walk them. The text reads back only from exactly four pieces.
    void items(trelmo::RecordItems& items);

    // The heading of the item's column.
    std::string ROOMNAME;
    // "1" when the item is shown.
    std::string ISSHOW;
    // The number of the item's kind (0 room data, 1 data and voice outlets, 2 other telephone
    // points, 3 broadcast points, 4 alarm points in the built-in list).
    std::string SYNAME;
    // The column's width in pixels, read as an integer.
    std::string RWEIGHT;
    std::string text;
    cad::StringArray row;
};

// Section and table "KQROOMCFG"; the fourteen built-in items when the text is empty.
class CRoomCFGArray : public lunmar::RecordTable<CRoomCFG, lunmar::config::defaultRoomItems> {
public:
    CRoomCFGArray();
};
