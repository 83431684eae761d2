#pragma once
// DXF filing of an object's declared fields (DbObject::fields): a visitor that writes them as DXF
// items, and the reading of a run of DXF items into the fields. Both go through the entity-list
// form of the fields (a result-buffer chain), so DXF, the entity list and changing an entity from
// its list agree on every group code by construction.

#include "cad/FieldListing.h"
#include "cad/ResBuf.h"
#include "cad/Status.h"
#include "cad/dxf/DxfFiler.h"

#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace cad {

class Database;
class DbObject;

// Writes the declared fields it visits to the filer when it is flushed: a flags item shared by
// several declared flags is complete only once the declaration is walked. What is not flushed is
// dropped when the writer goes out of scope (a throw while the fields were collected).
// The chain a DxfFieldWriter collects, made before the list writer that appends to it.
struct DxfChainStore {
    RbChainHead head;
    ResBuf* tail = &head;
};

class DxfFieldWriter : private DxfChainStore, public FieldListWriter {
public:
    explicit DxfFieldWriter(DxfFiler& filer);
    DxfFieldWriter(const DxfFieldWriter&) = delete;
    DxfFieldWriter& operator=(const DxfFieldWriter&) = delete;

    // A 2-D point is written without its z item, as DXF keeps lightweight-polyline vertices.
    void point2d(short code, geom::Point2d& value) override;
    // Angles are written in degrees (see isDxfAngle).
    void real(short code, double& value) override;
    // Groups at their defaults are left out, as other writers leave them out.
    bool leavesOutDefaults() const override { return true; }
    // The node before the items collected and not yet written, for a class that reshapes them
    // before they go out.
    ResBuf& pending() { return head; }
    void flush();

private:
    DxfFiler& m_filer;
    std::set<const ResBuf*> m_flat;
};

// Whether the items of that code are angles (50 to 58): radians in entity lists and objects,
// degrees in a DXF file. Declared fields and placeholders' kept items are converted; extended data
// and an xrecord's data are written as they are.
bool isDxfAngle(short code);
// The degrees a DXF file holds for an angle, chosen so that reading them back gives the same radians
// where any number of degrees does: the shortest such number close to the exact conversion.
double dxfDegrees(double radians);
// Converts the angle items of an entity list (up to its extended data) to the file's degrees or
// back to radians.
void anglesToDxf(ResBuf* chain);
void anglesFromDxf(ResBuf* chain);

// Writes the items of a chain (an entity list's, extended data) as DXF items: points as their x, y
// and z items, references as handles, binary chunks as hexadecimal text.
void writeDxfChain(DxfFiler& filer, const ResBuf* chain, const std::set<const ResBuf*>& flat = {});

// Where a run of a record's items ends besides the next record (group 0): a record holds its own
// items, then the embedded objects of newer writers (each opened by 101 "Embedded Object", whose
// groups mean other things than the same codes among the object's own), then its extended data.
enum class DxfRunEnd {
    // At the next record alone: every item, extended data included.
    Record,
    // Before the extended data (1001): the object's own items with its embedded objects.
    ExtendedData,
    // Before an embedded object too: the object's own items.
    OwnItems,
};

// Reads the items up to the next item of group 0 (which stays to be read), or where `end` says, as
// a chain of typed nodes, a point's x, y and z items as one node. A value its code cannot hold sets
// InvalidValue on the filer; items of codes that have no value type are skipped. References
// (330-369) are skipped too, or with `keepReferences` kept as the ids of the drawing their handles
// are mapped to (DxfFiler::idOfHandle): what an object keeps of them must name objects of the
// file. A count of the record (DxfFiler::setRecord) past 16 bits is kept at the 16-bit bound.
ResBufPtr readDxfRun(DxfFiler& filer, DxfRunEnd end = DxfRunEnd::OwnItems, bool keepReferences = false);
// Whether the next item opens an embedded object; the item is read when it does.
bool nextIsDxfEmbeddedObject(DxfFiler& filer);
// Writes the item that opens an embedded object.
void writeDxfEmbeddedObjectMarker(DxfFiler& filer);

// Makes a record of the table's kind under the name when the table lacks one: a record the file
// names but does not define, so that the drawing keeps the name and never writes it without its
// record. The table is closed again before it returns.
Status makeRecordIfMissing(ObjectId tableId, const std::string& name);

// Makes the records that the items of another program's record of that DXF name name by their
// name (KeptRecordNames.h) and the drawing lacks; when one cannot be made, sets the filer's error
// and returns FilerError.
Status makeKeptRecords(DxfFiler& filer, Database* db, std::string_view dxfName, const ResBuf* items);

// Sets the object's declared fields from a run of items (see FieldListReader: fields whose items
// are missing keep their values); record names are looked up in `db`. Unlike a list given back to
// change an entity, a run read from a file also sets references (a reference declared under 350
// takes a 360 item where the file has one), subclass markers and derived values take their items,
// and a chain takes every item after the last one taken (an xrecord's data).
Status readDxfDeclared(DbObject& object, const ResBuf* run, const Database* db);

// The text of a long item in chunks of at most `maxBytes` bytes as the file writes them (escaped,
// see dxfEscaped), cut only between characters: a multibyte character or an escape is never split.
// One chunk for a text that fits, however short.
std::vector<std::string> dxfTextChunks(std::string_view text, std::size_t maxBytes);

// Text values cannot hold line breaks in a DXF file: control characters are written as ^ and a
// letter, and a caret as "^ ". Reading also turns the \U+XXXX escapes of older files into their
// characters.
std::string dxfEscaped(std::string_view text);
std::string dxfUnescaped(std::string_view text);

} // namespace cad
