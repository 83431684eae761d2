// Reading an ASCII DXF file into a new drawing. Sections are read in the file's order; tables
// first define the records entities name, block records are made before the blocks' contents so
// that references to blocks defined later are found.
#include "cad/BlockDrawnEntity.h"
#include "cad/BlockTable.h"
#include "cad/Dictionary.h"
#include "cad/Entity.h"
#include "cad/KeptKinds.h"
#include "cad/ObjectPtr.h"
#include "cad/Placeholder.h"
#include "cad/SymbolTable.h"
#include "cad/data/Group.h"
#include "cad/dxf/ColumnLinksDxfCheck.h"
#include "cad/dxf/DxfCodePage.h"
#include "cad/dxf/DxfFields.h"
#include "cad/dxf/DxfFile.h"
#include "cad/dxf/DxfFiler.h"
#include "cad/dxf/DxfRecords.h"
#include "cad/entities/BlockReference.h"
#include "cad/entities/MText.h"
#include "cad/entities/MTextLinkedColumns.h"
#include "cad/entities/ShownEntities.h"
#include "os/Files.h"

#include <map>
#include <memory>
#include <strings.h>
#include <unordered_map>

namespace cad {

namespace {

KeptRecord keptName(const std::string& className, const std::string& dxfName) {
    KeptRecord kept;
    kept.className = className;
    kept.dxfName = dxfName;
    return kept;
}

class DxfReader {
public:
    DxfReader(std::string_view text, Database& db) : m_filer(text), m_db(db) { m_filer.setDatabase(&db); }

    Status read();
    const DxfFiler& filer() const { return m_filer; }

private:
    // Reads the next item, which must be (code, value); the error names what was expected.
    bool expect(short code, std::string_view what, DxfItem& item);
    bool failed() const { return m_filer.status() != DxfStatus::Ok; }
    Status fail(const std::string& message) {
        m_filer.setError(DxfStatus::InvalidGroup, message);
        return Status::FilerError;
    }
    void skipSection();
    Status readHeader();
    Status readClasses();
    Status readTables();
    Status readTable(const std::string& name);
    Status readTableRecord(ObjectId tableId, const std::string& recordName);
    Status readBlockRecord();
    Status readBlocks();
    // Makes the blocks the BLOCKS section about to be read defines, where the drawing lacks them.
    Status makeSectionBlocks();
    // Entities up to the record named `end` (which is read), appended to the block; in the
    // ENTITIES section (`spaces`) those that say so go to the paper space instead.
    Status readEntities(ObjectId block, std::string_view end, bool spaces = false);
    // Records up to the item (0, end), which is read, each read by `read(dxfName)`; `what` is what
    // a record is, `inside` where the file ends when it ends too soon.
    template <class ReadRecord>
    Status readRecords(std::string_view what, std::string_view end, const char* inside, ReadRecord read);
    Status readEntity(ObjectId block, const std::string& dxfName);
    // Whether the record about to be read says it is in the paper space (67 = 1).
    bool recordInPaperSpace();
    Status readObjects();
    Status readObject(const std::string& dxfName);
    // The file's named-object dictionary is read into the new drawing's: entries the file has
    // take the place of the drawing's own, the others stay.
    Status readRootDictionary();
    // The handle of the file's named-object dictionary (the first dictionary of OBJECTS without an
    // owner) is mapped to the drawing's before any record is read, so that what names it earlier in
    // the file (an entity's extended data) names the drawing's.
    void mapRootDictionary();
    // The class a record of that DXF name is read as (the CLASSES section's, else the registry's);
    // null when this process has none.
    const RxClass* classFor(const std::string& dxfName) const;
    // The class name a placeholder of the record keeps.
    std::string keptClassName(const RxClass* cls, const std::string& dxfName) const;
    // Reads the rest of the record into the object (in the drawing, open for write), which is then
    // closed; an object whose reader asks for it is read again as a placeholder in its place.
    Status readBody(DbObject* object, const RxClass* cls, const std::string& dxfName);
    // The object (open for write) hands its id over to `replacement`, which reads the record from
    // `start` again; gives the replacement, open for write, with the status of that read. Null, with
    // the object closed and the replacement deleted, when the replacement cannot take its place.
    DbObject* readAgainAs(DbObject* object, DbObject* replacement, std::size_t start, Status& status);
    // After the whole file: every object's declared references name objects of the kinds they
    // expect (as a drawing file's reader checks them).
    Status checkReferences();
    // After the whole file: no entity shows more than ShownEntities::kMost entities through the
    // blocks nested in the blocks it shows; the innermost that does is refused naming the count
    // that takes it past, or, where it has none, the block it names.
    Status checkShownEntities();
    void joinGroups();
    Status applyHeader();

    DxfFiler m_filer;
    Database& m_db;
    // DXF names to class names, from the CLASSES section.
    std::map<std::string, std::string> m_classNames;
    std::map<std::string, std::string> m_headerNames;
    bool m_hasInsbase = false;
    geom::Point3d m_insbase;
    bool m_rootRead = false;
    // Where the items of each entity that shows a block start (DxfFiler::recordStart).
    std::unordered_map<ObjectId, std::size_t> m_showingStarts;
    // The multi-column texts of an older file, with links to their further columns, in file order.
    std::vector<ReadColumnText> m_columnTexts;
};

bool DxfReader::expect(short code, std::string_view what, DxfItem& item) {
    const DxfStatus status = m_filer.readItem(item);
    if (status == DxfStatus::Ok && item.code == code)
        return true;
    if (status == DxfStatus::Ok)
        m_filer.setError(DxfStatus::InvalidGroup, item, std::string("expected ") + std::string(what));
    else if (status == DxfStatus::EndOfFile)
        m_filer.setError(DxfStatus::EndOfFile, "the file ends where " + std::string(what) + " was expected");
    return false;
}

void DxfReader::skipSection() {
    DxfItem item;
    while (m_filer.readItem(item) == DxfStatus::Ok)
        if (item.code == 0 && item.value == "ENDSEC")
            return;
    m_filer.setError(DxfStatus::EndOfFile, "the file ends inside a section");
}

Status DxfReader::read() {
    mapRootDictionary();
    DxfItem item;
    while (true) {
        const DxfStatus status = m_filer.readItem(item);
        if (status == DxfStatus::EndOfFile)
            return fail("the file ends without its end marker (0 EOF)");
        if (status != DxfStatus::Ok)
            return Status::FilerError;
        if (item.code == 0 && item.value == "EOF") {
            if (checkReferences() != Status::Ok || checkShownEntities() != Status::Ok)
                return Status::FilerError;
            dropForeignColumnLinks(m_filer, m_columnTexts);
            joinGroups();
            BlockDrawnEntity::giveOwnBlocks(m_db);
            return applyHeader();
        }
        if (item.code == 999)
            continue; // a comment
        if (item.code != 0 || item.value != "SECTION") {
            m_filer.setError(DxfStatus::InvalidGroup, item, "expected a section");
            return Status::FilerError;
        }
        if (!expect(2, "a section name", item))
            return Status::FilerError;
        Status read = Status::Ok;
        if (item.value == "HEADER")
            read = readHeader();
        else if (item.value == "CLASSES")
            read = readClasses();
        else if (item.value == "TABLES")
            read = readTables();
        else if (item.value == "BLOCKS")
            read = readBlocks();
        else if (item.value == "ENTITIES")
            read = readEntities(m_db.modelSpaceId(), "ENDSEC", true);
        else if (item.value == "OBJECTS")
            read = readObjects();
        else
            skipSection();
        if (read != Status::Ok || failed())
            return Status::FilerError;
    }
}

Status DxfReader::readHeader() {
    DxfItem item;
    std::string variable;
    while (m_filer.readItem(item) == DxfStatus::Ok) {
        if (item.code == 0) {
            if (item.value == "ENDSEC")
                return Status::Ok;
            m_filer.setError(DxfStatus::InvalidGroup, item, "expected the end of the header");
            return Status::FilerError;
        }
        if (item.code == 9) {
            variable = item.value;
            continue;
        }
        if (variable == "$INSBASE" && (item.code == 10 || item.code == 20 || item.code == 30)) {
            double value = 0;
            if (!DxfFiler::toReal(item, value)) {
                m_filer.setError(DxfStatus::InvalidValue, item, "not a number");
                return Status::FilerError;
            }
            (item.code == 10 ? m_insbase.x : item.code == 20 ? m_insbase.y : m_insbase.z) = value;
            m_hasInsbase = true;
        } else if (variable == "$CLAYER" || variable == "$TEXTSTYLE" || variable == "$CELTYPE")
            m_headerNames[variable] = item.value;
    }
    return fail("the file ends inside the header");
}

Status DxfReader::applyHeader() {
    if (m_hasInsbase)
        m_db.setInsbase(m_insbase);
    auto recordOf = [this](const std::string& variable, ObjectId tableId) {
        const auto found = m_headerNames.find(variable);
        ObjectPtr<SymbolTable> table(tableId, OpenMode::ForRead);
        ObjectId id;
        if (found == m_headerNames.end() || !table || table->getAt(found->second, id) != Status::Ok)
            return ObjectId();
        return id;
    };
    if (const ObjectId layer = recordOf("$CLAYER", m_db.layerTableId()); !layer.isNull())
        m_db.setClayer(layer);
    if (const ObjectId style = recordOf("$TEXTSTYLE", m_db.textStyleTableId()); !style.isNull())
        m_db.setTextstyle(style);
    if (const ObjectId linetype = recordOf("$CELTYPE", m_db.linetypeTableId()); !linetype.isNull())
        m_db.setCeltype(linetype);
    return Status::Ok;
}

Status DxfReader::readClasses() {
    while (nextDxfRecordIs(m_filer, "CLASS")) {
        ResBufPtr run = readDxfRun(m_filer, DxfRunEnd::Record);
        std::string dxfName, className;
        for (const ResBuf* rb = run.get(); rb; rb = rb->rbnext) {
            if (rb->restype == 1)
                dxfName = rb->resval.rstring;
            else if (rb->restype == 2)
                className = rb->resval.rstring;
        }
        if (!dxfName.empty() && !className.empty())
            m_classNames[dxfName] = className;
    }
    DxfItem item;
    return expect(0, "the end of the classes", item) && item.value == "ENDSEC"
               ? Status::Ok
               : fail("the classes do not end");
}

Status DxfReader::readTables() {
    DxfItem item;
    while (m_filer.readItem(item) == DxfStatus::Ok) {
        if (item.code == 0 && item.value == "ENDSEC")
            return Status::Ok;
        if (item.code != 0 || item.value != "TABLE") {
            m_filer.setError(DxfStatus::InvalidGroup, item, "expected a table");
            return Status::FilerError;
        }
        if (!expect(2, "a table name", item))
            return Status::FilerError;
        const std::map<std::string, ObjectId> tables = {
            {"VPORT", m_db.viewportTableId()},    {"LTYPE", m_db.linetypeTableId()},
            {"LAYER", m_db.layerTableId()},       {"STYLE", m_db.textStyleTableId()},
            {"VIEW", m_db.viewTableId()},         {"UCS", m_db.ucsTableId()},
            {"APPID", m_db.regAppTableId()},      {"DIMSTYLE", m_db.dimStyleTableId()},
            {"BLOCK_RECORD", m_db.blockTableId()}};
        DxfHead head;
        readDxfHead(m_filer, head);
        if (const auto table = tables.find(item.value);
            table != tables.end() && !m_filer.mapHandle(head.handle, table->second))
            return Status::FilerError;
        readDxfRun(m_filer, DxfRunEnd::Record); // the table's own items: its records say what it holds
        if (failed() || readTable(item.value) != Status::Ok)
            return Status::FilerError;
    }
    return fail("the file ends inside the tables");
}

Status DxfReader::readTable(const std::string& name) {
    const std::map<std::string, ObjectId> tables = {{"LTYPE", m_db.linetypeTableId()},
                                                    {"LAYER", m_db.layerTableId()},
                                                    {"STYLE", m_db.textStyleTableId()},
                                                    {"APPID", m_db.regAppTableId()},
                                                    {"DIMSTYLE", m_db.dimStyleTableId()}};
    DxfItem item;
    while (m_filer.readItem(item) == DxfStatus::Ok) {
        if (item.code != 0) {
            m_filer.setError(DxfStatus::InvalidGroup, item, "expected a table record");
            return Status::FilerError;
        }
        if (item.value == "ENDTAB")
            return Status::Ok;
        Status status = Status::Ok;
        if (name == "BLOCK_RECORD")
            status = readBlockRecord();
        else if (const auto table = tables.find(name); table != tables.end())
            status = readTableRecord(table->second, item.value);
        else
            readDxfRun(m_filer, DxfRunEnd::Record); // views, viewports and UCSs are not kept
        if (status != Status::Ok || failed())
            return Status::FilerError;
    }
    return fail("the file ends inside a table");
}

// The id a record's handle was given before the record came (a reference earlier in the file), whose
// slot the record is to fill; null when none was.
ObjectId reservedId(const DxfFiler& filer, Handle handle) {
    const ObjectId named = filer.mappedId(handle);
    return named.isNull() || named.isValid() ? ObjectId() : named;
}

// A record of a name the drawing has already (layer "0", "Standard") takes the file's fields; a new
// one takes the id a reference earlier in the file gave its handle.
Status DxfReader::readTableRecord(ObjectId tableId, const std::string& recordName) {
    ObjectPtr<SymbolTable> table(tableId, OpenMode::ForWrite);
    const RxClass* cls = ClassRegistry::instance().findByDxfName(recordName);
    std::unique_ptr<RxObject> made(cls ? cls->create() : nullptr);
    auto* record = rxCast<SymbolTableRecord>(made.get());
    if (!table || !record || !record->isA()->isDerivedFrom(table->recordClass())) {
        readDxfRun(m_filer, DxfRunEnd::Record);
        return Status::Ok;
    }
    const std::size_t start = m_filer.mark();
    DxfHead head;
    readDxfHead(m_filer, head);
    if (record->dxfInFields(m_filer) != Status::Ok || failed())
        return Status::FilerError;
    m_filer.rewind(start);
    ObjectId id;
    if (table->getAt(record->getName(), id) != Status::Ok) {
        const ObjectId reserved = reservedId(m_filer, head.handle);
        if ((reserved.isNull() ? table->add(record) : table->addAt(record, reserved)) != Status::Ok) {
            m_filer.setError(DxfStatus::InvalidValue,
                             recordName + " \"" + record->getName() + "\" cannot be added");
            return Status::FilerError;
        }
        made.release();
        const Status status = readDxfRecordBody(m_filer, *record);
        record->close();
        return status;
    }
    ObjectPtr<SymbolTableRecord> existing(id, OpenMode::ForWrite);
    return existing ? readDxfRecordBody(m_filer, *existing) : Status::FilerError;
}

// The block of that name, made when the drawing lacks it (under `reserved` when that is not null).
Status blockNamed(Database& db, const std::string& name, ObjectId& id, ObjectId reserved = {}) {
    ObjectPtr<BlockTable> blocks(db.blockTableId(), OpenMode::ForWrite);
    if (!blocks)
        return Status::NullObjectPointer;
    if (strcasecmp(name.c_str(), kModelSpace) == 0) {
        id = db.modelSpaceId();
        return Status::Ok;
    }
    if (strcasecmp(name.c_str(), "*Paper_Space") == 0) {
        id = db.paperSpaceId();
        return Status::Ok;
    }
    if (blocks->getAt(name, id) == Status::Ok)
        return Status::Ok;
    auto block = std::make_unique<BlockTableRecord>();
    Status status = block->setName(name);
    if (status == Status::Ok && reserved.isNull())
        status = blocks->add(block.get(), id);
    else if (status == Status::Ok && (status = blocks->addAt(block.get(), reserved)) == Status::Ok)
        id = reserved;
    if (status != Status::Ok)
        return status;
    block.release()->close();
    return Status::Ok;
}

Status DxfReader::readBlockRecord() {
    DxfHead head;
    readDxfHead(m_filer, head);
    ResBufPtr run = readDxfRun(m_filer, DxfRunEnd::ExtendedData);
    for (const ResBuf* rb = run.get(); rb; rb = rb->rbnext) {
        if (rb->restype != 2)
            continue;
        ObjectId id;
        if (blockNamed(m_db, rb->resval.rstring, id, reservedId(m_filer, head.handle)) != Status::Ok) {
            m_filer.setError(DxfStatus::InvalidValue,
                             std::string("the block name \"") + rb->resval.rstring + "\" cannot be used");
            return Status::FilerError;
        }
        // The record's handle, extension dictionary and extended data are the block's.
        ObjectPtr<BlockTableRecord> block(id, OpenMode::ForWrite);
        if (!block)
            return fail("a block record cannot be read");
        return takeDxfHead(m_filer, head, *block) == Status::Ok ? readDxfXData(m_filer, *block)
                                                                : Status::FilerError;
    }
    readDxfRun(m_filer, DxfRunEnd::Record);
    return Status::Ok;
}

// An R12 file has no block records: the blocks are made from the section's BLOCK records first, so
// that a reference finds a block the section defines after it (a dimension's block names the arrow
// blocks that follow it).
Status DxfReader::makeSectionBlocks() {
    const std::size_t start = m_filer.mark();
    DxfItem item;
    bool inBlockRecord = false;
    while (m_filer.readItem(item) == DxfStatus::Ok && !(item.code == 0 && item.value == "ENDSEC")) {
        if (item.code == 0)
            inBlockRecord = item.value == "BLOCK";
        else if (inBlockRecord && item.code == 2) {
            inBlockRecord = false;
            const std::string name = dxfUnescaped(item.value);
            ObjectId id;
            if (blockNamed(m_db, name, id) != Status::Ok)
                return fail("the block name \"" + name + "\" cannot be used");
        }
    }
    m_filer.rewind(start);
    return Status::Ok;
}

Status DxfReader::readBlocks() {
    if (makeSectionBlocks() != Status::Ok)
        return Status::FilerError;
    DxfItem item;
    while (m_filer.readItem(item) == DxfStatus::Ok) {
        if (item.code == 0 && item.value == "ENDSEC")
            return Status::Ok;
        if (item.code != 0 || item.value != "BLOCK") {
            m_filer.setError(DxfStatus::InvalidGroup, item, "expected a block");
            return Status::FilerError;
        }
        skipDxfHead(m_filer);
        ResBufPtr run = readDxfRun(m_filer, DxfRunEnd::Record);
        if (failed())
            return Status::FilerError;
        std::string name, path;
        geom::Point3d origin;
        std::int16_t flags = 0;
        for (const ResBuf* rb = run.get(); rb; rb = rb->rbnext) {
            if (rb->restype == 2)
                name = rb->resval.rstring;
            else if (rb->restype == 10)
                origin = {rb->resval.rpoint[0], rb->resval.rpoint[1], rb->resval.rpoint[2]};
            else if (rb->restype == dxf::kInt16)
                flags = rb->resval.rint;
            else if (rb->restype == dxf::kText)
                path = rb->resval.rstring;
        }
        ObjectId id;
        if (blockNamed(m_db, name, id) != Status::Ok)
            return fail("the block name \"" + name + "\" cannot be used");
        // An external reference keeps the flags that make it one and the path of the drawing it
        // names; the other flags (anonymous, attribute definitions) follow from its name and entities.
        const auto external = static_cast<std::int16_t>(flags & BlockTableRecord::kExternalFlags);
        if (ObjectPtr<BlockTableRecord> block(id, OpenMode::ForWrite); block) {
            block->setOrigin(origin);
            block->setExternalReference(external, external ? path : std::string());
        }
        if (readEntities(id, "ENDBLK") != Status::Ok)
            return Status::FilerError;
        readDxfRun(m_filer, DxfRunEnd::Record);
    }
    return fail("the file ends inside the blocks");
}

template <class ReadRecord>
Status DxfReader::readRecords(std::string_view what, std::string_view end, const char* inside,
                              ReadRecord read) {
    DxfItem item;
    while (m_filer.readItem(item) == DxfStatus::Ok) {
        if (item.code != 0) {
            m_filer.setError(DxfStatus::InvalidGroup, item, "expected " + std::string(what));
            return Status::FilerError;
        }
        if (item.value == end)
            return Status::Ok;
        if (item.value == "ENDSEC" || item.value == "EOF")
            return fail("line " + std::to_string(item.line) + ": " + std::string(end) + " is missing");
        const Status status = read(item.value);
        m_filer.setRecord({});
        if (status != Status::Ok || failed())
            return Status::FilerError;
    }
    return fail("the file ends inside " + std::string(inside));
}

Status DxfReader::readEntities(ObjectId block, std::string_view end, bool spaces) {
    return readRecords("an entity", end, end == "ENDSEC" ? "the entities" : "a block",
                       [this, block, spaces](const std::string& dxfName) {
                           const ObjectId owner =
                               spaces && recordInPaperSpace() ? m_db.paperSpaceId() : block;
                           return readEntity(owner, dxfName);
                       });
}

bool DxfReader::recordInPaperSpace() {
    const std::size_t start = m_filer.mark();
    DxfItem item;
    long long space = 0;
    while (m_filer.readItem(item) == DxfStatus::Ok && item.code != 0)
        if (item.code == kDxfSpace) {
            DxfFiler::toInt(item, space);
            break;
        }
    m_filer.rewind(start);
    return space == 1;
}

const RxClass* DxfReader::classFor(const std::string& dxfName) const {
    const auto className = m_classNames.find(dxfName);
    const ClassRegistry& registry = ClassRegistry::instance();
    const RxClass* cls = className != m_classNames.end() ? registry.find(className->second) : nullptr;
    return cls ? cls : registry.findByDxfName(dxfName);
}

std::string DxfReader::keptClassName(const RxClass* cls, const std::string& dxfName) const {
    if (cls)
        return cls->name();
    const auto className = m_classNames.find(dxfName);
    return className != m_classNames.end() ? className->second : dxfName;
}

Status DxfReader::readEntity(ObjectId blockId, const std::string& dxfName) {
    m_filer.setRecord("entity " + dxfName, keptCountCodes(dxfName));
    const RxClass* cls = classFor(dxfName);
    RxObject* made = cls ? cls->create() : nullptr;
    auto* entity = rxCast<Entity>(made);
    if (!entity && BlockDrawnEntity::drawsKind(dxfName)) {
        delete made;
        made = nullptr;
        entity = new BlockDrawnEntity(dxfName);
    }
    if (!entity) {
        delete made;
        auto* placeholder = new PlaceholderEntity;
        placeholder->keep(keptName(keptClassName(nullptr, dxfName), dxfName));
        entity = placeholder;
    }
    // Owned here until its block takes it: opening the block may throw (memory running out).
    std::unique_ptr<Entity> owned(entity);
    // An entity named before it came (a reference of an entity earlier in the file) takes the id
    // it was given then.
    const std::size_t start = m_filer.mark();
    DxfHead head;
    readDxfHead(m_filer, head);
    m_filer.rewind(start);
    const ObjectId named = m_filer.mappedId(head.handle);
    ObjectPtr<BlockTableRecord> block(blockId, OpenMode::ForWrite);
    ObjectId id;
    if (!block || (named.isNull() || named.isValid() ? block->appendEntity(entity, id)
                                                     : block->appendEntityAt(entity, named)) != Status::Ok)
        return fail("a " + dxfName + " cannot be added to its block");
    owned.release();
    block.close();
    const std::size_t itemsStart = m_filer.recordStart();
    const ObjectId entityId = entity->objectId();
    const Status status = readBody(entity, cls, dxfName);
    std::vector<ObjectId> shown;
    if (const auto* read = rxCast<Entity>(objectIn(entityId)))
        read->getShownBlocks(shown);
    if (!shown.empty())
        m_showingStarts.emplace(entityId, itemsStart);
    if (const auto* text = rxCast<MText>(objectIn(entityId)); text && !columnLinks(*text).empty())
        m_columnTexts.emplace_back(entityId, itemsStart);
    return status;
}

DbObject* DxfReader::readAgainAs(DbObject* object, DbObject* replacement, std::size_t start, Status& status) {
    m_filer.rewind(start);
    if (!replacement || !rxCast<Entity>(replacement) != !rxCast<Entity>(object) ||
        Database::handOverTo(object, replacement) != Status::Ok) {
        delete replacement;
        object->close();
        return nullptr;
    }
    delete object;
    status = readDxfRecordBody(m_filer, *replacement);
    return replacement;
}

Status DxfReader::readBody(DbObject* object, const RxClass* cls, const std::string& dxfName) {
    const std::size_t start = m_filer.mark();
    Status status = readDxfRecordBody(m_filer, *object);
    if (const RxClass* other = m_filer.takeClassRequest()) {
        cls = other;
        RxObject* made = other->create();
        auto* replacement = rxCast<DbObject>(made);
        if (!replacement)
            delete made;
        // The entity takes the properties the drawing gave the one it replaces (those the record
        // does not name).
        if (auto* entity = rxCast<Entity>(replacement); entity && rxCast<Entity>(object))
            entity->setPropertiesFrom(*rxCast<Entity>(object));
        object = readAgainAs(object, replacement, start, status);
        if (!object)
            return fail("a " + dxfName + " cannot be read as a " + other->name());
    }
    const bool asked = m_filer.takePlaceholderRequest() || status == Status::MakeMePlaceholder;
    if (asked && !failed()) {
        const KeptRecord kept = keptName(keptClassName(cls, dxfName), dxfName);
        DbObject* placeholder = nullptr;
        if (rxCast<Entity>(object)) {
            auto* entity = new PlaceholderEntity;
            entity->keep(kept.describe());
            placeholder = entity;
        } else {
            auto* other = new PlaceholderObject;
            other->keep(kept.describe());
            placeholder = other;
        }
        object = readAgainAs(object, placeholder, start, status);
        if (!object)
            return fail("a " + dxfName + " cannot be kept");
    }
    object->close();
    if (status != Status::Ok && !failed())
        m_filer.setError(DxfStatus::InvalidValue, "a " + dxfName + " cannot be read");
    return status;
}

Status DxfReader::readObjects() {
    return readRecords("an object", "ENDSEC", "the objects",
                       [this](const std::string& dxfName) { return readObject(dxfName); });
}

// Objects of classes this process lacks, and records that cannot stand as objects of their own
// here (entities, tables and their records), are kept as placeholders.
Status DxfReader::readObject(const std::string& dxfName) {
    m_filer.setRecord("object " + dxfName);
    const std::size_t start = m_filer.mark();
    DxfHead head;
    readDxfHead(m_filer, head);
    m_filer.rewind(start);
    if (!m_rootRead && dxfName == "DICTIONARY" && head.owner.isNull()) {
        m_rootRead = true;
        return readRootDictionary();
    }
    const RxClass* cls = classFor(dxfName);
    // Owned here until the drawing takes it.
    std::unique_ptr<RxObject> made(cls ? cls->create() : nullptr);
    auto* object = rxCast<DbObject>(made.get());
    if (!object || rxCast<Entity>(object) || rxCast<SymbolTable>(object) ||
        rxCast<SymbolTableRecord>(object)) {
        auto placeholder = std::make_unique<PlaceholderObject>();
        placeholder->keep(keptName(keptClassName(cls, dxfName), dxfName));
        object = placeholder.get();
        made = std::move(placeholder);
    }
    // An object named before it came takes the id it was given then.
    const ObjectId named = m_filer.mappedId(head.handle);
    const ObjectId owner = m_filer.idOfHandle(head.owner);
    ObjectId id = named;
    const Status added = named.isNull() || named.isValid() ? m_db.addObject(object, id, owner)
                                                           : m_db.addObjectAt(object, named, owner);
    if (added != Status::Ok)
        return fail("a " + dxfName + " cannot be added to the drawing");
    made.release();
    return readBody(object, cls, dxfName);
}

Status DxfReader::readRootDictionary() {
    ObjectPtr<Dictionary> named(m_db.namedObjectsDictionaryId(), OpenMode::ForWrite);
    if (!named)
        return fail("the named-object dictionary cannot be read");
    const std::vector<std::pair<std::string, ObjectId>> before = named->entries();
    if (readDxfRecordBody(m_filer, *named) != Status::Ok)
        return failed() ? Status::FilerError : fail("the named-object dictionary cannot be read");
    for (const auto& [name, id] : before) {
        ObjectPtr<DbObject> own(id, OpenMode::ForWrite);
        ObjectId now;
        if (!own)
            continue;
        if (named->getAt(name, now) != Status::Ok)
            named->setAt(name, own.get(), now);
        else if (now != id)
            own->erase();
    }
    return Status::Ok;
}

void DxfReader::mapRootDictionary() {
    const std::size_t start = m_filer.mark();
    DxfItem item;
    bool sectionStarts = false;
    bool inObjects = false;
    while (!m_filer.atEnd() && m_filer.readItem(item) == DxfStatus::Ok) {
        if (sectionStarts && item.code == 2)
            inObjects = item.value == "OBJECTS";
        sectionStarts = item.code == 0 && item.value == "SECTION";
        if (!inObjects || item.code != 0 || item.value != "DICTIONARY")
            continue;
        // Its head is read where the record ends before the file does: a damaged file's error is
        // for the reading of its sections to meet.
        const std::size_t head = m_filer.mark();
        bool recordEnds = false;
        while (!recordEnds && !m_filer.atEnd())
            recordEnds = m_filer.readItem(item) == DxfStatus::Ok && item.code == 0;
        if (!recordEnds)
            break;
        m_filer.rewind(head);
        DxfHead dictionary;
        readDxfHead(m_filer, dictionary);
        if (dictionary.owner.isNull()) {
            m_filer.mapHandle(dictionary.handle, m_db.namedObjectsDictionaryId());
            break;
        }
    }
    m_filer.rewind(start);
}

Status DxfReader::checkReferences() {
    for (const ObjectId id : m_db.objectIds()) {
        const DbObject* object = objectIn(id);
        if (object->referencesHold())
            continue;
        m_filer.setError(DxfStatus::InvalidValue,
                         "the " + object->dxfName() + " " + m_filer.fileHandleOf(id).text() +
                             " refers to an object the file lacks or of another kind");
        return Status::FilerError;
    }
    return Status::Ok;
}

Status DxfReader::checkShownEntities() {
    const ShownEntities shownEntities(m_db);
    const ObjectId overfull = shownEntities.overfull();
    if (overfull.isNull())
        return Status::Ok;
    const ShownEntities::Shown shown = shownEntities.shownBy(overfull);
    const DbObject* entity = objectIn(overfull);
    short group = dxf::kBlockName;
    if (const auto* reference = rxCast<BlockReference>(entity); reference && shown.own > 1)
        group = reference->array().columns > 1 &&
                        reference->array().columns * shown.eachCell > ShownEntities::kMost
                    ? ReferenceArray::kColumnsGroup
                    : ReferenceArray::kRowsGroup;
    m_filer.setRecord("entity " + entity->dxfName());
    m_filer.refuseValue(m_filer.recordItem(m_showingStarts[overfull], group),
                        "is out of range: with the blocks nested in what it shows, the " + entity->dxfName() +
                            " shows more than " + std::to_string(ShownEntities::kMost) + " entities");
    return Status::FilerError;
}

// A group is found from its members through their reactor lists, which the file need not carry.
void DxfReader::joinGroups() {
    for (const ObjectId id : m_db.objectIds())
        if (rxCast<Group>(objectIn(id)))
            if (ObjectPtr<Group> group(id, OpenMode::ForWrite); group)
                group->joinMembers();
}

} // namespace

Status readDxfText(std::string_view text, std::unique_ptr<Database>& db, std::string& message) {
    db.reset();
    // The binary form of DXF opens with this line; only the text form is read.
    if (text.starts_with("AutoCAD Binary DXF")) {
        message = "the file is a binary DXF file, which cannot be read: save it as an ASCII DXF file";
        return Status::FilerError;
    }
    const std::string decoded = dxfTextInUtf8(text);
    auto read = std::make_unique<Database>(true);
    DxfReader reader(decoded, *read);
    const Status status = reader.read();
    if (status != Status::Ok || reader.filer().status() != DxfStatus::Ok) {
        message = reader.filer().message().empty() ? "the file cannot be read" : reader.filer().message();
        return Status::FilerError;
    }
    message.clear();
    for (const std::string& warning : reader.filer().warnings())
        message += (message.empty() ? "" : "\n") + warning;
    db = std::move(read);
    return Status::Ok;
}

Status readDxfFile(const std::string& path, std::unique_ptr<Database>& db, std::string& message) {
    db.reset();
    std::string bytes;
    if (os::isFolder(path) || !os::readFile(path, bytes)) {
        const bool there = os::pathExists(path);
        message = "\"" + path + "\": " +
                  (there ? "the file cannot be read (a folder, or no permission)" : "the file is not there");
        return there ? Status::FileAccessError : Status::FileNotFound;
    }
    const Status status = readDxfText(bytes, db, message);
    if (status != Status::Ok)
        message = "\"" + path + "\": " + message;
    return status;
}

} // namespace cad
