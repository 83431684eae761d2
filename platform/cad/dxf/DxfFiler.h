#pragma once
// The DXF filer: ASCII group-code/value pairs written to text or read back one item at a time.
// Reading is a stream with one step of push-back and marks to go back to (an object whose reader
// asks to be kept as a placeholder is read again as its plain items); the first error the filer
// meets, or that a reader sets, stays with its status and a message naming the line.

#include "cad/ObjectId.h"
#include "geom/Point3d.h"

#include <cstddef>
#include <cstdint>
#include <set>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <vector>

namespace cad {

class Database;
class RxClass;

enum class DxfStatus {
    Ok,
    EndOfFile,
    // A group-code line that is not a number, or a code no DXF value type has.
    InvalidGroup,
    // A value that its group code's type cannot hold (a real that is not a number).
    InvalidValue,
    // A reader asks for the object to be kept as a placeholder.
    MakeMePlaceholder,
    // A reader asks for the record to be read as an object of another class (see readAs).
    ReadAsAnotherClass,
};

struct DxfItem {
    short code = 0;
    std::string value;
    // The file line of the group code, for messages.
    int line = 0;
};

class DxfFiler {
public:
    // A filer that writes.
    DxfFiler() = default;
    // A filer that reads `text`.
    explicit DxfFiler(std::string_view text);

    bool isReading() const { return m_reading; }

    // Writing. Reals are written in their shortest form that reads back as the same double.
    void writeItem(short code, std::string_view value);
    void writeReal(short code, double value);
    void writeInt(short code, long long value);
    // A point's coordinates under `code`, `code + 10` and `code + 20`.
    void writePoint(short code, const geom::Point3d& point);
    void writeHandle(short code, Handle handle);
    void writeSubclass(std::string_view marker) { writeItem(100, marker); }
    const std::string& text() const { return m_text; }
    // Handles for the records a DXF file has that are no objects of the drawing (tables, block
    // begin and end, vertices): counted up from the drawing's next handle.
    void setSpareHandles(Handle first) { m_spare = first.value(); }
    Handle spareHandle() { return Handle(m_spare++); }
    Handle nextSpareHandle() const { return Handle(m_spare); }

    // The drawing read into or written from.
    void setDatabase(Database* db) { m_db = db; }
    Database* database() const { return m_db; }

    // Reading. The next item, or EndOfFile / the file's error; the filer's status stays what it was.
    DxfStatus readItem(DxfItem& item);
    // Gives the item just read back, so the next readItem returns it again.
    void pushBackItem();
    // Where reading is, and going back there.
    std::size_t mark() const { return m_next; }
    // Whether every item the text holds has been read: a reading that stops there stays short of
    // the end of the file and of the error of a text that is no well-formed item stream.
    bool atEnd() const { return m_next >= m_items.size(); }
    void rewind(std::size_t mark) { m_next = mark; }

    // Reading: the file's handles and the drawing's ids. An object read under a handle is mapped to
    // its id. A handle named before its object comes gets an id at once, whose slot the object fills
    // when it comes (Database::addObjectAt) and which stays empty when it never does. A null
    // handle, or reading without a database, gives a null id.
    ObjectId idOfHandle(Handle fileHandle);
    // The id the handle is mapped to (its slot may still be empty); null when it is not mapped.
    ObjectId mappedId(Handle fileHandle) const;
    // Maps the handle of an object just read. An id reserved for the handle before is dropped for
    // the object's own (what named it then names nothing). False, with an error set, when another
    // object of the file has the handle already.
    bool mapHandle(Handle fileHandle, ObjectId id);
    // The handle an object was read under; its own handle when it came from no file record.
    Handle fileHandleOf(ObjectId id) const;

    // The first error set stays; later ones are ignored. `item` names the line.
    void setError(DxfStatus status, const std::string& message);
    void setError(DxfStatus status, const DxfItem& item, const std::string& what);
    // What the items read now belong to ("entity TEXT"), which a refused value names, and the 16-bit
    // groups of that record that count its other items: ordinary writers put more there than 16 bits
    // hold (a spline of 100,000 fit points), and a reader that counts the items again takes them.
    // Empty between records.
    // The record's items start where reading is.
    void setRecord(std::string name, std::set<short> counts = {}) {
        m_recordName = std::move(name);
        m_recordCounts = std::move(counts);
        m_recordStart = m_next;
    }
    const std::set<short>& recordCounts() const { return m_recordCounts; }
    // Where the items of the record being read start (a mark).
    std::size_t recordStart() const { return m_recordStart; }
    // The first item of group `code` among the items of a record from the mark `start` (those up to
    // the next record); where it has none, the item that opens the record (its group 0), which is
    // what a refusal of what the record lacks names.
    DxfItem recordItem(std::size_t start, short code) const;
    // The items of a record from the mark `start`, up to the next record.
    std::vector<DxfItem> recordItems(std::size_t start) const;
    // Refuses the value of an item (InvalidValue): the message names the line, the record being read,
    // the group and the value, and says why ("is not a finite number").
    void refuseValue(const DxfItem& item, std::string_view why);
    // Notes an item whose value the reading leaves out, the file still read: the warning names it as
    // a refusal does and says why.
    void warn(const DxfItem& item, std::string_view why);
    // The warnings noted, in the order noted.
    const std::vector<std::string>& warnings() const { return m_warnings; }

    // While writing: the further columns that the multi-column texts written so far claim
    // (MTextLinkedColumns.h), so that no later text claims one of them in the same file.
    std::unordered_set<ObjectId>& claimedColumns() { return m_claimedColumns; }
    DxfStatus status() const { return m_status; }
    // True when a reader set MakeMePlaceholder, which it then clears: the object is read again as a
    // placeholder.
    bool takePlaceholderRequest();
    // Where one DXF name stands for more than one class (POLYLINE), the reader of the class the
    // name found asks for the record to be read as an object of `cls` instead: the object is
    // replaced by one of that class and the record is read again.
    void readAs(const RxClass* cls);
    // The class a reader asked for, which it then clears; null when none was.
    const RxClass* takeClassRequest();
    const std::string& message() const { return m_message; }

    // Typed values of an item; false when the text is not one (the caller sets InvalidValue).
    static bool toReal(const DxfItem& item, double& value);
    static bool toInt(const DxfItem& item, long long& value);
    static bool toHandle(const DxfItem& item, Handle& value);

private:
    void tokenize(std::string_view text);
    // "line 12: entity MTEXT: group 1005 value "2F"": an item as a refusal or a warning names it.
    std::string described(const DxfItem& item) const;

    bool m_reading = false;
    Database* m_db = nullptr;
    std::uint64_t m_spare = 1;
    std::string m_text;
    std::vector<DxfItem> m_items;
    std::unordered_map<std::uint64_t, ObjectId> m_ids;
    std::unordered_map<ObjectId, Handle> m_fileHandles;
    std::size_t m_next = 0;
    // Set when the text stops being a well-formed item stream: reading stops there with it.
    DxfStatus m_tokenStatus = DxfStatus::Ok;
    std::string m_tokenMessage;
    DxfStatus m_status = DxfStatus::Ok;
    std::string m_message;
    std::vector<std::string> m_warnings;
    std::unordered_set<ObjectId> m_claimedColumns;
    std::string m_recordName;
    std::set<short> m_recordCounts;
    std::size_t m_recordStart = 0;
    const RxClass* m_requestedClass = nullptr;
};

} // namespace cad
