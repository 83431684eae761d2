#pragma once
// The block table: every configured equipment block, kept in display-number order. Section and table
// "KQBLOCK"; no built-in default.

#include "config/EntDB.h"
#include "config/RecordTable.h"

class EntDBarr : public lunmar::RecordTable<EntDB> {
public:
    EntDBarr();

    // Sorts the blocks by BSHOWID, ascending; equal numbers keep their order.
    void sortdata();
};
