#include "cad/dxf/DxfRecords.h"

#include "cad/Database.h"
#include "cad/DbObject.h"
#include "cad/ObjectPtr.h"
#include "cad/SymbolTable.h"
#include "cad/dxf/DxfFields.h"

namespace cad {

void writeDxfHead(DxfFiler& filer, std::string_view dxfName, Handle owner) {
    filer.writeItem(dxf::kStart, dxfName);
    filer.writeHandle(dxf::kHandle, filer.spareHandle());
    filer.writeHandle(dxf::kSoftPointerId, owner);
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
    filer.writeHandle(dxf::kSoftPointerId, object.ownerId().isValid() ? object.ownerId().handle() : Handle());
    const Status status = object.dxfOutFields(filer);
    if (status != Status::Ok)
        return status;
    ResBufPtr xdata(object.xData());
    writeDxfChain(filer, xdata.get());
    return Status::Ok;
}

void skipDxfHead(DxfFiler& filer) {
    DxfItem item;
    bool inGroup = false;
    while (filer.readItem(item) == DxfStatus::Ok) {
        if (item.code == 102)
            inGroup = !item.value.empty() && item.value.front() == '{';
        else if (!inGroup && item.code != dxf::kHandle && item.code != dxf::kSoftPointerId) {
            filer.pushBackItem();
            return;
        }
    }
}

namespace {

// Registers the applications an extended-data chain names that the drawing lacks, so that no data
// of the file is refused for want of them.
void registerApplications(Database& db, const ResBuf* xdata) {
    ObjectPtr<RegAppTable> table(db.regAppTableId(), OpenMode::ForWrite);
    if (!table)
        return;
    for (const ResBuf* rb = xdata; rb; rb = rb->rbnext) {
        if (rb->restype != dxf::kRegAppName || !rb->resval.rstring || table->has(rb->resval.rstring))
            continue;
        auto* record = new RegAppTableRecord;
        if (record->setName(rb->resval.rstring) != Status::Ok || table->add(record) != Status::Ok) {
            delete record;
            continue;
        }
        record->close();
    }
}

} // namespace

Status readDxfRecordBody(DxfFiler& filer, DbObject& object) {
    skipDxfHead(filer);
    const Status status = object.dxfInFields(filer);
    if (status != Status::Ok || filer.status() != DxfStatus::Ok)
        return filer.status() != DxfStatus::Ok ? Status::FilerError : status;
    ResBufPtr xdata = readDxfRun(filer, false);
    if (filer.status() != DxfStatus::Ok)
        return Status::FilerError;
    if (xdata && object.database()) {
        registerApplications(*object.database(), xdata.get());
        if (object.setXData(xdata.get()) != Status::Ok) {
            filer.setError(DxfStatus::InvalidValue, "the extended data of " + object.handle().text() +
                                                        " cannot be kept");
            return Status::FilerError;
        }
    }
    return Status::Ok;
}

bool nextDxfRecordIs(DxfFiler& filer, std::string_view name) {
    DxfItem item;
    if (filer.readItem(item) != DxfStatus::Ok)
        return false;
    if (item.code == dxf::kStart && item.value == name)
        return true;
    filer.pushBackItem();
    return false;
}

} // namespace cad
