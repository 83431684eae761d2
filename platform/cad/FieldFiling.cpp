#include "cad/FieldFiling.h"

#include "cad/RbChainFiling.h"

namespace cad {

void FieldFilerOut::handle(short, std::uint64_t& value) {
    m_filer.writeUInt32(static_cast<std::uint32_t>(value >> 32));
    m_filer.writeUInt32(static_cast<std::uint32_t>(value));
}

void FieldFilerOut::ids(short, std::vector<ObjectId>& values, IdKind how, const RxClass*) {
    std::vector<ObjectId> kept;
    for (ObjectId id : values)
        if (id.isValid() && (m_filer.filerType() != FilerType::File || !id.isErased()))
            kept.push_back(id);
    m_filer.writeUInt32(static_cast<std::uint32_t>(kept.size()));
    for (ObjectId id : kept)
        m_filer.writeId(id, how);
}

void FieldFilerOut::bytes(short, std::vector<std::uint8_t>& value) {
    m_filer.writeBytes(value.data(), static_cast<std::uint32_t>(value.size()));
}

void FieldFilerOut::chain(ResBufPtr& value) {
    writeRbChain(m_filer, value.get());
}

void FieldFilerOut::group(std::size_t count, const std::function<void(std::size_t)>&,
                          const std::function<void(std::size_t)>& element) {
    m_filer.writeUInt32(static_cast<std::uint32_t>(count));
    for (std::size_t i = 0; i < count; ++i)
        element(i);
}

void FieldFilerIn::format(std::int16_t newest) {
    std::int16_t format = 0;
    if (readFormatNumber(m_filer, newest, format) == Status::MakeMePlaceholder)
        m_filer.setError(Status::MakeMePlaceholder);
}

void FieldFilerIn::handle(short, std::uint64_t& value) {
    std::uint32_t high = 0;
    std::uint32_t low = 0;
    m_filer.readUInt32(high);
    if (m_filer.readUInt32(low) == Status::Ok)
        value = (static_cast<std::uint64_t>(high) << 32) | low;
}

bool FieldFilerIn::readCount(std::size_t& count) {
    std::uint32_t value = 0;
    if (m_filer.readUInt32(value) != Status::Ok)
        return false;
    count = value;
    return true;
}

// Elements are added one at a time as they are read, so a damaged count cannot make the reader
// reserve more than the bytes that really follow.
void FieldFilerIn::group(std::size_t, const std::function<void(std::size_t)>& resize,
                         const std::function<void(std::size_t)>& element) {
    std::size_t count = 0;
    resize(0);
    if (!readCount(count))
        return;
    for (std::size_t i = 0; i < count && m_filer.status() == Status::Ok; ++i) {
        resize(i + 1);
        element(i);
    }
}

// Ids that name nothing (objects that were not written, or not copied) are left out. A plain copy
// does not copy the objects its original owns, so it owns none of them.
void FieldFilerIn::ids(short, std::vector<ObjectId>& values, IdKind how, const RxClass*) {
    std::size_t count = 0;
    values.clear();
    if (!readCount(count))
        return;
    const bool owning = how == IdKind::HardOwnership || how == IdKind::SoftOwnership;
    for (std::size_t i = 0; i < count; ++i) {
        ObjectId id;
        if (m_filer.readId(id) != Status::Ok)
            return;
        if (!id.isNull() && !(owning && m_filer.filerType() == FilerType::Copy))
            values.push_back(id);
    }
}

void FieldFilerIn::chain(ResBufPtr& value) {
    ResBuf* read = readRbChain(m_filer);
    if (m_filer.status() == Status::Ok)
        value.reset(read);
}

} // namespace cad
