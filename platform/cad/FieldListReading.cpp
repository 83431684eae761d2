/*
 * Sets an entity's declared fields from a result-buffer list. The constructor flattens the chain
 * into items, each with a taken mark, and every declaration call takes the first untaken item of
 * its code inside the current span. group() first declares one element in learning mode to record
 * its codes. It then cuts the span at each untaken item of the first learnt code and declares each
 * element with the span narrowed to its own items. m_status records why a value was refused, and
 * the caller reads it after the whole declaration has run.
 */
#include "cad/FieldListReading.h"

#include "cad/Database.h"
#include "cad/ObjectPtr.h"
#include "cad/SymbolTable.h"

namespace cad {

FieldListReader::FieldListReader(const ResBuf* items, const Database* db) : m_db(db) {
    // The loop stops at the end of the chain or at the extended-data marker, so extended data is
    // never matched to a field. Items hold borrowed pointers, so the list must outlive the reader.
    for (const ResBuf* rb = items; rb && rb->restype != dxf::kXdataStart; rb = rb->rbnext)
        m_items.push_back({rb});
    // The span starts as the whole list; only group() narrows it, and it restores it afterwards.
    m_spanEnd = m_items.size();
}

const ResBuf* FieldListReader::take(short code, RbStorage storage) {
    // While learning, the order of codes is recorded for group(), which splits elements on the
    // first one. Returning null leaves the scratch element's fields untouched.
    if (m_learning) {
        m_learntCodes.push_back(code);
        return nullptr;
    }
    for (std::size_t i = m_spanBegin; i < m_spanEnd; ++i) {
        Item& item = m_items[i];
        if (item.taken || item.rb->restype != code)
            continue;
        // The item is marked before the storage check, so an item of mismatched storage is used up
        // as well.
        item.taken = true;
        // A node's value lives where its code says; a declaration that disagrees is a fault of the
        // kind, reported rather than read as the wrong member.
        if (rbStorageOf(code) != storage) {
            m_status = Status::InvalidResBuf;
            return nullptr;
        }
        return item.rb;
    }
    return nullptr;
}

// Taken items are returned too, and nothing is marked. This lets every flag declared under a code
// read its bit from the same item. Only codes that store a short qualify.
const ResBuf* FieldListReader::peek(short code) const {
    for (std::size_t i = m_spanBegin; i < m_spanEnd; ++i)
        if (m_items[i].rb->restype == code && rbStorageOf(code) == RbStorage::Short)
            return m_items[i].rb;
    return nullptr;
}

// Answering "present" while learning makes optionalField call the declare method, so an optional
// field's code is still learnt. An item already taken counts as present.
bool FieldListReader::absent(short code) {
    if (m_learning)
        return false;
    for (std::size_t i = m_spanBegin; i < m_spanEnd; ++i)
        if (m_items[i].rb->restype == code)
            return false;
    return true;
}

void FieldListReader::reject() {
    // An earlier, more specific failure is not overwritten.
    if (m_status == Status::Ok)
        m_status = Status::InvalidInput;
}

void FieldListReader::takePoint(short code, double& x, double& y, double* z) {
    // A missing item leaves all coordinates as they were. With z null, the item's third coordinate
    // is ignored.
    if (const ResBuf* rb = take(code, RbStorage::Point)) {
        x = rb->resval.rpoint[0];
        y = rb->resval.rpoint[1];
        if (z)
            *z = rb->resval.rpoint[2];
    }
}

void FieldListReader::point(short code, geom::Point3d& value) {
    takePoint(code, value.x, value.y, &value.z);
}

void FieldListReader::point2d(short code, geom::Point2d& value) {
    takePoint(code, value.x, value.y, nullptr);
}

void FieldListReader::vector(short code, geom::Vector3d& value) {
    takePoint(code, value.x, value.y, &value.z);
}

void FieldListReader::real(short code, double& value) {
    if (const ResBuf* rb = take(code, RbStorage::Real))
        value = rb->resval.rreal;
}

void FieldListReader::int16(short code, std::int16_t& value) {
    if (const ResBuf* rb = take(code, RbStorage::Short))
        value = rb->resval.rint;
}

void FieldListReader::int32(short code, std::int32_t& value) {
    if (const ResBuf* rb = take(code, RbStorage::Long))
        value = rb->resval.rlong;
}

void FieldListReader::flag(short code, bool& value) {
    if (const ResBuf* rb = take(code, RbStorage::Short))
        value = rb->resval.rint != 0;
}

// A sign is only read: the declaration makes its field positive again.
void FieldListReader::flagBit(short code, std::int16_t mask, bool& value) {
    // No code is recorded while learning, so a flag bit cannot be the code that starts a group's
    // elements.
    const ResBuf* rb = m_learning ? nullptr : peek(code);
    if (!rb)
        return;
    if (mask != 0) {
        // For example, an item of 5 with mask 4 sets the field to true; with mask 2 it sets it to
        // false.
        value = (rb->resval.rint & mask) != 0;
        return;
    }
    value = rb->resval.rint < 0;
}

void FieldListReader::text(short code, std::string& value) {
    // A null string in the item reads as an empty text.
    if (const ResBuf* rb = take(code, RbStorage::Text))
        value = rb->resval.rstring ? rb->resval.rstring : "";
}

// The name the list gives is looked up only when it names another record than the field holds,
// so a list given back unchanged never fails on a record that lists as an empty name.
void FieldListReader::recordName(short code, ObjectId& record, TableOf table) {
    const ResBuf* rb = take(code, RbStorage::Text);
    if (!rb)
        return;
    const std::string name = rb->resval.rstring ? rb->resval.rstring : "";
    if (name == symbolRecordName(record))
        return;
    if (!m_db) {
        m_status = Status::NoDatabase;
        return;
    }
    // The table is reached through the database getter that `table` points to, and it is opened
    // only for reading.
    ObjectPtr<SymbolTable> records((m_db->*table)(), OpenMode::ForRead);
    ObjectId found;
    // A table that does not open reports its open status as the failure.
    const Status status = records ? records->getAt(name, found) : records.openStatus();
    // The record changes only when the name is found; otherwise the field keeps its old record,
    // and the first failure is kept.
    if (status == Status::Ok)
        record = found;
    else if (m_status == Status::Ok)
        m_status = status;
}

void FieldListReader::scale(short firstCode, Scale3d& value) {
    // Each factor is matched on its own: with firstCode 41, items 41, 42 and 43 are read, and a
    // missing one keeps its factor.
    real(firstCode, value.x);
    real(static_cast<short>(firstCode + 1), value.y);
    real(static_cast<short>(firstCode + 2), value.z);
}

void FieldListReader::group(std::size_t count, const std::function<void(std::size_t)>& resize,
                            const std::function<void(std::size_t)>& element) {
    // A group nested in an element being learnt declares nothing, so its codes are not learnt.
    if (m_learning)
        return;
    // Learn the element's codes by declaring one element (a scratch one when there is none).
    if (count == 0)
        resize(1);
    m_learning = true;
    m_learntCodes.clear();
    element(0);
    m_learning = false;
    if (count == 0)
        resize(0);
    // An element that declares no readable field cannot be found in the list, so the group is left
    // alone.
    if (m_learntCodes.empty())
        return;

    const short first = m_learntCodes.front();
    std::vector<std::size_t> starts;
    // Only untaken items count, so items already used by earlier fields never start an element.
    for (std::size_t i = m_spanBegin; i < m_spanEnd; ++i)
        if (!m_items[i].taken && m_items[i].rb->restype == first)
            starts.push_back(i);
    if (starts.empty())
        return;

    // Emptying before resizing means no element keeps its old values; with fieldGroup's vector,
    // each one starts default-constructed.
    resize(0);
    resize(starts.size());
    const std::size_t begin = m_spanBegin;
    const std::size_t end = m_spanEnd;
    for (std::size_t k = 0; k < starts.size(); ++k) {
        // For example, with a span of [0, 10) and the first code at items 2, 5 and 8, the elements
        // read [2, 5), [5, 8) and [8, 10). Items 0 and 1 belong to no element.
        m_spanBegin = starts[k];
        m_spanEnd = k + 1 < starts.size() ? starts[k + 1] : end;
        element(k);
    }
    // Restoring the span lets later fields take from the whole list again.
    m_spanBegin = begin;
    m_spanEnd = end;
}

} // namespace cad
