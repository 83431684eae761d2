#pragma once
// KQT: the toolkit's static utilities, shared by every module; a class of static functions only.

#include "cad/Vocabulary.h"
#include "geom/Extents3d.h"
#include "hostapp/editor/ViewState.h"
#include "hostapp/selection/SelectionSets.h"

#include <string>
#include <utility>

namespace cad {
class Database;
class Entity;
} // namespace cad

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

    // Model space and copies (KQTModelSpace.cpp).

    // Appends a new entity (in no database) to the database's model space and leaves it open; the
    // new id, or null when model space does not open (a null database too) or the append fails.
    static cad::ObjectId AddToModelSpace(cad::Entity* entity, cad::Database* db);
    // The same, then the entity is closed in every case, or deleted when it could not be appended:
    // the caller never uses the pointer again.
    static cad::ObjectId AddToModelSpaceAndClonse(cad::Entity* entity, cad::Database* db);
    // Deep copies into model space of the working database: the ids of every clone that is an
    // entity (attributes of copied references too), in the order the copy met them. Every group
    // that holds a given entity gets an anonymous copy holding the clones of its given members,
    // with the group's extended data.
    static cad::ObjectIdArray CopyEnt(const cad::ObjectIdArray& ids);
    // The first id of the copy of one entity; null when nothing was copied.
    static cad::ObjectId CopyEnt(cad::ObjectId id);

    // Extents and text height (KQTEntityQueries.cpp).

    // 0, the box untouched, when the entity does not open; else 1, the box written by the extents
    // call (best-fit extents for block references).
    static int GetEntExtents(cad::ObjectId id, geom::Extents3d& box);
    // Adds the extents of every entity that opens to the box, which is not reset first; 1.
    static int GetEntExtents(cad::ObjectIdArray ids, geom::Extents3d& box);
    // The height of a text or the text height of an mtext (exactly those classes); 0 otherwise.
    static double GetTextHeight(cad::ObjectId id);

    // The view (KQTView.cpp).

    // Zooms to the box of the corners scaled by `factor` about its centre: through the ZOOM command
    // (CMDECHO 0 while it runs and 1 afterwards) or by setting the current view directly.
    static void Zoom(geom::Point3d corner1, geom::Point3d corner2, double factor, bool byCommand);
    // To the entity's extents; nothing when it does not open.
    static void Zoom(cad::ObjectId id, double factor, bool byCommand);
    // To the extents of the entities; nothing when none of them has extents.
    static void Zoom(cad::ObjectIdArray ids, double factor, bool byCommand);
    // The current view's corners in display coordinates, z 0.
    static void GetCurrentView(geom::Point3d& lowerLeft, geom::Point3d& upperRight);
    // A view with the host's default settings; nothing is read from the current view.
    static cad::ViewState GetCurrentView();
    static geom::Point3d Vector2pt(geom::Vector3d v) { return v.asPoint(); }
    static geom::Vector3d pt2Vector(geom::Point3d p) { return p.asVector(); }

    // Handles and selection sets (KQTHandles.cpp). An entity name is an object id here, so one form
    // of GetObjectHandle serves ids and names.

    // The entity of that hexadecimal handle in the working drawing (erased ones too); null when none.
    static cad::ObjectId HandleToObjectId(const std::string& handle);
    // The entity's handle in upper-case hexadecimal; "" when it does not open.
    static std::string GetObjectHandle(cad::ObjectId id);
    // Appends the set's members in order to `ids` (not cleared first); false when the set cannot be
    // read. The set stays the caller's.
    static bool SS2Array(cad::SelectionSetName set, cad::ObjectIdArray& ids);
    static bool Array2ss(const cad::ObjectIdArray& ids, cad::SelectionSetName& set);

    // Searching and de-duplicating (KQTArrays.cpp). The searches give the index of the first match
    // or -1; the de-duplications keep the first of every run of equal values in order and return
    // the new length.

    static long FindInArr(cad::ObjectId id, cad::ObjectIdArray ids);
    // A point no farther than 0.001 away.
    static long FindInArr(geom::Point3d pt, cad::Point3dArray pts);
    // Equal ignoring case.
    static long FindInArr(const std::string& text, const cad::StringArray& texts);
    static int DelSame(cad::IntArray& values);
    // Values closer than `tol` (strictly) are the same; a tolerance of 0 or less removes nothing.
    static int DelSame(cad::DoubleArray& values, double tol);
    static int DelSame(cad::Point3dArray& points, double tol);
    static int DelSame(cad::Point2dArray& points, double tol);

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
