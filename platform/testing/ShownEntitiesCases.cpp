#include "testing/ShownEntitiesCases.h"

#include "testing/Drawing.h"

#include "cad/entities/BlockReference.h"
#include "cad/entities/Line.h"
#include "cad/entities/ShownEntities.h"

namespace testsupport {

using namespace cad;

ObjectId addBlockOf(Database& db, const std::string& name, int lines,
                    const std::vector<std::pair<ObjectId, int>>& references) {
    std::vector<Entity*> entities;
    for (int i = 0; i < lines; ++i)
        entities.push_back(new Line({0, 0, 0}, {1, 0, 0}));
    for (const auto& [block, count] : references)
        for (int i = 0; i < count; ++i)
            entities.push_back(new BlockReference({0, 0, 0}, block));
    return addBlock(db, name, entities);
}

namespace {

// A reference to the block in the columns and rows given, in `into` (the model space unless given).
ObjectId addArray(Database& db, ObjectId block, std::int16_t columns, std::int16_t rows, ObjectId into = {}) {
    auto* reference = new BlockReference({0, 0, 0}, block);
    EXPECT_EQ(reference->setArray({columns, rows, 10, 10}), Status::Ok);
    return addEntity(db, reference, into);
}

// A plain reference to a block showing 4,999,999 entities (49 references to one of 99,999, 99 to
// one of 999 and 999 lines), with one line more in `extra`.
ObjectId addSiteReference(Database& db, int extra) {
    const ObjectId symbol = addBlockOf(db, "SYMBOL", 999);
    const ObjectId floor = addBlockOf(db, "FLOOR", 999, {{symbol, 99}});
    return addArray(db, addBlockOf(db, "SITE", 999 + extra, {{floor, 49}, {symbol, 99}}), 1, 1);
}

// An array of 100 by 50 cells of a block of `lines` lines, in `into` (the model space unless given).
ObjectId addGrid(Database& db, int lines, ObjectId into = {}) {
    return addArray(db, addBlockOf(db, "SYMBOL", lines), 100, 50, into);
}

} // namespace

const std::vector<ShownBoundCase>& shownBoundCases() {
    static const std::vector<ShownBoundCase> cases = {
        {"PlainReferencesShowingTheMost", [](Database& db) { return addSiteReference(db, 0); },
         ShownEntities::kMost, false},
        {"PlainReferencesShowingOneMore", [](Database& db) { return addSiteReference(db, 1); },
         ShownEntities::kMost + 1, true},
        {"AnArrayShowingTheMost", [](Database& db) { return addGrid(db, 999); }, ShownEntities::kMost, false},
        {"AnArrayShowingALineMoreInEachCell", [](Database& db) { return addGrid(db, 1000); },
         ShownEntities::kMost + 1, true},
        // A line beside the reference: what holds both shows one more than the most together, while
        // the reference alone shows no more than the most.
        {"PlainReferencesShowingTheMostBesideALine",
         [](Database& db) {
             addEntity(db, new Line({0, 0, 0}, {1, 0, 0}));
             return addSiteReference(db, 0);
         },
         ShownEntities::kMost, false},
        {"AnArrayShowingTheMostBesideALineInItsBlock",
         [](Database& db) { return addGrid(db, 999, addBlockOf(db, "ROOM", 1)); }, ShownEntities::kMost,
         false},
    };
    return cases;
}

} // namespace testsupport
