#pragma once
// KQT: the toolkit's static utilities, shared by every module; a class of static functions only.

#include "cad/Vocabulary.h"

#include <string>
#include <utility>

class KQT {
public:
    KQT() = delete;

    // Text forms (KQTTextForms.cpp): how numbers, flags, points, point lists, split and joined lists
    // and spreadsheet column names travel between modules and into drawings. Texts they write are
    // read back from stored drawings, so every separator and precision is a stored format.

    // "%d".
    static std::string int2str(int value);
    // Fixed point with 0 to 6 decimals, halves away from zero; any other count gives "".
    static std::string double2str(double value, int decimals);
    // "1" or "0".
    static std::string bool2str(bool flag);
    // Each coordinate with six decimals, each followed by "#P#".
    static std::string pt2str(const geom::Point3d& pt);
    // The partner of pt2str; "" and missing or unreadable coordinates read as 0.
    static geom::Point3d str2pt(const std::string& text);
    // Every point's pt2str text followed by "#PPP#".
    static std::string pts2str(const cad::Point3dArray& pts);
    // Appends one point per "#PPP#" piece of the text; the array is not cleared first.
    static void str2pts(cad::Point3dArray& pts, const std::string& text);
    // Appends the pieces of `text` between separators to `pieces` (not cleared first). A missing
    // final separator is implied; empty pieces are kept; an empty text gives no piece. A match never
    // starts inside a multi-byte character.
    static void Str2Arr(const std::string& text, const std::string& separator, cad::StringArray& pieces);
    // Every element followed by the separator, the last one included.
    static std::string Arr2Str(const cad::StringArray& items, const std::string& separator);
    // Spreadsheet column letters of a 1-based column number clamped into 1..256 ("A" to "IV").
    static std::string ExcelColNoToName(int column);

    // Drawing objects (KQTObjects.cpp). Every operation opens what it needs and closes it again.

    // Opens the object (any object) for write and erases it; an id that does not open (null,
    // erased, on a locked layer, already open) is left alone without a message.
    static void DelObj(cad::ObjectId id);
    static void del(cad::ObjectId id) { DelObj(id); }
    // The same for every id in order.
    static void DelObj(cad::ObjectIdArray ids);
    static void del(cad::ObjectIdArray ids) { DelObj(std::move(ids)); }

    // Extended data (KQTXData.cpp). The readers open the entity for write, so an entity on a locked
    // layer (or already open) reads as having no data.

    // Registers the name in the entity's drawing and sets [1001 app][1000 text] on the entity; true
    // when the data was stored.
    static bool SetXData(cad::ObjectId id, const std::string& app, const std::string& text);
    // The text of the application's first data item when it is a text item, else "".
    static std::string GetXData(cad::ObjectId id, const std::string& app);
    // True when the entity has at least one data item of the application, of any kind.
    static bool ifXData(cad::ObjectId id, const std::string& app);

    // Extension-dictionary records (KQTXRecords.cpp): a chain stored on an object under a key.

    // Stores a copy of the chain (which stays the caller's) as the record under the key, replacing
    // the record's content; creates the extension dictionary and the record as needed. False on
    // failure, with a message on the command line for every failure but the object's open.
    static bool WriteXRecord(const cad::ResBuf* chain, const cad::ObjectId& id, const char* key);
    // A new copy of the chain stored under the key (the caller frees it with cad::relRb), or null.
    static cad::ResBuf* ReadXRecord(const cad::ObjectId& id, const char* key);
};
