/*
 * Appends an object's declared fields as result-buffer nodes after a given node. It advances the
 * caller's tail reference as it goes, so the caller's tail ends on the last node. Each declaration
 * call appends one node, several or none. flagBit instead folds flags into an item already
 * appended under its code, found by searching only the nodes this writer added after m_first.
 * Chains are copied in, and owned ids, raw bytes and format numbers are not listed.
 */
#include "cad/FieldListing.h"

#include "cad/ObjectPtr.h"
#include "cad/SymbolTable.h"

namespace cad {

ResBuf* FieldListWriter::append(short code) {
    // The node is linked after the current tail, and the tail reference moves to it, so the
    // caller's pointer always names the last node.
    ResBuf* node = newRb(code);
    m_tail->rbnext = node;
    m_tail = node;
    return node;
}

void FieldListWriter::appendText(short code, std::string_view value) {
    setRbString(append(code), value);
}

ResBuf* FieldListWriter::appended(short code) const {
    ResBuf* found = nullptr;
    // The search starts after m_first, so nodes that were there before this writer are never
    // changed. It returns the last match, so flags fold into the most recent item of that code.
    for (ResBuf* rb = m_first->rbnext; rb; rb = rb->rbnext)
        if (rb->restype == code)
            found = rb;
    return found;
}

void FieldListWriter::appendPoint(short code, double x, double y, double z) {
    ResBuf* node = append(code);
    node->resval.rpoint[0] = x;
    node->resval.rpoint[1] = y;
    node->resval.rpoint[2] = z;
}

void FieldListWriter::subclass(const char* marker) {
    appendText(dxf::kSubclass, marker);
}

void FieldListWriter::point(short code, geom::Point3d& value) {
    appendPoint(code, value.x, value.y, value.z);
}

void FieldListWriter::point2d(short code, geom::Point2d& value) {
    // The list's point item always has three coordinates, so a 2D point lists z as 0.
    appendPoint(code, value.x, value.y, 0);
}

void FieldListWriter::vector(short code, geom::Vector3d& value) {
    appendPoint(code, value.x, value.y, value.z);
}

void FieldListWriter::real(short code, double& value) {
    append(code)->resval.rreal = value;
}

void FieldListWriter::int16(short code, std::int16_t& value) {
    append(code)->resval.rint = value;
}

void FieldListWriter::int32(short code, std::int32_t& value) {
    append(code)->resval.rlong = value;
}

void FieldListWriter::text(short code, std::string& value) {
    appendText(code, value);
}

void FieldListWriter::flag(short code, bool& value) {
    append(code)->resval.rint = value ? 1 : 0;
}

// The flags item is made by the first flag declared under its code; a sign applies to the item
// declared before it.
void FieldListWriter::flagBit(short code, std::int16_t mask, bool& value) {
    ResBuf* item = appended(code);
    if (mask == 0) {
        // For example, a colour item of 7 with the flag set becomes -7. With no item appended yet,
        // the sign is dropped.
        if (item && value)
            item->resval.rint = static_cast<short>(-item->resval.rint);
        return;
    }
    // The first flag of a code creates the shared item; later flags of that code add their bits to
    // it.
    if (!item)
        item = append(code);
    // A false flag adds no bit, so it lists the same as if it had not been declared.
    if (value)
        item->resval.rint = static_cast<short>(item->resval.rint | mask);
}

void FieldListWriter::handle(short code, std::uint64_t& value) {
    appendText(code, Handle(value).text());
}

void FieldListWriter::id(short code, ObjectId& value, IdKind, const RxClass*) {
    append(code)->resval.rlname = value;
}

void FieldListWriter::ids(short code, std::vector<ObjectId>& values, IdKind how, const RxClass*) {
    if (how == IdKind::HardOwnership || how == IdKind::SoftOwnership)
        return;
    // Invalid or erased references are left out, so the list never names an object that is gone.
    for (ObjectId value : values)
        if (value.isValid() && !value.isErased())
            append(code)->resval.rlname = value;
}

void FieldListWriter::chain(ResBufPtr& value) {
    if (!value)
        return;
    // The list gets its own copy of the chain, and lastRb moves the tail to the copy's last node.
    m_tail->rbnext = copyRbChain(value.get());
    m_tail = lastRb(m_tail);
}

// A record that does not open (null, or open for write elsewhere) lists as an empty name.
void FieldListWriter::recordName(short code, ObjectId& record, TableOf) {
    appendText(code, symbolRecordName(record));
}

void FieldListWriter::scale(short firstCode, Scale3d& value) {
    append(firstCode)->resval.rreal = value.x;
    append(static_cast<short>(firstCode + 1))->resval.rreal = value.y;
    append(static_cast<short>(firstCode + 2))->resval.rreal = value.z;
}

void FieldListWriter::group(std::size_t count, const std::function<void(std::size_t)>&,
                            const std::function<void(std::size_t)>& element) {
    // The elements are listed one after another in order; resize is not needed when only listing.
    for (std::size_t i = 0; i < count; ++i)
        element(i);
}

void FieldListWriter::derived(short code, int value) {
    ResBuf* node = append(code);
    // The item's storage follows the code's value type: a code of type RTLONG gets the full value,
    // and any other code gets it cut to 16 bits.
    if (valueTypeOf(code) == RTLONG)
        node->resval.rlong = value;
    else
        node->resval.rint = static_cast<short>(value);
}

} // namespace cad
