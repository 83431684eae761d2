/*
 * Reads and writes the module's tags on entities as extended data through CXData and as one
 * extension-dictionary record, and copies block configurations out of the store.
 */
#include "app/core/EntityTags.h"

#include "config/DbBase.h"
#include "toolkit/CXData.h"
#include "toolkit/KQT.h"

#include "cad/Vocabulary.h"
#include "os/NumberText.h"

#include <algorithm>

bool GetBlockConfig(const std::string& blockName, EntDB& record) {
    const StoreRecordPtr<EntDB> found = DbBase::instance()->GetBLKdata(blockName);
    if (!found)
        return false;
    // Assigned by value, so the caller's record does not follow later changes to the store's.
    record = *found;
    return true;
}

bool SetBlockConfigTag(cad::ObjectId entity, EntDB record) {
    // The system tag is written in any case; only the record's write decides the result.
    CXData::SetXData(entity, kBlockSystemTag, record.BSYJC);
    const cad::ResBufPtr chain(cad::buildRbChain({{cad::dxf::kXdAsciiString, record.class2str()}}));
    return KQT::WriteXRecord(chain.get(), entity, kBlockConfigRecord);
}

void SetTypeTag(cad::ObjectId entity, const std::string& type) {
    CXData::SetXData(entity, kTypeTag, type);
}

std::string GetEntType(cad::ObjectId entity) {
    return CXData::GetXData(entity, kTypeTag);
}

void MarkCountFrame(cad::ObjectId entity) {
    CXData::SetXData(entity, kCountFrameTag, "1");
    CXData::SetXData(entity, kFrameShowTag, "1");
}

bool IsTKShow(cad::ObjectId entity) {
    return os::parseInt(CXData::GetXData(entity, kFrameShowTag)) == 1;
}

bool IsCountFrame(cad::ObjectId entity) {
    // The result of IsXData is compared with 1 rather than taken as a truth value.
    return CXData::IsXData(entity, kCountFrameTag) == 1;
}

bool IsProgramEntity(cad::ObjectId entity) {
    cad::StringArray names;
    // An entity whose application names cannot be read counts as not the program's.
    if (CXData::GetXDataAppName(entity, names) != cad::RTNORM)
        return false;
    // Names must match exactly; one match among any of the names is enough.
    return std::ranges::any_of(names, [](const std::string& name) {
        return name == kCountGridTag || name == kCountFrameTag || name == kTypeTag || name == kProgramTag;
    });
}
