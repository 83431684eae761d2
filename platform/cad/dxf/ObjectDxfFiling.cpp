// The DXF filing of the platform's object classes: the defaults of DbObject and Entity that walk
// the declared fields, and the classes whose DXF form holds more records than their own.
#include "cad/BlockTable.h"
#include "cad/Database.h"
#include "cad/FieldListReading.h"
#include "cad/FieldListing.h"
#include "cad/KeptKinds.h"
#include "cad/KeptSubclasses.h"
#include "cad/LayerTable.h"
#include "cad/LinetypeTable.h"
#include "cad/ObjectPtr.h"
#include "cad/Placeholder.h"
#include "cad/PlaceholderTransform.h"
#include "cad/ResBufCursor.h"
#include "cad/dxf/DxfFields.h"
#include "cad/dxf/DxfRecords.h"
#include "cad/dxf/PolylineRecords.h"
#include "cad/entities/AttributeReference.h"
#include "cad/entities/BasicEntity.h"
#include "cad/entities/BlockReference.h"
#include "cad/entities/EntityListAccess.h"
#include "cad/entities/NormalPlane.h"
#include "cad/entities/Polyline2d.h"
#include "cad/entities/Polyline3d.h"

#include <algorithm>
#include <charconv>
#include <memory>
#include <set>
#include <span>
#include <utility>
#include <vector>

namespace cad {

Status DbObject::dxfOutFields(DxfFiler& filer) const {
    DxfFieldWriter writer(filer);
    const_cast<DbObject*>(this)->fields(writer);
    writer.flush();
    return Status::Ok;
}

Status DbObject::dxfInFields(DxfFiler& filer) {
    ResBufPtr run = readDxfRun(filer, DxfRunEnd::OwnItems, true);
    if (filer.status() != DxfStatus::Ok)
        return Status::FilerError;
    return readDxfDeclared(*this, run.get(), filer.database());
}

Status DbObject::dxfOutFollowing(DxfFiler&) const {
    return Status::Ok;
}

Status DbObject::dxfInFollowing(DxfFiler&) {
    return Status::Ok;
}

namespace {

// An entity of the paper space says so with 67 = 1 after its 100 AcDbEntity marker (entities of
// the model space, the default, with none): the item follows the entity's owner, whatever a kept
// list says.
void markSpace(ResBuf& head, const Entity& entity) {
    for (ResBuf* rb = &head; rb->rbnext;) {
        if (rb->rbnext->restype == kDxfSpace) {
            ResBuf* dropped = rb->rbnext;
            rb->rbnext = dropped->rbnext;
            dropped->rbnext = nullptr;
            relRb(dropped);
        } else
            rb = rb->rbnext;
    }
    const Database* db = entity.database();
    if (!db || entity.ownerId() != db->paperSpaceId())
        return;
    ResBuf* after = &head;
    for (ResBuf* rb = head.rbnext; rb; rb = rb->rbnext)
        if (rb->restype == dxf::kSubclass && rb->resval.rstring &&
            std::string_view(rb->resval.rstring) == "AcDbEntity") {
            after = rb;
            break;
        }
    ResBuf* space = newRb(kDxfSpace);
    space->resval.rint = 1;
    space->rbnext = after->rbnext;
    after->rbnext = space;
}

// Writes a placeholder's kept list without its head (name, handle, extension dictionary, owner),
// which the record's own head gives; its angles go out in degrees. An entity's list kept without
// subclass markers (from an R12 file) goes out in the form the file's version requires.
void writeKeptList(DxfFiler& filer, const KeptRecord& kept, const Entity* entity) {
    RbChainHead head;
    head.rbnext = copyRbChain(kept.body());
    if (entity && head.rbnext && !hasSubclassMarkers(head.rbnext)) {
        ResBuf* formed = entityItemsInSubclasses(kept.dxfName, head.rbnext);
        relRb(head.rbnext);
        head.rbnext = formed;
    }
    if (entity)
        markSpace(head, *entity);
    anglesToDxf(head.rbnext);
    // A count of the kind goes out as the number of items it counts, which 16 bits may not hold.
    const std::set<const ResBuf*> flat = planarKeptPoints(kept.dxfName, head.rbnext);
    const std::span<const KeptCount> counts = keptCounts(kept.dxfName);
    for (ResBuf* rb = head.rbnext; rb; rb = rb->rbnext) {
        if (const auto count = std::ranges::find(counts, rb->restype, &KeptCount::code);
            count != counts.end()) {
            long long counted = 0;
            for (const ResBuf* item = head.rbnext; item; item = item->rbnext)
                counted += item->restype == count->counted;
            filer.writeInt(rb->restype, counted);
            continue;
        }
        ResBuf* next = std::exchange(rb->rbnext, nullptr);
        writeDxfChain(filer, rb, flat);
        rb->rbnext = next;
    }
}

// Keeps a record's items as a placeholder's entity list after its -1 and 0 items, angles in radians
// as in every entity list.
Status keepRun(DxfFiler& filer, KeptRecord& kept) {
    ResBufPtr run = readDxfRun(filer, DxfRunEnd::ExtendedData, true);
    if (filer.status() != DxfStatus::Ok)
        return Status::FilerError;
    anglesFromDxf(run.get());
    ResBufPtr head(newRb(dxf::kEntityName));
    ResBuf* name = head->rbnext = newRb(dxf::kStart);
    setRbString(name, kept.dxfName);
    name->rbnext = run.release();
    kept.entityList = std::move(head);
    return Status::Ok;
}

// The box a record's own items give when its class is not known: the points of groups 10 to 18,
// widened in plan by the largest of its values in groups 40 and 41 (a radius, a wall's widths: the
// distances from those points that such records keep). False for a record without points.
bool pointGroupsBox(const ResBuf* items, geom::Extents3d& box) {
    geom::Extents3d points;
    double reach = 0;
    for (const ResBuf* rb = items; rb; rb = rb->rbnext) {
        if (rb->restype >= dxf::kXCoord && rb->restype <= dxf::kXCoord + 8)
            points.addPoint({rb->resval.rpoint[0], rb->resval.rpoint[1], rb->resval.rpoint[2]});
        else if (rb->restype == dxf::kReal || rb->restype == dxf::kReal + 1)
            reach = std::max(reach, rb->resval.rreal);
    }
    if (!points.isValid())
        return false;
    box = points.expandBy({reach, reach, 0}).expandBy({-reach, -reach, 0});
    return true;
}

// A value as a run holds it, for a message: a real in its shortest form, a point's coordinates
// joined by commas.
std::string valueText(const ResBuf& rb) {
    auto real = [](double value) {
        char buffer[32];
        const auto [end, error] = std::to_chars(buffer, buffer + sizeof buffer, value);
        return std::string(buffer, error == std::errc() ? end : buffer);
    };
    switch (rbStorageOf(rb.restype)) {
    case RbStorage::Real:
        return real(rb.resval.rreal);
    case RbStorage::Point:
        return real(rb.resval.rpoint[0]) + "," + real(rb.resval.rpoint[1]) + "," + real(rb.resval.rpoint[2]);
    case RbStorage::Short:
        return std::to_string(rb.resval.rint);
    case RbStorage::Long:
        return std::to_string(rb.resval.rlong);
    case RbStorage::Text:
        return rb.resval.rstring ? rb.resval.rstring : "";
    default:
        return {};
    }
}

// Refuses a record for one of its items: `run` holds the items read from `start` on, `rb` among
// them. The message names the line of the item (the n-th of its group in the record, as in the
// run), the entity, the group and the value.
void refuseItem(DxfFiler& filer, std::size_t start, const std::string& entity, const ResBuf* run,
                const ResBuf& rb) {
    int rank = 0;
    for (const ResBuf* node = run; node && node != &rb; node = node->rbnext)
        rank += node->restype == rb.restype;
    filer.rewind(start);
    DxfItem item;
    int line = 0;
    while (filer.readItem(item) == DxfStatus::Ok && item.code != dxf::kStart)
        if (item.code == rb.restype && rank-- == 0) {
            line = item.line;
            break;
        }
    filer.setError(DxfStatus::InvalidValue, "line " + std::to_string(line) + ": entity " + entity +
                                                ": group " + std::to_string(rb.restype) + " value " +
                                                valueText(rb) + " is out of range");
}

// The item that makes a run unfit: the last of the shortest start of the run that `holds` refuses.
// Null when `holds` takes the whole run. A value once refused stays in every longer start, so the
// shortest is found by halving.
template <class Holds> const ResBuf* refusedItem(const ResBuf* run, Holds holds) {
    std::vector<const ResBuf*> nodes;
    for (const ResBuf* rb = run; rb; rb = rb->rbnext)
        nodes.push_back(rb);
    auto holdsStart = [&nodes, &holds](std::size_t length) {
        RbChainHead head;
        ResBuf* tail = &head;
        for (std::size_t i = 0; i < length; ++i)
            tail = tail->rbnext = copyRbNode(nodes[i]);
        const ResBufPtr start(head.take());
        return holds(start.get());
    };
    if (holdsStart(nodes.size()))
        return nullptr;
    std::size_t held = 0, refused = nodes.size();
    while (refused - held > 1) {
        const std::size_t middle = held + (refused - held) / 2;
        (holdsStart(middle) ? held : refused) = middle;
    }
    return nodes[refused - 1];
}

} // namespace

void Entity::dxfOutEntityItems(DxfFiler& filer) const {
    RbChainHead head;
    ResBuf* tail = &head;
    appendEntityItems(tail);
    markSpace(head, *this);
    writeDxfChain(filer, head.rbnext);
}

Status Entity::dxfOutFields(DxfFiler& filer) const {
    dxfOutEntityItems(filer);
    return DbObject::dxfOutFields(filer);
}

namespace {

// A layer the file names but does not define is made, so that the entity keeps it.
Status setLayerMadeIfNeeded(Entity& entity, const std::string& name) {
    Status status = entity.setLayer(name);
    if (status != Status::KeyNotFound || !entity.database())
        return status;
    if (makeRecordIfMissing(entity.database()->layerTableId(), name) != Status::Ok)
        return Status::InvalidSymbolTableName;
    return entity.setLayer(name);
}

} // namespace

// The common items come first in the run; the declared fields are read from the same run again.
Status Entity::dxfInFields(DxfFiler& filer) {
    const std::size_t start = filer.mark();
    ResBufPtr run = readDxfRun(filer);
    if (filer.status() != DxfStatus::Ok)
        return Status::FilerError;
    for (const ResBuf* rb = run.get(); rb; rb = rb->rbnext) {
        const Status status = rb->restype == dxf::kLayerName ? setLayerMadeIfNeeded(*this, rb->resval.rstring)
                                                             : setCommonEntityItem(*this, rb);
        // A line type the file does not define leaves the entity's own.
        if (status != Status::Ok && status != Status::KeyNotFound) {
            refuseItem(filer, start, dxfName(), run.get(), *rb);
            return Status::FilerError;
        }
    }
    filer.rewind(start);
    return DbObject::dxfInFields(filer);
}

namespace {

// Moves the point items of the codes listed, each by `move` with the normal the items give (group
// 210, else the world's). Under the world's own normal object and world coordinates are one, and
// the items stay exactly as they are.
void moveObjectPoints(ResBuf* items, std::span<const short> codes,
                      geom::Point3d (*move)(const geom::Vector3d&, const geom::Point3d&)) {
    geom::Vector3d normal = geom::Vector3d::kZAxis;
    for (const ResBuf* rb = items; rb; rb = rb->rbnext)
        if (rb->restype == dxf::kNormal)
            normal = rbPoint(rb).asVector();
    if (normal == geom::Vector3d::kZAxis || normal.isZeroLength())
        return;
    for (ResBuf* rb = items; rb; rb = rb->rbnext) {
        if (std::ranges::find(codes, rb->restype) == codes.end())
            continue;
        setRbPoint(rb, move(normal, rbPoint(rb)));
    }
}

} // namespace

// A value the kind's rules or its reading of its fields refuse is named: the item that a new entity
// of the kind, given the record's items one more at a time, first cannot hold.
Status BasicEntity::dxfInFields(DxfFiler& filer) {
    const std::size_t start = filer.mark();
    Status status = Entity::dxfInFields(filer);
    // The points were read as the file gives them, in object coordinates: off the plan they are
    // listed, taken to the world and set again (under the world's own normal the two are one).
    if (const DxfObjectPoints points = dxfObjectPoints();
        status == Status::Ok && points.normal != geom::Vector3d::kZAxis) {
        RbChainHead head;
        ResBuf* tail = &head;
        FieldListWriter listed(tail);
        fields(listed);
        moveObjectPoints(head.rbnext, points.codes, objectToWorld);
        FieldListReader reader(head.rbnext, database());
        fields(reader);
        status = reader.status();
    }
    // A value its reading of the fields refuses (FieldVisitor::reject) is named as one its rules
    // refuse.
    const bool rejected = status == Status::InvalidInput && filer.status() == DxfStatus::Ok;
    if (!rejected && (status != Status::Ok || (status = settleFields()) == Status::Ok))
        return status;
    const std::size_t end = filer.mark();
    filer.rewind(start);
    const ResBufPtr run = readDxfRun(filer);
    filer.rewind(end);
    const ResBuf* refused = refusedItem(run.get(), [this, &filer](const ResBuf* items) {
        std::unique_ptr<RxObject> made(isA()->create());
        auto* probe = rxCast<BasicEntity>(made.get());
        return !probe || (readDxfDeclared(*probe, items, filer.database()) == Status::Ok &&
                          probe->settleFields() == Status::Ok);
    });
    if (refused)
        refuseItem(filer, start, dxfName(), run.get(), *refused);
    else
        filer.setError(DxfStatus::InvalidValue, "entity " + dxfName() + ": its values are out of range");
    return status;
}

Status BasicEntity::dxfOutFields(DxfFiler& filer) const {
    const DxfObjectPoints points = dxfObjectPoints();
    if (points.normal == geom::Vector3d::kZAxis)
        return Entity::dxfOutFields(filer);
    dxfOutEntityItems(filer);
    DxfFieldWriter writer(filer);
    const_cast<BasicEntity*>(this)->fields(writer);
    moveObjectPoints(writer.pending().rbnext, points.codes, worldToObject);
    writer.flush();
    return Status::Ok;
}

Status LinetypeTableRecord::dxfOutFields(DxfFiler& filer) const {
    DxfFieldWriter writer(filer);
    const_cast<LinetypeTableRecord*>(this)->fields(writer);
    constexpr short kDashCount = 73, kPatternLength = 40, kDash = 49, kDashKind = 74;
    for (ResBuf* rb = writer.pending().rbnext; rb; rb = rb->rbnext) {
        ResBuf* added = nullptr;
        if (rb->restype == kDashCount)
            (added = newRb(kPatternLength))->resval.rreal = patternLength();
        else if (rb->restype == kDash)
            (added = newRb(kDashKind))->resval.rint = 0;
        if (!added)
            continue;
        added->rbnext = rb->rbnext;
        rb = rb->rbnext = added;
    }
    writer.flush();
    return Status::Ok;
}

Status PlaceholderEntity::dxfOutFields(DxfFiler& filer) const {
    writeKeptList(filer, m_kept, this);
    return Status::Ok;
}

Status PlaceholderEntity::dxfInFields(DxfFiler& filer) {
    const std::size_t start = filer.mark();
    if (keepRun(filer, m_kept) != Status::Ok)
        return Status::FilerError;
    // A part of the record its kind does not define (a hatch edge of no edge type) is refused: other
    // programs refuse a file that holds it.
    if (const ResBuf* undefined = undefinedKeptPart(m_kept.dxfName, m_kept.entityList.get())) {
        refuseItem(filer, start, dxfName(), m_kept.entityList.get(), *undefined);
        return Status::FilerError;
    }
    if (makeKeptRecords(filer, database(), dxfName(), m_kept.entityList.get()) != Status::Ok)
        return Status::FilerError;
    // A record of another package's class has no extents of its own here: its points stand for
    // them, so that a window or crossing finds it.
    if (!m_kept.hasExtents)
        m_kept.hasExtents = pointGroupsBox(m_kept.entityList.get(), m_kept.extents);
    filer.rewind(start);
    return Entity::dxfInFields(filer);
}

Status PlaceholderObject::dxfOutFields(DxfFiler& filer) const {
    writeKeptList(filer, m_kept, nullptr);
    return Status::Ok;
}

Status PlaceholderObject::dxfInFields(DxfFiler& filer) {
    return keepRun(filer, m_kept);
}

Status Polyline2d::dxfOutFields(DxfFiler& filer) const {
    dxfOutEntityItems(filer);
    writePolylineHead(filer, "AcDb2dPolyline", m_shape.elevation, m_shape.flags);
    if (m_shape.thickness != 0)
        filer.writeReal(dxf::kThickness, m_shape.thickness);
    if (m_shape.normal != geom::Vector3d::kZAxis)
        filer.writePoint(dxf::kNormal, {m_shape.normal.x, m_shape.normal.y, m_shape.normal.z});
    return Status::Ok;
}

Status Polyline2d::dxfOutFollowing(DxfFiler& filer) const {
    for (const PolylineVertex& vertex : m_shape.vertices) {
        writeVertexHead(filer, *this, {"AcDbVertex", "AcDb2dVertex"});
        filer.writePoint(dxf::kXCoord, {vertex.point.x, vertex.point.y, m_shape.elevation});
        const std::pair<short, double> optional[] = {
            {40, vertex.startWidth}, {41, vertex.endWidth}, {42, vertex.bulge}};
        for (const auto& [code, value] : optional)
            if (value != 0)
                filer.writeReal(code, value);
        filer.writeInt(dxf::kInt16, 0);
    }
    writeSequenceEnd(filer, *this);
    return Status::Ok;
}

Status Polyline2d::dxfInFields(DxfFiler& filer) {
    if (readsAsAnotherPolylineKind(filer, desc()))
        return Status::Ok;
    const std::size_t start = filer.mark();
    ResBufPtr run = readDxfRun(filer);
    filer.rewind(start);
    const Status status = BasicEntity::dxfInFields(filer);
    // The head's point holds the elevation.
    for (const ResBuf* rb = run.get(); rb && status == Status::Ok; rb = rb->rbnext)
        if (rb->restype == dxf::kXCoord)
            m_shape.elevation = rb->resval.rpoint[2];
    return status;
}

namespace {

PolylineVertex vertexOf(const ResBuf* items) {
    PolylineVertex vertex;
    for (const ResBuf* rb = items; rb; rb = rb->rbnext) {
        if (rb->restype == dxf::kXCoord)
            vertex.point = {rb->resval.rpoint[0], rb->resval.rpoint[1]};
        else if (rb->restype == 40)
            vertex.startWidth = rb->resval.rreal;
        else if (rb->restype == 41)
            vertex.endWidth = rb->resval.rreal;
        else if (rb->restype == 42)
            vertex.bulge = rb->resval.rreal;
    }
    return vertex;
}

} // namespace

// A vertex whose values a polyline cannot hold is refused naming the value.
Status Polyline2d::dxfInFollowing(DxfFiler& filer) {
    m_shape.vertices.clear();
    // A vertex the rules refuse is named by its first item that a vertex cannot hold.
    const auto holds = [](const ResBuf* items) {
        PolylineShape alone;
        alone.vertices.push_back(vertexOf(items));
        return alone.settle() == Status::Ok;
    };
    const Status read = readVertices(filer, [this, &filer, &holds](const ResBuf* items, std::size_t start) {
        if (!holds(items)) {
            if (const ResBuf* refused = refusedItem(items, holds))
                refuseItem(filer, start, "POLYLINE (a VERTEX)", items, *refused);
            else
                filer.setError(DxfStatus::InvalidValue, "entity POLYLINE: a VERTEX is out of range");
            return false;
        }
        m_shape.vertices.push_back(vertexOf(items));
        return true;
    });
    if (read != Status::Ok)
        return read;
    const Status status = settleFields();
    if (status != Status::Ok)
        filer.setError(DxfStatus::InvalidValue, "POLYLINE: its vertices are out of range");
    return status;
}

// The head's point (the elevation of a 2-D polyline) means nothing to a 3-D one: its vertices are
// read from the VERTEX records.
Status Polyline3d::dxfOutFields(DxfFiler& filer) const {
    dxfOutEntityItems(filer);
    writePolylineHead(filer, "AcDb3dPolyline", 0, m_flags);
    return Status::Ok;
}

Status Polyline3d::dxfOutFollowing(DxfFiler& filer) const {
    constexpr std::int16_t kPolyline3dVertex = 32;
    for (const geom::Point3d& vertex : m_vertices) {
        writeVertexHead(filer, *this, {"AcDbVertex", "AcDb3dPolylineVertex"});
        filer.writePoint(dxf::kXCoord, vertex);
        filer.writeInt(dxf::kInt16, kPolyline3dVertex);
    }
    writeSequenceEnd(filer, *this);
    return Status::Ok;
}

Status Polyline3d::dxfInFields(DxfFiler& filer) {
    if (readsAsAnotherPolylineKind(filer, desc()))
        return Status::Ok;
    return BasicEntity::dxfInFields(filer);
}

Status Polyline3d::dxfInFollowing(DxfFiler& filer) {
    m_vertices.clear();
    return readVertices(filer, [this, &filer](const ResBuf* items, std::size_t start) {
        return takeVertexPoint(filer, items, start, m_vertices, "3-D polyline");
    });
}

Status BlockReference::dxfOutFollowing(DxfFiler& filer) const {
    const std::vector<ObjectId> attributes = attributeIds();
    for (const ObjectId id : attributes) {
        ObjectPtr<AttributeReference> attribute(id, OpenMode::ForRead);
        if (!attribute)
            continue;
        if (const Status status = writeDxfRecord(filer, *attribute); status != Status::Ok)
            return status;
    }
    if (!attributes.empty())
        writeSequenceEnd(filer, *this);
    return Status::Ok;
}

Status BlockReference::dxfInFollowing(DxfFiler& filer) {
    Status status = Status::Ok;
    while (status == Status::Ok && nextDxfRecordIs(filer, "ATTRIB")) {
        auto made = std::make_unique<AttributeReference>();
        ObjectId id;
        if ((status = appendAttribute(made.get(), id)) != Status::Ok) {
            filer.setError(DxfStatus::InvalidValue,
                           "INSERT " + handle().text() + ": its attributes cannot be read");
            return status;
        }
        AttributeReference* attribute = made.release();
        status = readDxfRecordBody(filer, *attribute);
        attribute->close();
    }
    if (status == Status::Ok)
        readSequenceEnd(filer);
    return status;
}

} // namespace cad
