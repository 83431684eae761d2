// The further columns an older file's multi-column text names: a link to anything that is no
// multi-line text of the text's own block, other than the text, is not followed, whether it came
// from a file or from a drawing of ours.

#include "testing/Drawing.h"

#include "cad/BlockTable.h"
#include "cad/ObjectPtr.h"
#include "cad/entities/Line.h"
#include "cad/entities/MText.h"
#include "cad/entities/MTextLinkedColumns.h"

#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>

namespace {

using namespace cad;
using namespace testsupport;

MText* textAt(double x) {
    auto* text = new MText;
    text->setLocation({x, 0, 0});
    text->setContents("column");
    return text;
}

struct TargetCase {
    const char* name;
    // What the second link names, made in the drawing given the first text.
    std::function<ObjectId(Database&, ObjectId)> target;
};

void PrintTo(const TargetCase& c, std::ostream* out) {
    *out << c.name;
}

const TargetCase kNoColumns[] = {
    {"ALine",
     [](Database& db, ObjectId) {
         return addEntity(db, new Line({0, 0, 0}, {1, 1, 0}));
     }},
    {"ATextOfAnotherBlock",
     [](Database& db, ObjectId) {
         return ObjectPtr<BlockTableRecord>(addBlock(db, "B", {textAt(9)}), OpenMode::ForRead)
             ->entityIds()
             .front();
     }},
    {"TheTextItself", [](Database&, ObjectId text) { return text; }},
    {"AnErasedText",
     [](Database& db, ObjectId) {
         const ObjectId erased = addEntity(db, textAt(30));
         ObjectPtr<MText>(erased, OpenMode::ForWrite)->erase();
         return erased;
     }},
};

class LinkNamingNoColumn : public ::testing::TestWithParam<TargetCase> {};

TEST_P(LinkNamingNoColumn, IsNotFollowed) {
    Database db;
    const ObjectId first = addEntity(db, textAt(0));
    const ObjectId second = addEntity(db, textAt(12));
    const ObjectId target = GetParam().target(db, first);
    const ObjectId third = addEntity(db, textAt(24));
    linkAsColumns(first, {second, target, third});
    ObjectPtr<MText> text(first, OpenMode::ForRead);
    EXPECT_EQ(linkedColumnTexts(*text), (ObjectIdArray{second, third}));
    EXPECT_FALSE(notAColumnOf(*text, target).empty());
    EXPECT_EQ(columnLinks(*text).size(), 3u);
}

INSTANTIATE_TEST_SUITE_P(EachKind, LinkNamingNoColumn, ::testing::ValuesIn(kNoColumns),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
