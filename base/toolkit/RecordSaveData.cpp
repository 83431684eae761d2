/*
 * Reads back the three item kinds whose stored form differs from their member: a block by its
 * name, a 16-bit integer through short, and scale factors through a point.
 */
#include "toolkit/RecordSaveData.h"

namespace trelmo {

void SaveDataReader::visit(BlockRecord value, const Item& item) {
    if (item.since > m_version)
        return;
    std::string name;
    m_data.get(name);
    // Cleared first so that a name no definition has leaves the member as no block.
    value.value = cad::ObjectId();
    CKQBlk::GetRecid(name, value.value);
}

void SaveDataReader::visit(std::int16_t& value, const Item& item) {
    if (item.since > m_version)
        return;
    short read = 0;
    m_data.get(read);
    value = read;
}

void SaveDataReader::visit(cad::Scale3d& value, const Item& item) {
    if (item.since > m_version)
        return;
    geom::Point3d read;
    m_data.get(read);
    value = {read.x, read.y, read.z};
}

} // namespace trelmo
