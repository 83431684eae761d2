/*
 * Writes and reads whole DXF object records. On writing, writeDxfRecord emits the head (handle,
 * reactor group, extension dictionary group, owner), then the object's own fields, its extended
 * data and the records that follow it. writeDxfHead heads records that have no object with the
 * filer's spare handles. On reading, readDxfHead collects the head's handles up to the first item
 * of the object's own and pushes that item back. takeDxfHead then maps the file's handle to the
 * object before dxfInFields runs. readDxfXData registers missing applications and turns each 1005
 * handle into this drawing's handle through the filer's map.
 */
#include "cad/dxf/DxfRecords.h"

#include "cad/Database.h"
#include "cad/DbObject.h"
#include "cad/HandleIds.h"
#include "cad/ObjectPtr.h"
#include "cad/SymbolTable.h"
#include "cad/dxf/DxfFields.h"
#include "cad/entities/MText.h"
#include "cad/entities/MTextLinkedColumns.h"

namespace cad {

void writeDxfXData(DxfFiler& filer, const DbObject& object) {
    ResBufPtr xdata(object.xData());
    // A multi-line text's links to further columns name only columns of its own, none claimed twice.
    if (rxCast<MText>(&object))
        dropColumnLinks(xdata.get(), linksLeftOutOfFile(object, filer.claimedColumns()));
    const Database* db = object.database();
    // Without a database every 1005 handle goes out null; with one, a handle keeps its value only
    // when isWrittenWith says its object goes into this file.
    for (ResBuf* rb = xdata.get(); rb; rb = rb->rbnext) {
        if (rb->restype != dxf::kXdHandle)
            continue;
        const ObjectId id =
            db ? db->handleToId(Handle::fromText(rb->resval.rstring ? rb->resval.rstring : "")) : ObjectId();
        setRbString(rb, (db && isWrittenWith(id, *db) ? id.handle() : Handle()).text());
    }
    writeDxfChain(filer, xdata.get());
}

void writeDxfHead(DxfFiler& filer, std::string_view dxfName, Handle owner) {
    filer.writeItem(dxf::kStart, dxfName);
    // The record has no object, so it takes one of the filer's spare handles, which
    // nextSpareHandle later counts.
    filer.writeHandle(dxf::kHandle, filer.spareHandle());
    filer.writeHandle(dxf::kSoftPointerId, owner);
}

void writeDxfExtensionDictionary(DxfFiler& filer, const DbObject& object) {
    const ObjectId dictionary = object.extensionDictionary();
    // An invalid or erased dictionary writes nothing, not even an empty group.
    if (!dictionary.isValid() || dictionary.isErased())
        return;
    filer.writeItem(dxf::kControlString, "{ACAD_XDICTIONARY");
    filer.writeHandle(dxf::kHardOwnershipId, dictionary.handle());
    filer.writeItem(dxf::kControlString, "}");
}

Status writeDxfRecord(DxfFiler& filer, const DbObject& object) {
    filer.writeItem(dxf::kStart, object.dxfName());
    filer.writeHandle(dxf::kHandle, object.handle());
    // The persistent reactors between the handle and the owner, as the host writes them; a reader
    // skips them with the other handles of the head.
    if (!object.persistentReactors().empty()) {
        filer.writeItem(dxf::kControlString, "{ACAD_REACTORS");
        for (ObjectId reactor : object.persistentReactors())
            if (reactor.isValid() && !reactor.isErased())
                filer.writeHandle(dxf::kSoftPointerId, reactor.handle());
        filer.writeItem(dxf::kControlString, "}");
    }
    writeDxfExtensionDictionary(filer, object);
    // The 330 item is always written, null for an object without an owner.
    filer.writeHandle(dxf::kSoftPointerId, object.ownerId().isValid() ? object.ownerId().handle() : Handle());
    // A failing field filing stops the record before its extended data and following records.
    const Status status = object.dxfOutFields(filer);
    if (status != Status::Ok)
        return status;
    writeDxfXData(filer, object);
    return object.dxfOutFollowing(filer);
}

void readDxfHead(DxfFiler& filer, DxfHead& head) {
    // Reset first, so items the record lacks stay null.
    head = {};
    DxfItem item;
    std::string group; // the 102 group the items are in, empty outside one
    while (filer.readItem(item) == DxfStatus::Ok) {
        if (item.code == dxf::kControlString) {
            // A 102 value opening with '{' starts a group and any other value ends it. For
            // example, "{ACAD_REACTORS" starts a group whose 330 items are passed over, and "}"
            // ends it.
            group = !item.value.empty() && item.value.front() == '{' ? item.value : std::string();
            continue;
        }
        Handle handle;
        if (group == "{ACAD_XDICTIONARY" && item.code == dxf::kHardOwnershipId) {
            if (DxfFiler::toHandle(item, handle))
                head.extensionDictionary = handle;
        } else if (group.empty() && (item.code == dxf::kHandle || item.code == 105)) {
            if (DxfFiler::toHandle(item, handle))
                head.handle = handle;
        } else if (group.empty() && item.code == dxf::kSoftPointerId) {
            if (DxfFiler::toHandle(item, handle))
                head.owner = handle;
        } else if (group.empty()) {
            filer.pushBackItem();
            return;
        }
    }
}

void skipDxfHead(DxfFiler& filer) {
    DxfHead head;
    readDxfHead(filer, head);
}

namespace {

// Registers the applications an extended-data chain names that the drawing lacks, so that no data
// of the file is refused for want of them.
void registerApplications(Database& db, const ResBuf* xdata) {
    ObjectPtr<RegAppTable> table(db.regAppTableId(), OpenMode::ForWrite);
    // If the table cannot be opened for write, no application is registered.
    if (!table)
        return;
    for (const ResBuf* rb = xdata; rb; rb = rb->rbnext) {
        if (rb->restype != dxf::kRegAppName || !rb->resval.rstring || table->has(rb->resval.rstring))
            continue;
        auto* record = new RegAppTableRecord;
        // A record the table did not take is deleted here; one it took is only closed.
        if (record->setName(rb->resval.rstring) != Status::Ok || table->add(record) != Status::Ok) {
            delete record;
            continue;
        }
        record->close();
    }
}

// The handles of a record's extended data (1005) name objects of the file: they become the handles
// of the objects those are here, null where the file has none of that handle.
void takeXDataHandles(DxfFiler& filer, ResBuf* xdata) {
    for (ResBuf* rb = xdata; rb; rb = rb->rbnext) {
        if (rb->restype != dxf::kXdHandle)
            continue;
        const ObjectId id = filer.idOfHandle(Handle::fromText(rb->resval.rstring ? rb->resval.rstring : ""));
        // A handle the file never mapped becomes a null handle.
        setRbString(rb, id.isNull() ? Handle().text() : id.handle().text());
    }
}

} // namespace

Status takeDxfHead(DxfFiler& filer, const DxfHead& head, DbObject& object) {
    // A failing mapping stops the record before its dictionary is attached.
    if (!filer.mapHandle(head.handle, object.objectId()))
        return Status::FilerError;
    // An object that already has a dictionary keeps it, and the head's dictionary is ignored.
    if (!head.extensionDictionary.isNull() && object.extensionDictionary().isNull() &&
        object.attachExtensionDictionary(filer.idOfHandle(head.extensionDictionary)) != Status::Ok) {
        filer.setError(DxfStatus::InvalidValue,
                       "the extension dictionary of " + head.handle.text() + " cannot be kept");
        return Status::FilerError;
    }
    return Status::Ok;
}

Status readDxfXData(DxfFiler& filer, DbObject& object) {
    // The mark lets a refused chain be reported at its opening 1001 item.
    const std::size_t start = filer.mark();
    ResBufPtr xdata = readDxfRun(filer, DxfRunEnd::Record);
    if (filer.status() != DxfStatus::Ok)
        return Status::FilerError;
    // Without a database, the chain is read but kept nowhere.
    if (xdata && object.database()) {
        registerApplications(*object.database(), xdata.get());
        takeXDataHandles(filer, xdata.get());
        if (const Status kept = object.setXData(xdata.get()); kept != Status::Ok) {
            // Named by the item that opens the data.
            filer.refuseValue(filer.recordItem(start, dxf::kRegAppName),
                              kept == Status::XDataSizeExceeded
                                  ? "opens extended data that an object cannot keep (more than " +
                                        std::to_string(kMaxXDataBytes) +
                                        " bytes, or an item longer than one holds)"
                                  : std::string("opens extended data that cannot be kept"));
            return Status::FilerError;
        }
    }
    return Status::Ok;
}

Status readDxfRecordBody(DxfFiler& filer, DbObject& object) {
    DxfHead head;
    readDxfHead(filer, head);
    if (takeDxfHead(filer, head, object) != Status::Ok)
        return Status::FilerError;
    const Status status = object.dxfInFields(filer);
    // A filer error outranks the fields' status; fields returning Ok with the filer in error gives
    // FilerError.
    if (status != Status::Ok || filer.status() != DxfStatus::Ok)
        return filer.status() != DxfStatus::Ok ? Status::FilerError : status;
    // Embedded objects that the object's kind does not read (a multi-line attribute's text) are
    // passed over: their groups are none of its own.
    while (nextIsDxfEmbeddedObject(filer))
        readDxfRun(filer);
    if (readDxfXData(filer, object) != Status::Ok)
        return Status::FilerError;
    const Status following = object.dxfInFollowing(filer);
    // The following records' status counts only while the filer is still Ok.
    return filer.status() != DxfStatus::Ok ? Status::FilerError : following;
}

bool nextDxfRecordIs(DxfFiler& filer, std::string_view name) {
    DxfItem item;
    if (filer.readItem(item) != DxfStatus::Ok)
        return false;
    if (item.code == dxf::kStart && item.value == name)
        return true;
    // Pushed back so that the next reader sees this item; after a failed read, nothing is pushed
    // back.
    filer.pushBackItem();
    return false;
}

} // namespace cad
