#include "hostapp/selection/LinkedColumnSelection.h"

#include "cad/DbObject.h"
#include "cad/entities/MText.h"
#include "cad/entities/MTextLinkedColumns.h"

#include <unordered_map>
#include <unordered_set>

namespace cad {

ObjectIdArray withLinkedColumns(const ObjectIdArray& entities) {
    // A multi-line text naming no columns of its own may be a further column of another: the blocks
    // holding such texts are passed over once each for the first texts of their columns.
    std::unordered_map<ObjectId, ObjectId> firstTexts;
    std::unordered_set<ObjectId> blocksPassed;
    for (ObjectId id : entities) {
        const auto* text = rxCast<MText>(objectIn(id));
        if (text && linkedColumnTexts(*text).empty() && blocksPassed.insert(text->blockId()).second)
            firstTexts.merge(firstTextsOfColumns(text->blockId()));
    }
    std::unordered_set<ObjectId> taken;
    ObjectIdArray widened;
    auto take = [&](ObjectId id) {
        if (taken.insert(id).second)
            widened.push_back(id);
    };
    for (ObjectId id : entities) {
        const auto first = firstTexts.find(id);
        const ObjectId whole = first == firstTexts.end() ? id : first->second;
        take(whole);
        if (const auto* text = rxCast<MText>(objectIn(whole)))
            for (ObjectId column : linkedColumnTexts(*text))
                take(column);
        take(id);
    }
    return widened;
}

} // namespace cad
