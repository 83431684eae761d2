// KQT's handles and selection-set conversion.

#include "toolkit/KQT.h"

#include "cad/Entity.h"
#include "cad/ObjectPtr.h"
#include "hostapp/session/DocumentManager.h"

cad::ObjectId KQT::HandleToObjectId(const std::string& handle) {
    const cad::Database* db = cad::DocumentManager::instance().workingDatabase();
    // A handle text that parses to a null handle, or the lack of a working database, gives a null
    // id.
    const cad::Handle value = cad::Handle::fromText(handle);
    if (!db || value.isNull())
        return {};
    const cad::ObjectId id = db->handleToId(value);
    // Entities only, erased ones included, as the host's look-up by handle finds them.
    return cad::ObjectPtr<cad::Entity>(id, cad::OpenMode::ForRead, true) ? id : cad::ObjectId();
}

std::string KQT::GetObjectHandle(cad::ObjectId id) {
    cad::ObjectPtr<cad::Entity> entity(id, cad::OpenMode::ForRead);
    return entity ? entity->handle().text() : std::string();
}

bool KQT::SS2Array(cad::SelectionSetName set, cad::ObjectIdArray& ids) {
    const cad::SelectionSets& sets = cad::SelectionSets::instance();
    std::int32_t length = 0;
    // A set whose length cannot be read gives false with ids untouched; otherwise ids is appended
    // to, not emptied.
    if (sets.length(set, length) != cad::RTNORM)
        return false;
    for (std::int32_t i = 0; i < length; ++i) {
        cad::ObjectId id;
        // A member that cannot be read is skipped, so ids may gain fewer than length entries while
        // the result is still true.
        if (sets.member(set, i, id) == cad::RTNORM)
            ids.push_back(id);
    }
    return true;
}
