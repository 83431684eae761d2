#pragma once
// The counting-block table: the blocks the counting commands put into statistics tables. Section and
// table "KQCOUNTBLOCK"; no built-in default. Each drawing keeps the same text form as its drawing
// string "KQCOUNDATA".

#include "config/EntCount.h"
#include "config/RecordTable.h"

class EntCountarr : public lunmar::RecordTable<EntCount> {
public:
    EntCountarr();

    // Rebuilds the records from `text`, keeping only those that parse with a block name.
    void str2class();
    // Appends the SQLite table's records; a table without rows is seeded from `text`, duplicates and
    // nameless blocks dropped first.
    void db2class();
    // Keeps the first record of every block name (compared exactly) and drops nameless ones.
    void removesame();
    // Sets every record's sortKey to the number in front of its block name's "-" (99999 without
    // one) and sorts by it, ascending; equal keys keep their order.
    void sortdata();
};
