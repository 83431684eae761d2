/*
 * Stores a spatial filter's boundary and finds or makes it through a chain of dictionaries: the
 * reference's extension dictionary, its "ACAD_FILTER" entry, and that dictionary's "SPATIAL"
 * entry. spatialFilterOf only reads, and returns a null id at the first missing link.
 * setSpatialFilter makes each missing link in that order. When a filter already exists, it only
 * replaces that filter's boundary.
 */
#include "cad/entities/SpatialFilter.h"

#include "cad/Database.h"
#include "cad/Dictionary.h"
#include "cad/FieldVisitor.h"
#include "cad/ObjectPtr.h"

namespace cad {

CAD_RX_DEFINE(SpatialFilter, DbObject, "SPATIAL_FILTER")

Status SpatialFilter::setBoundary(std::vector<geom::Point2d> points) {
    const bool valid = points.size() >= 3;
    // The assign call refuses the change when `valid` is false, so a boundary of two points leaves
    // the old one in place.
    return assign(m_boundary, points, valid);
}

void SpatialFilter::fields(FieldVisitor& visitor) {
    visitor.subclass("AcDbFilter");
    visitor.subclass("AcDbSpatialFilter");
    // The count goes out as group 70 before the points, taken from the vector rather than stored.
    visitor.derived(70, static_cast<int>(m_boundary.size()));
    fieldGroup(visitor, m_boundary, [&visitor](geom::Point2d& point) { visitor.point2d(10, point); });
}

ObjectId spatialFilterOf(const DbObject& reference) {
    ObjectPtr<Dictionary> extension(reference.extensionDictionary(), OpenMode::ForRead);
    ObjectId filters;
    if (!extension || extension->getAt(kFilterDictionaryName, filters) != Status::Ok)
        return {};
    ObjectPtr<Dictionary> dictionary(filters, OpenMode::ForRead);
    ObjectId filter;
    if (!dictionary || dictionary->getAt(kSpatialFilterName, filter) != Status::Ok)
        return {};
    ObjectPtr<SpatialFilter> kind(filter, OpenMode::ForRead);
    // An entry under "SPATIAL" of some other kind counts as no filter.
    return kind ? filter : ObjectId();
}

namespace {

// The dictionary of that name in the dictionary, made when missing; left open for write.
Status childDictionary(Dictionary& parent, const char* name, Dictionary*& child) {
    ObjectId id;
    if (parent.getAt(name, id) == Status::Ok)
        return Database::openObject(child, id, OpenMode::ForWrite);
    // The new dictionary is ours until setAt takes it; on failure it is deleted here, and the
    // caller gets null with the failing status.
    child = new Dictionary;
    const Status status = parent.setAt(name, child, id);
    if (status != Status::Ok) {
        delete child;
        child = nullptr;
    }
    return status;
}

} // namespace

Status setSpatialFilter(DbObject& reference, std::vector<geom::Point2d> boundary) {
    // Checked before anything is made, so a refused boundary adds no dictionaries to the
    // reference.
    if (boundary.size() < 3)
        return Status::InvalidInput;
    // An erased extension dictionary is replaced as if there were none.
    if (reference.extensionDictionary().isNull() || reference.extensionDictionary().isErased())
        if (Status status = reference.createExtensionDictionary(); status != Status::Ok)
            return status;
    ObjectPtr<Dictionary> extension(reference.extensionDictionary(), OpenMode::ForWrite);
    if (!extension)
        return extension.openStatus();
    Dictionary* filters = nullptr;
    if (Status status = childDictionary(*extension, kFilterDictionaryName, filters); status != Status::Ok)
        return status;
    Status status = Status::Ok;
    ObjectId existing;
    if (filters->getAt(kSpatialFilterName, existing) == Status::Ok) {
        ObjectPtr<SpatialFilter> filter(existing, OpenMode::ForWrite);
        status = filter ? filter->setBoundary(std::move(boundary)) : filter.openStatus();
    } else {
        auto* filter = new SpatialFilter;
        // The size was checked above, so its status is not looked at here.
        filter->setBoundary(std::move(boundary));
        ObjectId id;
        status = filters->setAt(kSpatialFilterName, filter, id);
        // Once setAt succeeds the database holds the filter and it is only closed; it is deleted
        // only when it was never added.
        if (status == Status::Ok)
            filter->close();
        else
            delete filter;
    }
    // childDictionary left this dictionary open for write whether found or made; it is closed here
    // on every path that reached it.
    filters->close();
    return status;
}

} // namespace cad
