// CKQBlkAtt: reading and writing attributes by tag, listing attribute definitions, hiding and
// turning attributes.

#include "BlockDrawing.h"

#include "cad/ObjectPtr.h"
#include "cad/entities/Line.h"
#include "geom/Angles.h"
#include "toolkit/CKQBlkAtt.h"

#include <map>

namespace {

using namespace cad;

// Tag A appears twice on purpose. The tests depend on the order a1, b, a2 to tell the first match
// of a tag from the last.
class CKQBlkAttTest : public testsupport::BlockDrawing {
protected:
    // A reference whose attributes are A "first", B "" and A "second", in that order.
    void SetUp() override {
        BlockDrawing::SetUp();
        block = addBlock("EQ", {});
        ref = addReference(block, {0, 0, 0});
        a1 = addAttribute(ref, "A", "first");
        b = addAttribute(ref, "B", "");
        a2 = addAttribute(ref, "A", "second");
    }

    static std::string textOf(ObjectId att) {
        ObjectPtr<AttributeReference> open(att, OpenMode::ForRead);
        return open->textString();
    }

    ObjectId block, ref, a1, b, a2;
};

// GetAllAttribuse leaves out b, whose text is empty. GetAllTag appends to whatever the array
// already holds, so "kept" stays in front.
TEST_F(CKQBlkAttTest, ReadsTheAttributesInTheReferencesOrder) {
    EXPECT_EQ(CKQBlkAtt::GetAllAttrib(ref), (ObjectIdArray{a1, b, a2}));
    EXPECT_EQ(CKQBlkAtt::GetAllAttribuse(ref), (ObjectIdArray{a1, a2}));
    StringArray tags{"kept"};
    EXPECT_EQ(CKQBlkAtt::GetAllTag(ref, tags), 1);
    EXPECT_EQ(tags, (StringArray{"kept", "A", "B", "A"}));
    EXPECT_EQ(CKQBlkAtt::GetTagname(b), "B");

    StringArray texts;
    // The tags are cleared so that GetAttText fills both parallel arrays from empty. Only the
    // texts are checked.
    tags.clear();
    EXPECT_EQ(CKQBlkAtt::GetAttText(ref, tags, texts), 1);
    EXPECT_EQ(texts, (StringArray{"first", "", "second"}));
    std::vector<CBlkAttData> records;
    EXPECT_EQ(CKQBlkAtt::GetAttText(ref, records), 1);
    ASSERT_EQ(records.size(), 3u);
    EXPECT_EQ(records[2].tag, "A");
    EXPECT_EQ(records[2].text, "second");
    EXPECT_EQ(records[2].id, a2);
    // Records read from a reference carry no prompt.
    EXPECT_TRUE(records[2].prompt.empty());
}

// The map form lets the later A overwrite the earlier, giving "second", while the single-tag form
// stops at the first match, "first". Tags are compared case-sensitively, and a lookup that fails
// returns 0 and leaves the output string untouched.
TEST_F(CKQBlkAttTest, TheMapKeepsTheLaterOfTwoAttributesOfATagAndTheSingleFormTheEarlier) {
    std::map<std::string, std::string> map;
    EXPECT_EQ(CKQBlkAtt::GetAttText(ref, map), 1);
    EXPECT_EQ(map, (std::map<std::string, std::string>{{"A", "second"}, {"B", ""}}));
    std::string text = "unchanged";
    EXPECT_EQ(CKQBlkAtt::GetAttText(ref, "A", text), 1);
    EXPECT_EQ(text, "first");
    text = "unchanged";
    EXPECT_EQ(CKQBlkAtt::GetAttText(ref, "a", text), 0);
    EXPECT_EQ(text, "unchanged");
}

// A null id, a line and an attribute itself all behave like a reference with no attributes. The
// map read still returns 1 with an empty map, single-tag reads and writes return 0, and the array
// write returns 1.
TEST_F(CKQBlkAttTest, AnIdThatIsNoReferenceReadsAsOneWithoutAttributes) {
    const ObjectId line = addLine();
    for (ObjectId notARef : {ObjectId(), line, a1}) {
        EXPECT_TRUE(CKQBlkAtt::GetAllAttrib(notARef).empty());
        std::map<std::string, std::string> map;
        EXPECT_EQ(CKQBlkAtt::GetAttText(notARef, map), 1);
        EXPECT_TRUE(map.empty());
        std::string text;
        EXPECT_EQ(CKQBlkAtt::GetAttText(notARef, "A", text), 0);
        EXPECT_EQ(CKQBlkAtt::SetAttText(notARef, "A", "x"), 0);
        StringArray tags{"A"};
        EXPECT_EQ(CKQBlkAtt::SetAttText(notARef, tags, tags), 1);
    }
    EXPECT_EQ(CKQBlkAtt::GetTagname(line), "");
}

// Tags beyond the end of the texts array are written as empty strings, which clears both A
// attributes.
TEST_F(CKQBlkAttTest, ParallelArraysWithTooFewTextsEmptyTheRemainingTags) {
    StringArray tags{"B", "A"};
    StringArray texts{"new b"};
    EXPECT_EQ(CKQBlkAtt::SetAttText(ref, tags, texts), 1);
    EXPECT_EQ(textOf(b), "new b");
    EXPECT_EQ(textOf(a1), "");
    EXPECT_EQ(textOf(a2), "");
}

// Every attribute of a repeated tag gets the text of the tag's last entry, both in the
// parallel-array form and in the record form. The return value of the array form is not checked
// here.
TEST_F(CKQBlkAttTest, ATagGivenTwiceTakesItsLaterText) {
    StringArray tags{"A", "B", "A"};
    StringArray texts{"one", "two", "three"};
    CKQBlkAtt::SetAttText(ref, tags, texts);
    EXPECT_EQ(textOf(a1), "three");
    EXPECT_EQ(textOf(a2), "three");
    std::vector<CBlkAttData> records{{"B", "rec 1", {}, {}, {}}, {"B", "rec 2", {}, {}, {}}};
    EXPECT_EQ(CKQBlkAtt::SetAttText(ref, records), 1);
    EXPECT_EQ(textOf(b), "rec 2");
}

TEST_F(CKQBlkAttTest, TheSingleTagFormSetsOnlyTheFirstAttributeOfTheTag) {
    EXPECT_EQ(CKQBlkAtt::SetAttText(ref, "A", "changed"), 1);
    EXPECT_EQ(textOf(a1), "changed");
    EXPECT_EQ(textOf(a2), "second");
    EXPECT_EQ(CKQBlkAtt::SetAttText(ref, "a", "lower"), 0);
}

// "b" hides the attribute tagged "B", but the same lowercase tag fails to match when setting text.
// Each pointer is closed before the next attribute is opened.
TEST_F(CKQBlkAttTest, HidingIgnoresCaseWhileSettingByTagDoesNot) {
    StringArray tags{"b"};
    EXPECT_EQ(CKQBlkAtt::HidTag(ref, tags), 1);
    ObjectPtr<AttributeReference> hidden(b, OpenMode::ForRead);
    EXPECT_TRUE(hidden->isInvisible());
    hidden.close();
    ObjectPtr<AttributeReference> shown(a1, OpenMode::ForRead);
    EXPECT_FALSE(shown->isInvisible());
    shown.close();
    EXPECT_EQ(CKQBlkAtt::SetAttText(ref, "b", "x"), 0);
}

// a1's layer is locked, so the single-tag write passes over it and changes a2, the next attribute
// of that tag. It still returns 1.
TEST_F(CKQBlkAttTest, AttributesOnALockedLayerAreLeftOutOfWrites) {
    lockEntitysLayer(a1);
    EXPECT_EQ(CKQBlkAtt::SetAttText(ref, "A", "changed"), 1);
    EXPECT_EQ(textOf(a1), "first");
    EXPECT_EQ(textOf(a2), "changed");
}

// The attribute's own 0.25 is discarded. Its rotation becomes the reference's rotation plus π,
// wrapped into [0, 2π): π gives 0 and 2.5 gives 2.5 + π. At exactly π/2 and 3π/2, and at 0.5,
// nothing changes.
TEST_F(CKQBlkAttTest, TurnsAttributesOnlyOfReferencesTurnedStrictlyBetweenAQuarterAndThreeQuarters) {
    struct Case {
        double refRotation;
        double expected; // the attributes' rotation afterwards; they start at 0.25
    };
    const Case cases[] = {{geom::kPi / 2, 0.25},
                          {geom::kPi, 0},
                          {3 * geom::kPi / 2, 0.25},
                          {2.5, 2.5 - geom::kPi + geom::kTwoPi},
                          {0.5, 0.25}};
    for (const Case& c : cases) {
        const ObjectId turned = addReference(block, {0, 0, 0}, c.refRotation);
        auto* att = new AttributeReference({0, 0, 0}, "x", "T");
        att->setRotation(0.25);
        const ObjectId attId = addAttribute(turned, att);
        CKQBlkAtt::RoteAllTag(turned);
        ObjectPtr<AttributeReference> open(attId, OpenMode::ForRead);
        EXPECT_NEAR(open->rotation(), c.expected, 1e-12) << c.refRotation;
    }
}

TEST_F(CKQBlkAttTest, ListsTheDefinitionsThatAreNotConstantInTheBlocksOrder) {
    AttributeDefinition* constant = attDef("C", "fixed", {0, 0, 0});
    constant->setConstant(true);
    // The line and the constant definition are skipped. NAME and ROOM come out in the order they
    // were added.
    const ObjectId defs =
        addBlock("DEFS", {attDef("NAME", "socket", {1, 2, 0}, "Name?"), new Line({0, 0, 0}, {1, 0, 0}),
                          constant, attDef("ROOM", "", {3, 4, 0}, "Room?")});
    StringArray tags, prompts;
    CKQBlkAtt::GetAllTagPrm(defs, tags, prompts);
    EXPECT_EQ(tags, (StringArray{"NAME", "ROOM"}));
    EXPECT_EQ(prompts, (StringArray{"Name?", "Room?"}));
    std::vector<CBlkAttData> records;
    CKQBlkAtt::GetAllTagPrm(defs, records);
    ASSERT_EQ(records.size(), 2u);
    // A record's text is the definition's default value, and its id is the definition's own
    // entity.
    EXPECT_EQ(records[0].text, "socket");
    EXPECT_EQ(records[0].position, (geom::Point3d{1, 2, 0}));
    EXPECT_EQ(records[0].id, entitiesOf(defs)[0]);
    // A null block id leaves the arrays as they were rather than clearing them.
    CKQBlkAtt::GetAllTagPrm(ObjectId(), tags, prompts);
    EXPECT_EQ(tags.size(), 2u);
}

} // namespace
