// KQCRblk: every outline of the drawing with the selected symbol's shape and texts becomes a group
// with its texts; copies that differ are left alone, and nothing is drawn.

#include "VossikFixture.h"

#include "app/tools/OutlineGrouping.h"

#include "toolkit/CKQBlk.h"
#include "toolkit/CKQEnt.h"
#include "toolkit/KQGroup.h"

#include "testing/Input.h"

#include "cad/entities/Polyline.h"
#include "cad/entities/Text.h"

#include <cmath>
#include <numbers>
#include <string>
#include <vector>

namespace {

// A text of the symbol and its insertion point; the copies reuse these to place their own texts.
struct PlacedText {
    std::string text;
    geom::Point2d at; // in the symbol's own coordinates, its outline's first vertex at the origin
};

// The selected symbol: a 200 x 100 outline with two texts.
const std::vector<PlacedText> kTexts{{"A", {30, 40}}, {"BC", {120, 60}}};

class OutlineGrouping : public testsupport::VossikHost {
protected:
    void SetUp() override {
        VossikHost::SetUp();
        newDrawingWith({});
    }

    cad::Database& db() { return *cad::DocumentManager::instance().workingDatabase(); }

    // The outline and its texts, turned about the first vertex and placed there.
    struct Symbol {
        cad::ObjectId outline;
        cad::ObjectIdArray texts;
    };
    // place turns p by turn about the origin and adds origin; with turn pi/2 the corner (200,0)
    // lands at about (origin.x, origin.y + 200).
    Symbol symbol(geom::Point2d origin, const std::vector<PlacedText>& texts, double turn = 0,
                  double width = 200) {
        const auto place = [&](geom::Point2d p) {
            return geom::Point2d{origin.x + p.x * std::cos(turn) - p.y * std::sin(turn),
                                 origin.y + p.x * std::sin(turn) + p.y * std::cos(turn)};
        };
        auto* outline = new cad::Polyline;
        for (const geom::Point2d& corner :
             std::vector<geom::Point2d>{{0, 0}, {width, 0}, {width, 100}, {0, 100}})
            outline->addVertexAt(outline->numVerts(), place(corner));
        outline->setClosed(true);
        // The outline is added before its texts, which follow in the given order, the same order
        // the group members are expected in.
        Symbol made{testsupport::addEntity(db(), outline), {}};
        for (const PlacedText& text : texts) {
            const geom::Point2d at = place(text.at);
            made.texts.push_back(testsupport::addEntity(db(), new cad::Text({at.x, at.y, 0}, text.text)));
        }
        return made;
    }

    // The members of the outline's group; empty when it is in none.
    static cad::ObjectIdArray groupOf(cad::ObjectId outline) {
        const cad::ObjectId group = KQGroup::GetGroupId(outline);
        // A null group id means the outline is in no group, and an empty list is returned instead
        // of asking for members.
        return group.isNull() ? cad::ObjectIdArray{} : KQGroup::GetGroupAllEnt(group);
    }

    // Selects the symbol at the origin by a window.
    static void runOnTheSymbolAtTheOrigin() {
        // The window reaches only the symbol at the origin; every other symbol lies at x of 1000
        // or more, or at y 500, and the empty line ends the selection.
        testsupport::feed("W\n-10,-10\n210,110\n\n");
        KQCRblk();
    }
};

TEST_F(OutlineGrouping, CopiesOfTheSameShapeWithTheSameTextsInPlaceAreGrouped) {
    // The text "A" at (30,40) lies 50 from the first vertex; (41.4,55.2) lies 69 from it, 19
    // farther, and is still grouped, while (42,56) lies 70 from it, 20 farther, and is not.
    const struct {
        const char* name;
        std::vector<PlacedText> texts;
        double turn;
        double width;
        bool grouped;
    } cases[] = {
        {"an exact copy", kTexts, 0, 200, true},
        {"turned a quarter", kTexts, std::numbers::pi / 2, 200, true},
        {"a text 19 farther from the first vertex", {{"A", {41.4, 55.2}}, {"BC", {120, 60}}}, 0, 200, true},
        {"a text 20 farther from the first vertex", {{"A", {42, 56}}, {"BC", {120, 60}}}, 0, 200, false},
        {"a text differing in one character", {{"A", {30, 40}}, {"BD", {120, 60}}}, 0, 200, false},
        {"one text more", {{"A", {30, 40}}, {"BC", {120, 60}}, {"D", {150, 20}}}, 0, 200, false},
        {"the texts in each other's places", {{"BC", {30, 40}}, {"A", {120, 60}}}, 0, 200, false},
        {"no texts", {}, 0, 200, false},
        {"a wider outline", kTexts, 0, 210, false},
    };
    const Symbol source = symbol({0, 0}, kTexts);
    std::vector<Symbol> copies;
    double x = 1000;
    for (const auto& test : cases) {
        // One copy per case, in case order, 1000 apart, so copies[i] belongs to cases[i].
        copies.push_back(symbol({x, 0}, test.texts, test.turn, test.width));
        x += 1000;
    }

    runOnTheSymbolAtTheOrigin();

    cad::ObjectIdArray expected{source.outline};
    expected.insert(expected.end(), source.texts.begin(), source.texts.end());
    EXPECT_EQ(groupOf(source.outline), expected) << "the selected symbol is grouped too";
    for (std::size_t i = 0; i < copies.size(); ++i) {
        SCOPED_TRACE(cases[i].name);
        expected = {copies[i].outline};
        expected.insert(expected.end(), copies[i].texts.begin(), copies[i].texts.end());
        EXPECT_EQ(groupOf(copies[i].outline), cases[i].grouped ? expected : cad::ObjectIdArray{});
    }
    testsupport::expectResourcesBalanced();
}

TEST_F(OutlineGrouping, GroupingDrawsNothing) {
    for (double x : {0.0, 1000.0, 2000.0, 3000.0})
        symbol({x, 500}, kTexts);
    symbol({0, 0}, kTexts);
    // Taken after all symbols exist, so an equal count afterwards means the command added and
    // removed nothing.
    const std::size_t before = CKQBlk::GetAllEnt(db().modelSpaceId()).size();

    runOnTheSymbolAtTheOrigin();

    EXPECT_EQ(CKQBlk::GetAllEnt(db().modelSpaceId()).size(), before);
    // Each lightweight polyline here is an outline, so each must end up in a group.
    for (cad::ObjectId id : CKQBlk::GetAllEnt(db().modelSpaceId()))
        EXPECT_TRUE(!CKQEnt::isLWPOLYLINE(id) || !KQGroup::GetGroupId(id).isNull())
            << "every outline is grouped, no other polyline is there";
}

TEST_F(OutlineGrouping, ACancelledSelectionGroupsNothing) {
    const Symbol source = symbol({0, 0}, kTexts);
    // The selection itself is cancelled, so no symbol is ever picked.
    testsupport::feed("*cancel*\n");
    KQCRblk();
    EXPECT_EQ(groupOf(source.outline), cad::ObjectIdArray{});
    EXPECT_NE(shared::CommandLine::instance().transcript().find("\n请选择原始的图块对象"), std::string::npos);
    testsupport::expectResourcesBalanced();
}

} // namespace
