// CXData's search of the drawing by tags.

#include "toolkit/CXData.h"

#include "cad/BlockTable.h"
#include "cad/Entity.h"
#include "cad/ObjectPtr.h"
#include "toolkit/XDataGroup.h"

#include <algorithm>

using cad::ObjectIdArray;
using cad::StringArray;

namespace {

// Every entity of the database's model space in the block's order; none without a database.
ObjectIdArray modelSpaceEntities(cad::Database* db) {
    // Without a database there is nothing to search, so every overload that takes a database gives
    // an empty result here rather than failing.
    if (!db)
        return {};
    // Model space is opened for read only; when it cannot be opened the search also runs on an
    // empty array.
    cad::ObjectPtr<cad::BlockTableRecord> modelSpace(db->modelSpaceId(), cad::OpenMode::ForRead);
    return modelSpace ? modelSpace->entityIds() : ObjectIdArray();
}

// Each non-empty name in apps is paired with values at the same index, which the caller's size
// check keeps in range. A name that is empty skips its value entirely. Example: apps {"A",""},
// values {"x","y"} tests only A and passes when A's text is "x".
bool hasWantedTags(const cad::Entity& entity, const StringArray& apps, const StringArray& values) {
    for (std::size_t k = 0; k < apps.size(); ++k) {
        if (apps[k].empty())
            continue;
        // A missing text and an empty text both become "", so either one rejects the entity.
        const std::string value = trelmo::xdata::firstText(entity, apps[k]).value_or("");
        if (value.empty() || (!values[k].empty() && value != values[k]))
            return false;
    }
    return true;
}

} // namespace

ObjectIdArray CXData::GetEntIds(ObjectIdArray candidates, const StringArray& apps, const StringArray& values,
                                const StringArray& classNames) {
    // Unequal lengths give no result at all, which also keeps values[k] in range for every k.
    if (apps.size() != values.size())
        return {};
    // A name that is not a registered class stays null and matches nothing.
    std::vector<const cad::RxClass*> classes;
    // The class names are looked up once, before the loop, rather than once per entity.
    for (const std::string& name : classNames)
        classes.push_back(cad::ClassRegistry::instance().find(name));

    ObjectIdArray found;
    for (cad::ObjectId id : candidates) {
        // Ids that do not open as entities are skipped.
        cad::ObjectPtr<cad::Entity> entity(id, cad::OpenMode::ForRead);
        if (!entity || !hasWantedTags(*entity, apps, values))
            continue;
        // Names that all fail to resolve still leave classes non-empty, only with nulls in it, so
        // nothing matches. Naming no class at all matches everything.
        const bool classMatches =
            classes.empty() || std::ranges::any_of(classes, [&entity](const cad::RxClass* cls) {
                return cls && entity->isKindOf(cls);
            });
        if (classMatches)
            found.push_back(id);
    }
    return found;
}

ObjectIdArray CXData::GetEntIds(const StringArray& apps, const StringArray& values,
                                const StringArray& classNames, cad::Database* db) {
    return GetEntIds(modelSpaceEntities(db), apps, values, classNames);
}

ObjectIdArray CXData::GetEntIds(const StringArray& apps, const StringArray& values,
                                const std::string& className, cad::Database* db) {
    // Even an empty className becomes a one-element list, so this form never reaches the any-class
    // case.
    return GetEntIds(apps, values, StringArray{className}, db);
}

ObjectIdArray CXData::GetEntIds(const std::string& app, const std::string& value,
                                const std::string& className, cad::Database* db) {
    return GetEntIds(StringArray{app}, StringArray{value}, StringArray{className}, db);
}

ObjectIdArray CXData::GetEntIds(ObjectIdArray candidates, const std::string& app, const std::string& value,
                                const std::string& className) {
    return GetEntIds(std::move(candidates), StringArray{app}, StringArray{value}, StringArray{className});
}
