/*
 * Keeps named lists in xrecords of one dictionary under the named-object dictionary.
 * listsDictionary finds or makes that dictionary, listRecord finds a list's record in it, and
 * readEntries and writeEntries turn a record's chain into a string array and back. Every entry
 * edit goes through changeList, which reads the list, applies a lambda, writes the result back and
 * saves only when every step succeeded. Members that change the database close what they opened
 * before save writes the database over its own file, and entries compare through sameIgnoringCase.
 */
#include "toolkit/KQXRecord.h"

#include "cad/BlockTable.h"
#include "cad/Dictionary.h"
#include "cad/ObjectPtr.h"
#include "cad/Xrecord.h"
#include "toolkit/KQT.h"

#include <algorithm>

using cad::Database;
using cad::ObjectId;
using cad::ObjectPtr;
using cad::OpenMode;
using cad::ResBuf;
using cad::ResBufPtr;
using cad::Status;
using cad::StringArray;

const std::string KQXRecord::s_strNameDict = "KQSORT_TWEKS";

namespace {

// Only chain elements of this code count as entries; any others in a record are skipped on read
// and dropped by the next write.
constexpr short kEntryCode = cad::dxf::kText;

// Equal when neither sorts before the other under the case-insensitive order, so "Door" and "DOOR"
// match.
bool sameIgnoringCase(const std::string& a, const std::string& b) {
    const cad::CaseInsensitiveLess less;
    return !less(a, b) && !less(b, a);
}

bool holds(const StringArray& entries, const std::string& entry) {
    return std::ranges::any_of(entries,
                               [&entry](const std::string& e) { return sameIgnoringCase(e, entry); });
}

// The lists' dictionary; made when missing and asked to. Null when it is missing (or cannot be made).
ObjectId listsDictionary(Database* db, bool create) {
    if (!db)
        return {};
    // Opened for read and upgraded only to add the lists' dictionary; a failed lookup without
    // create gives the null id.
    ObjectPtr<cad::Dictionary> named(db->namedObjectsDictionaryId(), OpenMode::ForRead);
    ObjectId id;
    if (!named || named->getAt(KQXRecord::s_strNameDict, id) == Status::Ok || !create)
        return id;
    // Until setAt succeeds the new dictionary is ours to delete; after it the database owns it and
    // close only ends this open.
    auto* dictionary = new cad::Dictionary;
    if (named->upgradeOpen() != Status::Ok ||
        named->setAt(KQXRecord::s_strNameDict, dictionary, id) != Status::Ok) {
        if (!dictionary->isDatabaseResident())
            delete dictionary;
        return {};
    }
    dictionary->close();
    return id;
}

// The list's record; null when the dictionary or the list is missing.
ObjectId listRecord(Database* db, const std::string& name) {
    ObjectPtr<cad::Dictionary> dictionary(listsDictionary(db, false), OpenMode::ForRead);
    ObjectId id;
    return dictionary && dictionary->getAt(name, id) == Status::Ok ? id : ObjectId();
}

bool readEntries(ObjectId record, StringArray& entries) {
    ObjectPtr<cad::Xrecord> list(record, OpenMode::ForRead);
    if (!list)
        return false;
    const ResBufPtr chain(list->rbChain());
    // Appends to what the caller passed; a null string element becomes an empty entry.
    for (const ResBuf* rb = chain.get(); rb; rb = rb->rbnext)
        if (rb->restype == kEntryCode)
            entries.emplace_back(rb->resval.rstring ? rb->resval.rstring : "");
    return true;
}

bool writeEntries(ObjectId record, const StringArray& entries) {
    ObjectPtr<cad::Xrecord> list(record, OpenMode::ForWrite);
    if (!list)
        return false;
    // link points at the next pointer of the last element, so entries are chained in order without
    // walking the chain; the ResBufPtr then frees the chain after the write.
    ResBuf* head = nullptr;
    ResBuf** link = &head;
    for (const std::string& entry : entries) {
        *link = cad::newRb(kEntryCode);
        cad::setRbString(*link, entry);
        link = &(*link)->rbnext;
    }
    const ResBufPtr chain(head);
    return list->setFromRbChain(chain.get()) == Status::Ok;
}

// Writes the database to its own file, everything closed. A failed save is not reported.
void save(Database* db) {
    const std::string path = db->filename();
    db->saveAs(path);
}

// Reads the list, lets `change` edit the entries (false: leave the list alone and give 0), writes it
// back and saves.
template <class Change> int changeList(Database* db, const std::string& name, Change change) {
    // The short-circuit order matters: a missing record is never read, and a change returning
    // false leaves the record unwritten and the database unsaved.
    const ObjectId record = listRecord(db, name);
    StringArray entries;
    if (record.isNull() || !readEntries(record, entries) || !change(entries) ||
        !writeEntries(record, entries))
        return 0;
    save(db);
    return 1;
}

} // namespace

int KQXRecord::GetXRecord(StringArray& names, Database* db) {
    ObjectPtr<cad::Dictionary> dictionary(listsDictionary(db, false), OpenMode::ForRead);
    if (!dictionary)
        return 0;
    for (const auto& [name, id] : dictionary->entries())
        names.push_back(name);
    return 1;
}

int KQXRecord::CreatXRecord(const std::string& name, Database* db) {
    {
        // The scope closes the dictionary and the new record before save writes the file.
        ObjectPtr<cad::Dictionary> dictionary(listsDictionary(db, true), OpenMode::ForWrite);
        if (!dictionary || dictionary->has(name))
            return 0;
        auto* record = new cad::Xrecord;
        ObjectId id;
        if (dictionary->setAt(name, record, id) != Status::Ok) {
            if (!record->isDatabaseResident())
                delete record;
            return 0;
        }
        record->close();
    }
    save(db);
    return 1;
}

int KQXRecord::DelXRecord(const std::string& name, Database* db) {
    // A missing list still reaches save and gives 1.
    if (listsDictionary(db, false).isNull())
        return 0;
    const ObjectId record = listRecord(db, name);
    if (!record.isNull())
        KQT::DelObj(record);
    save(db);
    return 1;
}

int KQXRecord::RenameXRecord(const std::string& oldName, const std::string& newName, Database* db) {
    {
        ObjectPtr<cad::Dictionary> dictionary(listsDictionary(db, true), OpenMode::ForWrite);
        ObjectId id;
        if (!dictionary || newName.empty() || dictionary->getAt(oldName, id) != Status::Ok ||
            dictionary->has(newName))
            return 0;
        // Opened before its entry goes, so a record that cannot be opened is never left unlisted.
        ObjectPtr<cad::DbObject> record(id, OpenMode::ForWrite);
        // The same record object is entered under the new key, so its entries move with it.
        if (!record || dictionary->remove(oldName) != Status::Ok ||
            dictionary->setAt(newName, record.get(), id) != Status::Ok)
            return 0;
    }
    save(db);
    return 1;
}

int KQXRecord::GetXRecordData(StringArray& entries, const std::string& name, Database* db) {
    const ObjectId record = listRecord(db, name);
    return !record.isNull() && readEntries(record, entries) ? 1 : 0;
}

int KQXRecord::AddToXRecord(const std::string& entry, const std::string& name, Database* db) {
    if (entry.empty() || name.empty())
        return 0;
    return changeList(db, name, [&entry](StringArray& entries) {
        // A duplicate ignoring case returns false, so adding "door" to [Door] writes nothing,
        // saves nothing and gives 0.
        if (holds(entries, entry))
            return false;
        entries.push_back(entry);
        return true;
    });
}

int KQXRecord::DelXRecordData(const std::string& name, const std::string& entry, Database* db) {
    if (entry.empty())
        return 0;
    return changeList(db, name, [&entry](StringArray& entries) {
        // True even when nothing matched, so an unchanged list is rewritten and saved.
        std::erase_if(entries, [&entry](const std::string& e) { return sameIgnoringCase(e, entry); });
        return true;
    });
}

int KQXRecord::RenameXRecordData(const std::string& name, const std::string& oldEntry,
                                 const std::string& newEntry, Database* db) {
    return changeList(db, name, [&](StringArray& entries) {
        for (std::string& e : entries)
            if (sameIgnoringCase(e, oldEntry))
                e = newEntry;
        return true;
    });
}

// The entry is put in anew at the position (in front of the entry there when it stood later, after
// it when it stood earlier or nowhere), then every other entry equal to it goes, positions counted
// as they are after the removals so far. So it ends at the position and the others keep their
// order; an absent entry is inserted at the position plus one and removed again.
int KQXRecord::OrderXRecordData(const std::string& name, const std::string& entry, unsigned int position,
                                Database* db) {
    if (entry.empty() || position == 0)
        return 0;
    return changeList(db, name, [&](StringArray& entries) {
        const std::size_t count = entries.size();
        // target is the clamped 1-based place and found the 1-based place of the last match, 0
        // when absent; [A,B,C] with C to 1 gives target 1, found 3.
        const std::size_t target = std::min<std::size_t>(position, count);
        std::size_t found = 0;
        for (std::size_t i = 0; i < count; ++i)
            if (sameIgnoringCase(entries[i], entry))
                found = i + 1;
        // Covers an entry already in place and an empty list, where both are 0.
        if (found == target)
            return false;
        // Trace [A,B,C], C to 1: inserted at index 0 gives [C,A,B,C], then index 0 is kept and
        // index 3 erased, giving [C,A,B]. A to 3: inserted at index 3 gives [A,B,C,A]; erasing
        // index 0 shifts the new copy to index 2, which is kept, giving [B,C,A].
        entries.insert(entries.begin() + static_cast<std::ptrdiff_t>(found > target ? target - 1 : target),
                       entry);
        for (std::size_t i = 0; i < entries.size();) {
            if (i != target - 1 && sameIgnoringCase(entries[i], entry))
                entries.erase(entries.begin() + static_cast<std::ptrdiff_t>(i));
            else
                ++i;
        }
        return true;
    });
}

std::string KQXRecord::FindBlkSort(const std::string& entry, Database* db) {
    if (entry.empty())
        return {};
    ObjectPtr<cad::Dictionary> dictionary(listsDictionary(db, false), OpenMode::ForRead);
    if (!dictionary)
        return {};
    // Lists are read in iteration order and the first holding the entry wins; a record that does
    // not open is passed over.
    for (const auto& [name, id] : dictionary->entries()) {
        StringArray entries;
        if (readEntries(id, entries) && holds(entries, entry))
            return name;
    }
    return {};
}

cad::ObjectIdArray KQXRecord::GetXRecordData(const std::string& name, Database* db) {
    StringArray entries;
    if (!db || !GetXRecordData(entries, name, db))
        return {};
    cad::ObjectIdArray ids;
    StringArray unknown;
    {
        ObjectPtr<cad::BlockTable> blocks(db->blockTableId(), OpenMode::ForRead);
        for (const std::string& entry : entries) {
            ObjectId id;
            // An entry also counts as unknown when the block table does not open, so then every
            // entry is removed from the list.
            if (blocks && blocks->getAt(entry, id) == Status::Ok)
                ids.push_back(id);
            else
                unknown.push_back(entry);
        }
    }
    // Each removal reads, writes and saves the list again, one save per unknown entry.
    for (const std::string& entry : unknown)
        DelXRecordData(name, entry, db);
    return ids;
}
