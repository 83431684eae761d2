/*
 * Writes a result-buffer chain to a DWG filer as a 32-bit node count followed, for each node, by
 * its 16-bit restype and then its value, encoded by the storage kind rbStorageOf gives that
 * restype. Reading takes them back in exactly that order, so both sides must map restypes to
 * storage kinds the same way. Reading builds on an RbChainHead, so the nodes read so far are freed
 * when a read fails. The result is null whenever the filer's status is not Ok at the end.
 */
#include "cad/RbChainFiling.h"

#include <limits>
#include <string>
#include <vector>

namespace cad {

namespace {

// The filer has no 64-bit item: an int64 travels as two 32-bit halves, low half first.
void writeInt64(DwgFiler& filer, std::int64_t value) {
    // Going through uint64 makes the truncation and the shift well defined for negative values: -2
    // is written as the low half 0xFFFFFFFE, then the high half 0xFFFFFFFF.
    auto bits = static_cast<std::uint64_t>(value);
    filer.writeUInt32(static_cast<std::uint32_t>(bits));
    filer.writeUInt32(static_cast<std::uint32_t>(bits >> 32));
}

Status readInt64(DwgFiler& filer, std::int64_t& value) {
    std::uint32_t low = 0, high = 0;
    // The value is left untouched unless both halves were read; the filer's status reports the
    // failure.
    if (filer.readUInt32(low) == Status::Ok && filer.readUInt32(high) == Status::Ok)
        value = static_cast<std::int64_t>(static_cast<std::uint64_t>(high) << 32 | low);
    return filer.status();
}

void writeValue(DwgFiler& filer, const ResBuf* rb) {
    const ResBuf::Value& value = rb->resval;
    // Types of None storage write nothing after their restype, so the reader must see the same
    // storage kind for the same restype.
    switch (rbStorageOf(rb->restype)) {
    case RbStorage::None:
        break;
    case RbStorage::Real:
        filer.writeDouble(value.rreal);
        break;
    case RbStorage::Point:
        filer.writePoint3d({value.rpoint[0], value.rpoint[1], value.rpoint[2]});
        break;
    case RbStorage::Short:
        filer.writeInt16(value.rint);
        break;
    case RbStorage::Long:
        filer.writeInt32(value.rlong);
        break;
    case RbStorage::Int64:
        writeInt64(filer, value.rint64);
        break;
    case RbStorage::Text:
        // A null text is written as an empty string and so reads back as "" rather than null.
        filer.writeString(value.rstring ? value.rstring : "");
        break;
    case RbStorage::Id:
        // Every id is filed as a soft pointer, whatever its group code.
        filer.writeId(value.rlname, IdKind::SoftPointer);
        break;
    case RbStorage::Binary:
        // A negative chunk length is written as a zero-byte chunk.
        filer.writeBytes(value.rbinary.buf, value.rbinary.clen > 0 ? value.rbinary.clen : 0);
        break;
    }
}

Status readValue(DwgFiler& filer, ResBuf* rb) {
    ResBuf::Value& value = rb->resval;
    switch (rbStorageOf(rb->restype)) {
    case RbStorage::None:
        break;
    case RbStorage::Real:
        return filer.readDouble(value.rreal);
    case RbStorage::Point: {
        geom::Point3d point;
        // On a failed read the node keeps the zero point newRb gave it; the failure comes back
        // through filer.status() below.
        if (filer.readPoint3d(point) == Status::Ok) {
            value.rpoint[0] = point.x;
            value.rpoint[1] = point.y;
            value.rpoint[2] = point.z;
        }
        break;
    }
    case RbStorage::Short:
        return filer.readInt16(value.rint);
    case RbStorage::Long:
        return filer.readInt32(value.rlong);
    case RbStorage::Int64:
        return readInt64(filer, value.rint64);
    case RbStorage::Text: {
        std::string text;
        if (filer.readString(text) == Status::Ok)
            setRbString(rb, text);
        break;
    }
    case RbStorage::Id:
        return filer.readId(value.rlname);
    case RbStorage::Binary: {
        std::vector<std::uint8_t> bytes;
        if (filer.readBytes(bytes) != Status::Ok)
            break;
        // A chunk's length field is an int.
        if (bytes.size() > static_cast<std::size_t>(std::numeric_limits<int>::max()))
            filer.setError(Status::FilerError);
        else
            setRbBinary(rb, bytes.data(), static_cast<int>(bytes.size()));
        break;
    }
    }
    return filer.status();
}

} // namespace

void writeRbChain(DwgFiler& filer, const ResBuf* chain) {
    // The count comes first because the reader loops on it.
    filer.writeUInt32(static_cast<std::uint32_t>(rbChainLength(chain)));
    for (; chain; chain = chain->rbnext) {
        filer.writeInt16(chain->restype);
        writeValue(filer, chain);
    }
}

ResBuf* readRbChain(DwgFiler& filer) {
    std::uint32_t count = 0;
    if (filer.readUInt32(count) != Status::Ok)
        return nullptr;
    // The count is not trusted for any allocation: a damaged one ends at the first failed read.
    RbChainHead head;
    // The tail starts at the head node, so the first node read becomes head.rbnext.
    for (ResBuf* tail = &head; count > 0; --count) {
        std::int16_t restype = 0;
        if (filer.readInt16(restype) != Status::Ok)
            break;
        // The node is linked before its value is read, so that on a failed read it is freed with
        // the rest by the head's destructor.
        tail = tail->rbnext = newRb(restype);
        if (readValue(filer, tail) != Status::Ok)
            break;
    }
    // Any failure gives null, and the head's destructor then frees the partial chain.
    return filer.status() == Status::Ok ? head.take() : nullptr;
}

} // namespace cad
