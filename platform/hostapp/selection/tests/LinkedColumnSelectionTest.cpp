// An older file's multi-column text is selected whole by every selection a module or a command
// makes, whichever of its columns the selection meets: the first text, then its further columns.

#include "testing/Drawing.h"

#include "cad/ObjectPtr.h"
#include "cad/entities/MText.h"
#include "hostapp/selection/SelectionSets.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>

namespace {

using namespace cad;

struct SelectingCase {
    const char* name;
    const char* mode;
    Point3dArray points;
};

void PrintTo(const SelectingCase& c, std::ostream* out) {
    *out << c.name;
}

// Each meets the second column alone: the first text stands at x 0, its columns at 20 and 40, each
// a line of text hanging from y 0; a plain multi-line text stands at 60.
const SelectingCase kMeetingTheSecondColumn[] = {
    {"Window", "W", {{18, -6, 0}, {36, 2, 0}}},
    {"Crossing", "C", {{21, -1, 0}, {22, -0.5, 0}}},
    {"CrossingPolygon", "CP", {{21, -1, 0}, {22, -1, 0}, {22, -0.5, 0}}},
    {"Fence", "F", {{21, -5, 0}, {21, 5, 0}}},
};

class LinkedColumnSelectionTest : public testsupport::WorkingDrawing,
                                  public ::testing::WithParamInterface<SelectingCase> {
protected:
    ObjectId textAt(double x, const char* contents) {
        auto* text = new MText;
        text->setLocation({x, 0, 0});
        text->setContents(contents);
        return add(text);
    }
    void SetUp() override {
        first = textAt(0, "first");
        second = textAt(20, "second");
        third = textAt(40, "third");
        plain = textAt(60, "plain");
        testsupport::linkAsColumns(first, {second, third});
    }
    // The members of a set the selection opens, freed again.
    static ObjectIdArray members(SelectionSetName set) {
        SelectionSets& sets = SelectionSets::instance();
        std::int32_t length = 0;
        sets.length(set, length);
        ObjectIdArray ids(static_cast<std::size_t>(length));
        for (std::int32_t i = 0; i < length; ++i)
            sets.member(set, i, ids[static_cast<std::size_t>(i)]);
        sets.free(set);
        return ids;
    }

    ObjectId first, second, third, plain;
};

TEST_P(LinkedColumnSelectionTest, MeetingALaterColumnTakesTheWholeText) {
    SelectionSetName set = 0;
    ASSERT_EQ(SelectionSets::instance().select(GetParam().mode, GetParam().points, nullptr, set), RTNORM);
    EXPECT_EQ(members(set), (ObjectIdArray{first, second, third}));
}

INSTANTIATE_TEST_SUITE_P(EachMode, LinkedColumnSelectionTest, ::testing::ValuesIn(kMeetingTheSecondColumn),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(LinkedColumnSelectionTest, APickFirstColumnTakesTheWholeTextAndAPlainTextStaysAlone) {
    SelectionSets& sets = SelectionSets::instance();
    sets.setPickFirst({plain, third});
    EXPECT_EQ(sets.pickFirst(), (ObjectIdArray{plain, first, second, third}));
    SelectionSetName set = 0;
    ASSERT_EQ(sets.select("I", nullptr, set), RTNORM);
    EXPECT_EQ(members(set), (ObjectIdArray{plain, first, second, third}));
    ASSERT_EQ(sets.select("X", nullptr, set), RTNORM);
    EXPECT_EQ(members(set), (ObjectIdArray{first, second, third, plain})) << "each entity once";
    sets.setPickFirst({});
}

} // namespace
