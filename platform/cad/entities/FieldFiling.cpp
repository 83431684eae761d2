#include "cad/entities/FieldFiling.h"

namespace cad {

void FieldFilerOut::group(std::size_t count, const std::function<void(std::size_t)>&,
                          const std::function<void(std::size_t)>& element) {
    m_filer.writeUInt32(static_cast<std::uint32_t>(count));
    for (std::size_t i = 0; i < count; ++i)
        element(i);
}

void FieldFilerOut::ownedIds(std::vector<ObjectId>& ids) {
    m_filer.writeUInt32(static_cast<std::uint32_t>(ids.size()));
    for (ObjectId id : ids)
        m_filer.writeId(id, IdKind::HardOwnership);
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

// Owned objects that no longer exist were filed as null ids and are left out. A plain copy does
// not copy the objects its original owns, so it owns none of them.
void FieldFilerIn::ownedIds(std::vector<ObjectId>& ids) {
    std::size_t count = 0;
    ids.clear();
    if (!readCount(count))
        return;
    for (std::size_t i = 0; i < count; ++i) {
        ObjectId id;
        if (m_filer.readId(id) != Status::Ok)
            return;
        if (!id.isNull() && m_filer.filerType() != FilerType::Copy)
            ids.push_back(id);
    }
}

} // namespace cad
