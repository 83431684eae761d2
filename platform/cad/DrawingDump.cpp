/*
 * Builds dumpDrawing's text by walking model space, paper space, nine symbol tables and the
 * named-object dictionary through one Dumper that appends to its string. Each object's line
 * formats the items its dumpItems hook appends, one per item by storage kind, and then its
 * extended data. The entries of the object's extension dictionary follow, one indent deeper. An
 * object that fails to open prints its handle and a note, and the dump goes on.
 */
#include "cad/DrawingDump.h"

#include "cad/BlockTable.h"
#include "cad/Database.h"
#include "cad/Dictionary.h"
#include "cad/ObjectPtr.h"
#include "cad/SymbolTable.h"
#include "cad/UnregisteredClass.h"
#include "os/NumberText.h"

#include <array>
#include <cmath>

namespace cad {

namespace {

std::string realText(double value) {
    // Values that round to zero print as zero, whatever their sign.
    return os::formatFixed(std::abs(value) < 5e-5 ? 0.0 : value, 4);
}

std::string itemText(const ResBuf& rb) {
    switch (rbStorageOf(rb.restype)) {
    case RbStorage::Real:
        return realText(rb.resval.rreal);
    case RbStorage::Point:
        return realText(rb.resval.rpoint[0]) + "," + realText(rb.resval.rpoint[1]) + "," +
               realText(rb.resval.rpoint[2]);
    case RbStorage::Short:
        return std::to_string(rb.resval.rint);
    case RbStorage::Long:
        return std::to_string(rb.resval.rlong);
    case RbStorage::Int64:
        return std::to_string(rb.resval.rint64);
    case RbStorage::Text:
        // A null text prints as "".
        return "\"" + std::string(rb.resval.rstring ? rb.resval.rstring : "") + "\"";
    case RbStorage::Id:
        // A null reference prints as 0.
        return rb.resval.rlname.isNull() ? "0" : rb.resval.rlname.handle().text();
    case RbStorage::Binary:
        // Binary data prints only as its length, for example "12 bytes".
        return std::to_string(rb.resval.rbinary.clen) + " bytes";
    case RbStorage::None:
        break;
    }
    // An item of storage None prints with an empty value, as "code=".
    return "";
}

// Subclass markers and the layout name say nothing the section heading does not.
bool shown(const ResBuf& rb) {
    return rb.restype != dxf::kSubclass && rb.restype != 410;
}

std::string itemsText(const ResBuf* chain) {
    std::string text;
    for (const ResBuf* rb = chain; rb; rb = rb->rbnext)
        if (shown(*rb))
            text += " " + std::to_string(rb->restype) + "=" + itemText(*rb);
    return text;
}

class Dumper {
public:
    void object(ObjectId id, const std::string& indent, const std::string& name = {});
    void space(const char* heading, ObjectId blockId);
    void table(ObjectId tableId);
    void dictionary(ObjectId id, const std::string& indent);

    std::string text;
};

void Dumper::object(ObjectId id, const std::string& indent, const std::string& name) {
    text += indent;
    if (!name.empty())
        text += "\"" + name + "\" ";
    ObjectPtr<DbObject> object(id, OpenMode::ForRead);
    if (!object) {
        text += id.handle().text() + " (does not open)\n";
        return;
    }
    // An object of a class no one registered is listed by its C++ class, and says so.
    const RxClass* cls = object->isA();
    text += object->handle().text() + " " +
            (cls ? cls->name() : object->className() + " (class not registered)") + ":";
    // dumpItems appends after a start node, which is then skipped by starting at head->rbnext.
    ResBufPtr head(newRb(dxf::kStart));
    ResBuf* tail = head.get();
    object->dumpItems(tail);
    text += itemsText(head->rbnext);
    // xData() with no name gives every application's group, and ResBufPtr frees it.
    if (ResBufPtr xdata{object->xData()})
        text += " xdata:" + itemsText(xdata.get());
    text += "\n";
    dictionary(object->extensionDictionary(), indent + "  ");
}

void Dumper::space(const char* heading, ObjectId blockId) {
    text += std::string(heading) + "\n";
    ObjectPtr<BlockTableRecord> block(blockId, OpenMode::ForRead);
    // A block that fails to open leaves only its heading.
    for (ObjectId id : block ? block->entityIds() : std::vector<ObjectId>{})
        object(id, "  ");
}

void Dumper::table(ObjectId tableId) {
    ObjectPtr<SymbolTable> table(tableId, OpenMode::ForRead);
    if (!table)
        return;
    // The table's heading is its registered class name.
    text += std::string(table->isA()->name()) + "\n";
    for (ObjectId id : table->recordIds())
        object(id, "  ");
}

// An entry's own entries (a dictionary's, or those of its extension dictionary) follow it, one step
// further in.
void Dumper::dictionary(ObjectId id, const std::string& indent) {
    ObjectPtr<Dictionary> entries(id, OpenMode::ForRead);
    if (!entries)
        return;
    for (const auto& [name, entry] : entries->entries()) {
        object(entry, indent, name);
        // An entry that is itself a dictionary has its own entries listed two spaces further in.
        dictionary(entry, indent + "  ");
    }
}

} // namespace

std::string dumpDrawing(const Database& db) {
    Dumper dumper;
    dumper.space("model space", db.modelSpaceId());
    dumper.space("paper space", db.paperSpaceId());
    using TableId = ObjectId (Database::*)() const;
    // This fixed order of the tables is the order the dump lists them in.
    for (TableId table : {&Database::blockTableId, &Database::layerTableId, &Database::textStyleTableId,
                          &Database::linetypeTableId, &Database::regAppTableId, &Database::viewTableId,
                          &Database::ucsTableId, &Database::viewportTableId, &Database::dimStyleTableId})
        dumper.table((db.*table)());
    dumper.text += "named objects\n";
    dumper.dictionary(db.namedObjectsDictionaryId(), "  ");
    return dumper.text;
}

} // namespace cad
