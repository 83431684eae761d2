// Writing a drawing as an ASCII DXF file. The sections are written body first, so that the
// header's next handle counts the spare handles the records without objects took.
#include "cad/BlockTable.h"
#include "cad/Entity.h"
#include "cad/HandleIds.h"
#include "cad/KeptSubclasses.h"
#include "cad/ObjectPtr.h"
#include "cad/Placeholder.h"
#include "cad/SymbolTable.h"
#include "cad/UnregisteredClass.h"
#include "cad/dxf/DxfFields.h"
#include "cad/dxf/DxfFile.h"
#include "cad/dxf/DxfFiler.h"
#include "cad/dxf/DxfRecords.h"
#include "os/Files.h"

#include <map>

namespace cad {

namespace {

void beginSection(DxfFiler& filer, std::string_view name) {
    filer.writeItem(0, "SECTION");
    filer.writeItem(2, name);
}

void endSection(DxfFiler& filer) {
    filer.writeItem(0, "ENDSEC");
}

void writeHeader(DxfFiler& filer, const Database& db, Handle handseed) {
    beginSection(filer, "HEADER");
    filer.writeItem(9, "$ACADVER");
    filer.writeItem(1, "AC1021"); // the first DXF version whose texts are UTF-8
    filer.writeItem(9, "$HANDSEED");
    filer.writeHandle(5, handseed);
    filer.writeItem(9, "$INSBASE");
    filer.writePoint(10, db.insbase());
    filer.writeItem(9, "$CLAYER");
    filer.writeItem(8, symbolRecordName(db.clayer()));
    filer.writeItem(9, "$TEXTSTYLE");
    filer.writeItem(7, symbolRecordName(db.textstyle()));
    filer.writeItem(9, "$CELTYPE");
    filer.writeItem(6, symbolRecordName(db.celtype()));
    endSection(filer);
}

// The classes of objects that are not the platform's own, as the drawing uses them; the objects of
// classes no one registered are noted.
void writeClasses(DxfFiler& filer, const Database& db, UnregisteredClassNotes& unregistered) {
    struct Use {
        std::string dxfName, appName;
        int proxyFlags = 0;
        bool isEntity = false;
        int count = 0;
    };
    std::map<std::string, Use> used;
    for (const ObjectId id : db.objectIds()) {
        const DbObject* object = objectIn(id);
        if (!object || object->isErased())
            continue;
        unregistered.note(*object);
        // A placeholder stands for a class of its own, which the file names again, unless it is of
        // a kind every reader has built in (a viewport, a 3-D face), which no file declares.
        const bool placeholder = rxCast<PlaceholderEntity>(object) || rxCast<PlaceholderObject>(object);
        // A class no one registered is named by the object's own names, with no application.
        const RxClass* cls = object->isA();
        if (cls && cls->isBuiltIn() && !placeholder)
            continue;
        if (placeholder && object->className() == object->dxfName() && isBuiltInDxfKind(object->dxfName()))
            continue;
        const bool ownNames = placeholder || !cls;
        Use& use = used.try_emplace(object->className(),
                                    Use{object->dxfName(), ownNames ? "" : cls->appName(),
                                        ownNames ? 0 : cls->proxyFlags(), asEntity(*object) != nullptr})
                       .first->second;
        ++use.count;
    }
    beginSection(filer, "CLASSES");
    for (const auto& [name, use] : used) {
        filer.writeItem(0, "CLASS");
        filer.writeItem(1, use.dxfName);
        filer.writeItem(2, name);
        filer.writeItem(3, use.appName);
        filer.writeInt(90, use.proxyFlags);
        filer.writeInt(91, use.count);
        filer.writeInt(280, 0);
        filer.writeInt(281, use.isEntity ? 1 : 0);
    }
    endSection(filer);
}

void writeTable(DxfFiler& filer, std::string_view name, ObjectId tableId, bool blockRecords) {
    ObjectPtr<SymbolTable> table(tableId, OpenMode::ForRead);
    const std::vector<ObjectId> records = table ? table->recordIds() : std::vector<ObjectId>{};
    filer.writeItem(0, "TABLE");
    filer.writeItem(2, name);
    filer.writeHandle(5, table ? table->handle() : filer.spareHandle());
    filer.writeHandle(330, Handle());
    filer.writeSubclass("AcDbSymbolTable");
    filer.writeInt(70, static_cast<long long>(records.size()));
    for (const ObjectId id : records) {
        ObjectPtr<SymbolTableRecord> record(id, OpenMode::ForRead);
        if (!record)
            continue;
        if (!blockRecords) {
            writeDxfRecord(filer, *record);
            continue;
        }
        // A block record's DXF form is its name; its origin and entities go to the BLOCKS section.
        filer.writeItem(0, "BLOCK_RECORD");
        filer.writeHandle(5, record->handle());
        writeDxfExtensionDictionary(filer, *record);
        filer.writeHandle(330, table->handle());
        filer.writeSubclass("AcDbSymbolTableRecord");
        filer.writeSubclass("AcDbBlockTableRecord");
        filer.writeItem(2, record->getName());
        writeDxfXData(filer, *record);
    }
    filer.writeItem(0, "ENDTAB");
}

void writeTables(DxfFiler& filer, const Database& db) {
    beginSection(filer, "TABLES");
    writeTable(filer, "VPORT", db.viewportTableId(), false);
    writeTable(filer, "LTYPE", db.linetypeTableId(), false);
    writeTable(filer, "LAYER", db.layerTableId(), false);
    writeTable(filer, "STYLE", db.textStyleTableId(), false);
    writeTable(filer, "VIEW", db.viewTableId(), false);
    writeTable(filer, "UCS", db.ucsTableId(), false);
    writeTable(filer, "APPID", db.regAppTableId(), false);
    writeTable(filer, "DIMSTYLE", db.dimStyleTableId(), false);
    writeTable(filer, "BLOCK_RECORD", db.blockTableId(), true);
    endSection(filer);
}

// Entities of classes no one registered are entities too, though they do not open as such.
void writeEntities(DxfFiler& filer, const BlockTableRecord& block) {
    for (const ObjectId id : block.entityIds()) {
        ObjectPtr<DbObject> entity(id, OpenMode::ForRead);
        if (entity && asEntity(*entity))
            writeDxfRecord(filer, *entity);
    }
}

// A BLOCK record's flags: its external-reference bits, 1 for an anonymous block and 2 for a block
// holding attribute definitions that are not constant (other programs ask for a block's attributes
// on inserting it, and synchronise them, only where the bit says it has some). The model and paper
// space have none.
std::int16_t blockFlags(const BlockTableRecord& block) {
    std::int16_t flags = block.externalFlags();
    if (block.isLayout())
        return flags;
    if (block.getName().starts_with('*'))
        flags |= 1;
    if (block.hasAttributeDefinitions())
        flags |= 2;
    return flags;
}

void writeBlocks(DxfFiler& filer, const Database& db) {
    beginSection(filer, "BLOCKS");
    ObjectPtr<BlockTable> blocks(db.blockTableId(), OpenMode::ForRead);
    for (const ObjectId id : blocks ? blocks->recordIds() : std::vector<ObjectId>{}) {
        ObjectPtr<BlockTableRecord> block(id, OpenMode::ForRead);
        if (!block)
            continue;
        const std::string& name = block->getName();
        writeDxfHead(filer, "BLOCK", block->handle());
        filer.writeSubclass("AcDbEntity");
        filer.writeItem(8, "0");
        filer.writeSubclass("AcDbBlockBegin");
        filer.writeItem(2, name);
        filer.writeInt(70, blockFlags(*block));
        filer.writePoint(10, block->origin());
        filer.writeItem(3, name);
        filer.writeItem(1, dxfEscaped(block->externalPath()));
        // The entities of the model and paper space are the ENTITIES section's.
        if (id != db.modelSpaceId() && id != db.paperSpaceId())
            writeEntities(filer, *block);
        writeDxfHead(filer, "ENDBLK", block->handle());
        filer.writeSubclass("AcDbEntity");
        filer.writeItem(8, "0");
        filer.writeSubclass("AcDbBlockEnd");
    }
    endSection(filer);
}

// Objects that are records of no section before: dictionaries, xrecords, groups, data tables,
// objects of module classes and placeholders.
bool isObjectsRecord(const DbObject& object) {
    return !isErasedWithOwner(object) && !asEntity(object) && !rxCast<SymbolTable>(&object) &&
           !rxCast<SymbolTableRecord>(&object);
}

// The named-object dictionary first, as readers expect it, then every other object in handle order.
void writeObjects(DxfFiler& filer, const Database& db) {
    beginSection(filer, "OBJECTS");
    const ObjectId root = db.namedObjectsDictionaryId();
    std::vector<ObjectId> ids{root};
    for (const ObjectId id : db.objectIds())
        if (const DbObject* object = objectIn(id); object && id != root && isObjectsRecord(*object))
            ids.push_back(id);
    for (const ObjectId id : ids) {
        ObjectPtr<DbObject> object(id, OpenMode::ForRead);
        if (object)
            writeDxfRecord(filer, *object);
    }
    endSection(filer);
}

std::string dxfTextNoting(Database& db, UnregisteredClassNotes& unregistered) {
    DxfFiler body;
    body.setDatabase(&db);
    body.setSpareHandles(db.handseed());
    writeClasses(body, db, unregistered);
    writeTables(body, db);
    writeBlocks(body, db);
    beginSection(body, "ENTITIES");
    for (const ObjectId space : {db.modelSpaceId(), db.paperSpaceId()})
        if (ObjectPtr<BlockTableRecord> block(space, OpenMode::ForRead); block)
            writeEntities(body, *block);
    endSection(body);
    writeObjects(body, db);
    body.writeItem(0, "EOF");

    DxfFiler header;
    writeHeader(header, db, body.nextSpareHandle());
    return header.text() + body.text();
}

} // namespace

std::string dxfText(Database& db) {
    UnregisteredClassNotes unregistered;
    return dxfTextNoting(db, unregistered);
}

Status writeDxfFile(Database& db, const std::string& path, std::string& message) {
    UnregisteredClassNotes unregistered;
    if (!os::replaceFile(path, dxfTextNoting(db, unregistered))) {
        message = "\"" + path + "\" cannot be written.";
        return Status::FileAccessError;
    }
    unregistered.report();
    message.clear();
    return Status::Ok;
}

} // namespace cad
