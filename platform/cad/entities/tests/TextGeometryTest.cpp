// Where texts stand: the position an alignment point gives a single-line text, and the fragments of
// a multi-line text.

#include "cad/entities/MText.h"
#include "cad/entities/MTextFragments.h"
#include "cad/entities/Text.h"
#include "geom/Angles.h"
#include "testing/GeomMatchers.h"

#include <gtest/gtest.h>

#include <ostream>

namespace {

using namespace cad;

using geom::kPi;
using geom::Point3d;
using testsupport::IsNear;

struct AlignmentCase {
    const char* name;
    TextHorzMode horizontal;
    TextVertMode vertical;
    double rotation;
    double widthFactor;
    Point3d position;
};

void PrintTo(const AlignmentCase& c, std::ostream* out) {
    *out << c.name;
}

// "ABCD" 2 high is 8 wide at width factor 1; the alignment point is (10,10) and the position was
// (1,1) before the adjustment.
const AlignmentCase kAlignments[] = {
    {"left on the base line keeps its position", TextHorzMode::Left, TextVertMode::Base, 0, 1, {1, 1, 0}},
    {"centre", TextHorzMode::Center, TextVertMode::Base, 0, 1, {6, 10, 0}},
    {"right", TextHorzMode::Right, TextVertMode::Base, 0, 1, {2, 10, 0}},
    {"middle", TextHorzMode::Middle, TextVertMode::Base, 0, 1, {6, 9, 0}},
    {"middle left", TextHorzMode::Left, TextVertMode::Middle, 0, 1, {10, 9, 0}},
    {"top left", TextHorzMode::Left, TextVertMode::Top, 0, 1, {10, 8, 0}},
    {"bottom centre", TextHorzMode::Center, TextVertMode::Bottom, 0, 1, {6, 10, 0}},
    {"aligned keeps its start", TextHorzMode::Aligned, TextVertMode::Base, 0, 1, {1, 1, 0}},
    {"fit keeps its start", TextHorzMode::Fit, TextVertMode::Base, 0, 1, {1, 1, 0}},
    {"centre turned upright", TextHorzMode::Center, TextVertMode::Base, kPi / 2, 1, {10, 6, 0}},
    {"right at half width", TextHorzMode::Right, TextVertMode::Base, 0, 0.5, {6, 10, 0}},
    {"middle centre turned", TextHorzMode::Center, TextVertMode::Middle, kPi, 1, {14, 11, 0}},
};

class TextAlignment : public ::testing::TestWithParam<AlignmentCase> {};

TEST_P(TextAlignment, ThePositionStartsTheBaseLineWhereTheAlignmentPointPutsTheText) {
    const AlignmentCase& c = GetParam();
    Text text({1, 1, 0}, "ABCD", 2, c.rotation);
    text.setAlignmentPoint({10, 10, 0});
    text.setHorizontalMode(c.horizontal);
    text.setVerticalMode(c.vertical);
    text.setWidthFactor(c.widthFactor);
    geom::Extents3d before;
    text.getGeomExtents(before);
    ASSERT_EQ(text.adjustAlignment(), Status::Ok);
    EXPECT_THAT(text.position(), IsNear(c.position, {1e-9, 1e-9}));
    // The text itself does not move.
    geom::Extents3d after;
    text.getGeomExtents(after);
    EXPECT_THAT(after.minPoint, IsNear(before.minPoint, {1e-9, 1e-9}));
    EXPECT_THAT(after.maxPoint, IsNear(before.maxPoint, {1e-9, 1e-9}));
}

INSTANTIATE_TEST_SUITE_P(Cases, TextAlignment, ::testing::ValuesIn(kAlignments));

struct FragmentCase {
    const char* contents;
    std::vector<std::string> texts;
};

void PrintTo(const FragmentCase& c, std::ostream* out) {
    *out << c.contents;
}

const FragmentCase kFragments[] = {
    {"{\\fSimSun|b0|i0|c134;\\H2.5;房间1}", {"房间1"}},
    {"A\\PB", {"A", "B"}},
    {"A\nB", {"A", "B"}},
    {"\\S1/2;mm", {"1/2", "mm"}},
    {"a\\\\b\\{c\\}", {"a\\b{c}"}},
    {"x\\~y", {"x y"}},
    {"\\U+623F间", {"房间"}},
    {"\\U+62", {"\\U+62"}},
    {"\\LUnder\\l end", {"Under", " end"}},
    {"\\pxi-3,l3;Text", {"Text"}},
    {"\\fArial", {}},
    {"\\Zz", {"\\Zz"}},
    {"", {}},
};

class MTextFragments : public ::testing::TestWithParam<FragmentCase> {};

TEST_P(MTextFragments, CodesAreReadAndTheRunsBetweenThemAreTheFragments) {
    MText mtext;
    mtext.setContents(GetParam().contents);
    std::vector<std::string> texts;
    for (const MTextFragment& fragment : explodeFragments(mtext))
        texts.push_back(fragment.text);
    EXPECT_EQ(texts, GetParam().texts);
}

INSTANTIATE_TEST_SUITE_P(Cases, MTextFragments, ::testing::ValuesIn(kFragments));

TEST(MTextFragmentPlaces, FragmentsFollowEachOtherAlongTheirLineAtTheirOwnHeights) {
    MText mtext;
    mtext.setContents("AB{\\H2;CD}E\\H0.5x;F\\PGH");
    mtext.setTextHeight(1);
    mtext.setLocation({0, 0, 0});
    mtext.setAttachment(MTextAttachment::BottomRight);
    mtext.setRotation(kPi / 2);
    const std::vector<MTextFragment> fragments = explodeFragments(mtext);
    ASSERT_EQ(fragments.size(), 5u);
    // A height code outside a group holds to the end, the next paragraph included.
    const double heights[] = {1, 2, 1, 0.5, 0.5};
    for (std::size_t i = 0; i < fragments.size(); ++i)
        EXPECT_EQ(fragments[i].height, heights[i]) << i;
    // The first line is 2 + 4 + 1 + 0.5 wide, the second 1. Turned a quarter, the lines run up the
    // screen and end at the location's height; the text's "up" is the world's -X, so the first line
    // stands 5/3 to the left of the second, whose base line passes through the location.
    const double pitch = 5.0 / 3;
    const Point3d expected[] = {
        {-pitch, -7.5, 0}, {-pitch, -5.5, 0}, {-pitch, -1.5, 0}, {-pitch, -0.5, 0}, {0, -1, 0}};
    for (std::size_t i = 0; i < fragments.size(); ++i)
        EXPECT_THAT(fragments[i].location, IsNear(expected[i], {1e-9, 1e-9})) << i;
    EXPECT_THAT(fragments[0].direction, IsNear(geom::Vector3d::kYAxis, {1e-9, 1e-9}));
}

} // namespace
