#pragma once
// KQXRecord: named lists of block names kept in records of the dictionary "KQSORT_TWEKS" of a given
// database; the database is saved to its own file after every change. A class of static functions.
//
// A list is a chain of group-1 texts, one per entry; entries are unique ignoring case and their
// order is the list's. Results are 1 or 0 unless stated.

#include "cad/Vocabulary.h"

#include <string>

namespace cad {
class Database;
}

class KQXRecord {
public:
    // "KQSORT_TWEKS": the entry of the named-object dictionary that holds the lists.
    static const std::string s_strNameDict;

    // Appends the names of all lists in the dictionary's (sorted) order; 0 when it is missing.
    static int GetXRecord(cad::StringArray& names, cad::Database* db);
    // Creates the dictionary when missing and an empty list of that name, and saves; 0 when the
    // list exists already (nothing saved then) or cannot be made.
    static int CreatXRecord(const std::string& name, cad::Database* db);
    // Erases the list and saves; 1 also when there is no such list (the database is saved all the
    // same); 0 when the dictionary is missing.
    static int DelXRecord(const std::string& name, cad::Database* db);
    // Renames a list (creating the dictionary when missing) and saves; 0 when the old name is
    // missing or the new one taken.
    static int RenameXRecord(const std::string& oldName, const std::string& newName, cad::Database* db);
    // Appends the list's entries in order; 0 when the dictionary or the list is missing.
    static int GetXRecordData(cad::StringArray& entries, const std::string& name, cad::Database* db);
    // Appends the entry and saves; 0 for an empty entry or name, a missing dictionary or list, an
    // entry already present (ignoring case), or a failed write.
    static int AddToXRecord(const std::string& entry, const std::string& name, cad::Database* db);
    // Removes every entry equal to the given one ignoring case and saves, also when none matched; 0
    // for an empty entry, a missing dictionary or list, or a failed write.
    static int DelXRecordData(const std::string& name, const std::string& entry, cad::Database* db);
    // Replaces every entry equal to the old one ignoring case by the new text and saves; 0 for a
    // missing dictionary or list or a failed write.
    static int RenameXRecordData(const std::string& name, const std::string& oldEntry,
                                 const std::string& newEntry, cad::Database* db);
    // Moves the entry to the 1-based position (clamped to the list's length) and saves; the moved
    // entry takes the text as given. 0 for an empty entry, position 0, a missing dictionary or list,
    // an empty list, an entry already at the position, or a failed write. An absent entry leaves the
    // list as it is, with the result 1.
    static int OrderXRecordData(const std::string& name, const std::string& entry, unsigned int position,
                                cad::Database* db);
    // The name of the first list, in sorted order, holding the entry (ignoring case); "" when none.
    static std::string FindBlkSort(const std::string& entry, cad::Database* db);
    // The ids of the blocks the list's entries name, in list order; entries naming no block of the
    // database are removed from the list (each removal saves). Empty without a database.
    static cad::ObjectIdArray GetXRecordData(const std::string& name, cad::Database* db);
};
