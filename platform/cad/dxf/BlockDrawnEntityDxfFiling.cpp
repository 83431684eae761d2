// The DXF filing of another program's entities drawn by a block of their own (dimensions, tables).

#include "cad/BlockDrawnEntity.h"
#include "cad/BlockTable.h"
#include "cad/Database.h"
#include "cad/KeptSubclasses.h"
#include "cad/ObjectPtr.h"
#include "cad/dxf/DxfFields.h"
#include "cad/dxf/DxfFiler.h"

#include <string_view>
#include <utility>

namespace cad {

namespace {

bool isSubclassBeyondEntity(const ResBuf* item) {
    return item->restype == dxf::kSubclass && item->resval.rstring &&
           std::string_view(item->resval.rstring) != "AcDbEntity";
}

// The record's own items: those from its first subclass marker after the common entity part on;
// in a record without markers, the items that are not of the common part.
ResBufPtr ownItems(ResBufPtr run) {
    RbChainHead head;
    head.rbnext = run.release();
    const ResBuf* marker = head.rbnext;
    while (marker && !isSubclassBeyondEntity(marker))
        marker = marker->rbnext;
    for (ResBuf* before = &head; before->rbnext;) {
        ResBuf* item = before->rbnext;
        if (item == marker)
            break;
        const bool common = marker || item->restype == dxf::kSubclass || isCommonEntityGroup(item->restype);
        if (!common) {
            before = item;
            continue;
        }
        before->rbnext = item->rbnext;
        item->rbnext = nullptr;
        relRb(item);
    }
    return ResBufPtr(head.take());
}

} // namespace

// Items kept without subclass markers (from an R12 file) go out in the form the file's version
// requires.
Status BlockDrawnEntity::dxfOutFields(DxfFiler& filer) const {
    dxfOutEntityItems(filer);
    ResBufPtr items(namedItems());
    if (!hasSubclassMarkers(items.get()))
        items.reset(ownItemsInSubclasses(dxfName(), items.get()));
    anglesToDxf(items.get());
    writeDxfChain(filer, items.get());
    return Status::Ok;
}

Status BlockDrawnEntity::dxfInFields(DxfFiler& filer) {
    const std::size_t start = filer.mark();
    ResBufPtr run = readDxfRun(filer, DxfRunEnd::ExtendedData, true);
    if (filer.status() != DxfStatus::Ok)
        return Status::FilerError;
    m_items = ownItems(std::move(run));
    anglesFromDxf(m_items.get());
    if (makeKeptRecords(filer, database(), m_dxfName, m_items.get()) != Status::Ok)
        return Status::FilerError;
    // The block the record names; one the file does not hold leaves the entity without graphics.
    for (const ResBuf* item = m_items.get(); item; item = item->rbnext) {
        if (item->restype != 2 || !item->resval.rstring || !database())
            continue;
        if (ObjectPtr<BlockTable> blocks(database()->blockTableId(), OpenMode::ForRead); blocks)
            blocks->getAt(item->resval.rstring, m_block);
        break;
    }
    filer.rewind(start);
    return Entity::dxfInFields(filer);
}

} // namespace cad
