// Every swapped line class takes back the list it wrote and refuses a damaged one whole.

#include "SwappedLines.h"

#include "toolkit/KQT.h"

#include <gtest/gtest.h>

namespace {

using testsupport::SwappedLineClass;

class SaveDataRefusalTest : public testsupport::SwappedLinesDrawing {
protected:
    // A fresh entity of the class takes the items at `at`: whether it accepted them, and its own
    // items before and after.
    struct Taken {
        // accepted is whether take succeeded. before and after are the entity's own items on
        // either side of the attempt.
        bool accepted;
        cad::StringArray before, after;
    };
    // Makes a fresh entity of the class and records its items. It then loads the given items into
    // KQTSaveData, asks the class to take them at the point, and records the items again.
    static Taken take(const SwappedLineClass& lineClass, const cad::StringArray& items,
                      const geom::Point3d& at) {
        std::unique_ptr<cad::Entity> entity(lineClass.fresh());
        Taken taken{false, lineClass.items(*entity), {}};
        KQTSaveData data;
        data.strarr2data(items);
        taken.accepted = lineClass.take(*entity, data, at);
        taken.after = lineClass.items(*entity);
        return taken;
    }
    // The reference list is the items of the class's sample entity.
    static cad::StringArray goodItems(const SwappedLineClass& lineClass) {
        std::unique_ptr<cad::Entity> sample(lineClass.sample());
        return lineClass.items(*sample);
    }
};

TEST_F(SaveDataRefusalTest, EveryClassTakesBackTheListItWrote) {
    for (const SwappedLineClass& lineClass : lineClasses()) {
        const cad::StringArray good = goodItems(lineClass);
        // Taken at its first point, nothing moves.
        const geom::Point3d first = KQT::str2pt(good[lineClass.firstPointItem]);
        const Taken taken = take(lineClass, good, first);
        EXPECT_TRUE(taken.accepted) << lineClass.name;
        EXPECT_EQ(taken.after, good) << lineClass.name;
    }
}

TEST_F(SaveDataRefusalTest, ADamagedListIsRefusedAndChangesNothing) {
    // For each class, this gives the item positions of its count fields and of one point, one real
    // and one integer to damage.
    struct Row {
        const pardel::Family* family;
        std::vector<std::size_t> counts;
        std::size_t point, real, integer;
    };
    // Positions in the samples' lists (see SwappedLinesDrawing).
    const Row rows[] = {
        {&FCQJLine::family, {0, 5, 26}, 2, 8, 4},
        {&FCPASLine::family, {0, 3, 5}, 4, 13, 8},
        {&FNCLeader::family, {0}, 4, 6, 3},
        {&KQGPLine::family, {4, 10}, 6, 2, 8},
    };
    for (const SwappedLineClass& lineClass : lineClasses()) {
        const cad::StringArray good = goodItems(lineClass);
        // The result is dereferenced without checking, so every class that lineClasses() returns
        // needs a row here.
        const Row& row = *std::find_if(std::begin(rows), std::end(rows),
                                       [&](const Row& r) { return r.family == lineClass.family; });
        std::vector<std::pair<std::string, cad::StringArray>> cases;
        // Copies the good list and replaces the item at one index. at() throws if the index is
        // past the end.
        const auto with = [&](const std::string& name, std::size_t index, const std::string& value) {
            cad::StringArray items = good;
            items.at(index) = value;
            cases.emplace_back(name + " at " + std::to_string(index), items);
        };
        // The empty list, the list missing its last item and the list with one extra "0" all have
        // the wrong length for the class.
        cases.emplace_back("empty", cad::StringArray{});
        cases.emplace_back("short", cad::StringArray(good.begin(), good.end() - 1));
        cad::StringArray longer = good;
        longer.push_back("0");
        cases.emplace_back("one item too many", longer);
        for (std::size_t index : row.counts)
            for (const char* count : {"-1", "1000000000", "x", "", "2x"})
                with(std::string("count ") + count, index, count);
        // The "#P#" form gives only two coordinates here, where a point needs three.
        with("a point of two coordinates", row.point, "1.000000#P#2.000000#P#");
        with("a point not a number", row.point, "x#P#y#P#z#P#");
        with("a real not a number", row.real, "wide");
        with("an integer not a number", row.integer, "yes");
        for (const auto& [name, items] : cases) {
            // After a refusal, the entity's items must equal those it had before, so no part of a
            // bad list is kept.
            const Taken taken = take(lineClass, items, {0, 0, 0});
            EXPECT_FALSE(taken.accepted) << lineClass.name << ": " << name;
            EXPECT_EQ(taken.after, taken.before) << lineClass.name << ": " << name;
        }
    }
}

} // namespace
