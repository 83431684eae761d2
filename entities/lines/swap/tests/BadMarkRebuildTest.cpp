// The rebuild of a drawing whose marked references of every line class include damaged marks.

#include "SwappedLines.h"

#include "entities/lines/swap/DocReactor.h"

#include "cad/BlockTable.h"
#include "cad/ObjectPtr.h"
#include "cad/entities/BlockReference.h"
#include "toolkit/CXData.h"

#include <gtest/gtest.h>

namespace {

using cad::ObjectPtr;
using cad::OpenMode;
using testsupport::SwappedLineClass;

// The fixture gives the drawing, add and the list of swapped line classes, each with a sample and
// its mark items.
class BadMarkRebuildTest : public testsupport::SwappedLinesDrawing {
protected:
    // The sample of the class in model space, swapped for its marked reference.
    cad::ObjectId markedReference(const SwappedLineClass& lineClass) {
        // The sample is put in model space and swapped at once, so each call leaves one more
        // marked reference there.
        const cad::ObjectId reference = lineClass.family->swap.swapOut(add(lineClass.sample()));
        EXPECT_FALSE(reference.isNull()) << lineClass.name;
        return reference;
    }
    std::vector<cad::ObjectId> modelSpace() {
        ObjectPtr<cad::BlockTable> table(db.blockTableId(), OpenMode::ForRead);
        cad::ObjectId model;
        table->getAt(cad::kModelSpace, model);
        return ObjectPtr<cad::BlockTableRecord>(model, OpenMode::ForRead)->entityIds();
    }
    static bool erased(cad::ObjectId id) {
        // The third argument opens erased objects too; an id that does not open at all counts as
        // not erased.
        ObjectPtr<cad::DbObject> object(id, OpenMode::ForRead, true);
        return object && object->isErased();
    }
};

TEST_F(BadMarkRebuildTest, DamagedMarksStayReferencesAndTheOthersAreRebuilt) {
    struct Bad {
        const char* mark;
        cad::ObjectId reference, block;
        cad::StringArray items;
    };
    std::vector<Bad> bad;
    std::vector<std::pair<const SwappedLineClass*, cad::StringArray>> good;
    const std::vector<SwappedLineClass> lineClasses = this->lineClasses();
    for (const SwappedLineClass& lineClass : lineClasses) {
        const char* mark = lineClass.family->swap.mark;
        std::unique_ptr<cad::Entity> sample(lineClass.sample());
        const cad::StringArray items = lineClass.items(*sample);
        good.emplace_back(&lineClass, items);
        // This one undamaged reference per class is what the rebuild must turn back into the
        // class.
        markedReference(lineClass);
        // The class's first count: item 0, the connection line's vertex count item 4.
        const std::size_t count = lineClass.family == &KQGPLine::family ? 4 : 0;
        const auto damaged = [&](std::size_t index, const std::string& value) {
            cad::StringArray changed = items;
            changed.at(index) = value;
            return changed;
        };
        // There are four damaged marks per class: the last two items dropped, the count negative,
        // the count far too large, and the count not a number.
        for (const cad::StringArray& damage :
             {cad::StringArray(items.begin(), items.end() - 2), damaged(count, "-3"),
              damaged(count, "1000000000"), damaged(count, "many")}) {
            // Each damaged case swaps a fresh sample and then overwrites the mark with the damaged
            // items, keeping the block so it can be checked afterwards.
            Bad made{mark, markedReference(lineClass), {}, damage};
            made.block =
                ObjectPtr<cad::BlockReference>(made.reference, OpenMode::ForRead)->blockTableRecord();
            ASSERT_EQ(CXData::SetXData(made.reference, mark, damage), cad::Status::Ok);
            bad.push_back(made);
        }
    }

    // The rebuild runs over the whole drawing, damaged and undamaged references alike.
    pardel::DocReactor::RebuildMarkedEntities();

    // Every damaged reference must stay, still using its own block and still carrying exactly the
    // damaged items.
    for (const Bad& b : bad) {
        ASSERT_FALSE(erased(b.reference));
        EXPECT_FALSE(erased(b.block));
        EXPECT_EQ(ObjectPtr<cad::BlockReference>(b.reference, OpenMode::ForRead)->blockTableRecord(),
                  b.block);
        cad::StringArray mark;
        EXPECT_GT(CXData::GetXData(b.reference, b.mark, mark), 0) << b.mark;
        EXPECT_EQ(mark, b.items) << b.mark;
    }
    // The model space holds the damaged references and one rebuilt entity of each class, with the
    // items its sample wrote.
    std::vector<cad::ObjectId> rebuilt;
    for (cad::ObjectId id : modelSpace()) {
        const auto isBad = [&](const Bad& b) { return b.reference == id; };
        if (std::find_if(bad.begin(), bad.end(), isBad) == bad.end())
            rebuilt.push_back(id);
    }
    ASSERT_EQ(rebuilt.size(), good.size());
    for (std::size_t i = 0; i < good.size(); ++i) {
        const auto& [lineClass, items] = good[i];
        ObjectPtr<cad::Entity> entity(rebuilt[i], OpenMode::ForRead);
        EXPECT_EQ(lineClass->items(*entity), items) << lineClass->name;
    }
}

} // namespace
