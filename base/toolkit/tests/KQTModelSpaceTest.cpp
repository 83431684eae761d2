// KQT: appending to model space, deep copies with their groups, extents, text heights, handles and
// selection sets.

#include "toolkit/KQT.h"

#include "BlockDrawing.h"

#include "cad/ObjectPtr.h"
#include "cad/data/Group.h"
#include "cad/entities/BlockReference.h"
#include "cad/entities/Circle.h"
#include "cad/entities/Line.h"
#include "cad/entities/MText.h"
#include "cad/entities/Text.h"
#include "geom/Angles.h"
#include "toolkit/KQGroup.h"

#include <cmath>

namespace {

using cad::ObjectId;
using cad::ObjectIdArray;
using cad::ObjectPtr;
using cad::OpenMode;
using geom::Point3d;

// The fixture supplies the drawing db and the helpers these tests use to add lines, blocks,
// references and attributes and to read back model space and groups.
class KQTModelSpace : public testsupport::BlockDrawing {};

// Returns the first copy that opens for read as Kind, or a null id if none does. This lets the
// tests find each clone without depending on the order CopyEnt returns.
template <class Kind> ObjectId cloneOfKind(const ObjectIdArray& copies) {
    for (ObjectId copy : copies)
        if (ObjectPtr<Kind>(copy, OpenMode::ForRead))
            return copy;
    return {};
}

TEST_F(KQTModelSpace, AppendsToModelSpaceLeavingTheEntityOpenOrClosingIt) {
    auto* open = new cad::Line({0, 0, 0}, {1, 0, 0});
    // AddToModelSpace leaves the entity open for write, so the test has to close it before model
    // space can be read.
    const ObjectId kept = KQT::AddToModelSpace(open, &db);
    ASSERT_FALSE(kept.isNull());
    EXPECT_TRUE(open->isWriteEnabled());
    open->close();
    EXPECT_EQ(entitiesOf(db.modelSpaceId()), ObjectIdArray{kept});

    auto* closed = new cad::Line({0, 0, 0}, {1, 0, 0});
    // This variant closes the entity after appending it, which is why its id can be opened for
    // write again just below.
    const ObjectId id = KQT::AddToModelSpaceAndClonse(closed, &db);
    ASSERT_FALSE(id.isNull());
    EXPECT_TRUE(ObjectPtr<cad::Entity>(id, OpenMode::ForWrite));

    auto* unowned = new cad::Line;
    // With no drawing, AddToModelSpace returns a null id and the caller still owns the entity, so
    // the test deletes it.
    EXPECT_TRUE(KQT::AddToModelSpace(unowned, nullptr).isNull());
    delete unowned;
    // Without a drawing to take it, the entity is disposed of: the caller never touches it again.
    EXPECT_TRUE(KQT::AddToModelSpaceAndClonse(new cad::Line, nullptr).isNull());
    EXPECT_TRUE(KQT::AddToModelSpaceAndClonse(nullptr, &db).isNull());
}

TEST_F(KQTModelSpace, CopiesEntitiesWithTheAttributesTheyOwnAndCopiesTheirGroups) {
    // Registers the application name that the group's xdata is tagged with below, under code 1001
    // and followed by a 1000 string.
    registerApp("KQGRP");
    const ObjectId block = addBlock("Tag", {new cad::Line({0, 0, 0}, {1, 0, 0})});
    const ObjectId ref = addReference(block, {5, 5, 0});
    const ObjectId attribute = addAttribute(ref, "NO", "7");
    const ObjectId line = addLine();
    const ObjectId loose = add(new cad::Circle({0, 0, 0}, 1));
    ObjectIdArray members{ref, line};
    const ObjectId group = KQGroup::CreateGroup(members, "Cables");
    {
        ObjectPtr<cad::Group> open(group, OpenMode::ForWrite);
        cad::ResBufPtr data(cad::buildRbChain({{1001, std::string("KQGRP")}, {1000, std::string("x")}}));
        ASSERT_EQ(open->setXData(data.get()), cad::Status::Ok);
    }

    const ObjectIdArray copies = KQT::CopyEnt(ObjectIdArray{ref, line, loose});
    // Three entities are copied but four ids come back: the reference's attribute is cloned along
    // with it.
    ASSERT_EQ(copies.size(), 4u);
    // Each clone by its kind; the order is the copy's own.
    const ObjectId refCopy = cloneOfKind<cad::BlockReference>(copies);
    const ObjectId attributeCopy = cloneOfKind<cad::AttributeReference>(copies);
    const ObjectId lineCopy = cloneOfKind<cad::Line>(copies);
    const ObjectId circleCopy = cloneOfKind<cad::Circle>(copies);
    for (ObjectId copy : {refCopy, lineCopy, circleCopy})
        EXPECT_EQ(ObjectPtr<cad::Entity>(copy, OpenMode::ForRead)->ownerId(), db.modelSpaceId());
    // The copy of the reference owns a copy of its attribute.
    EXPECT_NE(attributeCopy, attribute);
    EXPECT_EQ(ObjectPtr<cad::BlockReference>(refCopy, OpenMode::ForRead)->attributeIds(),
              ObjectIdArray{attributeCopy});

    // The source group keeps its name and members; an anonymous copy holds the clones.
    EXPECT_EQ(KQGroup::GetGroupName(group), "Cables");
    EXPECT_EQ(KQGroup::GetGroupAllEnt(group), (ObjectIdArray{ref, line}));
    const ObjectId copiedGroup = KQGroup::GetGroupId(lineCopy);
    ASSERT_FALSE(copiedGroup.isNull());
    EXPECT_NE(copiedGroup, group);
    EXPECT_EQ(KQGroup::GetGroupAllEnt(copiedGroup), (ObjectIdArray{refCopy, lineCopy}));
    // The group copy is anonymous, so its name starts with "*A" instead of repeating "Cables".
    EXPECT_EQ(KQGroup::GetGroupName(copiedGroup).substr(0, 2), "*A");
    // The source group's xdata goes with the copy.
    EXPECT_NE(groupOf(copiedGroup, "KQGRP"), nullptr);
    // The circle belonged to no group, so its clone gets none.
    EXPECT_TRUE(KQGroup::GetGroupId(circleCopy).isNull());
}

TEST_F(KQTModelSpace, ACopyOfOneEntityGivesItsFirstIdOrNull) {
    const ObjectId line = addLine();
    // A single id gives the first copy's id; a null id gives a null id, and an empty array gives
    // an empty array.
    const ObjectId copy = KQT::CopyEnt(line);
    EXPECT_FALSE(copy.isNull());
    EXPECT_NE(copy, line);
    EXPECT_TRUE(KQT::CopyEnt(ObjectId()).isNull());
    EXPECT_TRUE(KQT::CopyEnt(ObjectIdArray{}).empty());
}

TEST_F(KQTModelSpace, ExtentsOfOneEntityOrAddedUpFromManyIntoTheCallersBox) {
    geom::Extents3d box{{7, 7, 7}, {8, 8, 8}};
    // A null id returns 0 and leaves the caller's box exactly as it was.
    EXPECT_EQ(KQT::GetEntExtents(ObjectId(), box), 0);
    EXPECT_EQ(box, (geom::Extents3d{{7, 7, 7}, {8, 8, 8}}));

    const ObjectId line = add(new cad::Line({2, 2, 0}, {3, 5, 0}));
    // For one entity the box is replaced, not widened: the old {7..8} corner is gone and only the
    // line's (2, 2)-(3, 5) remains.
    EXPECT_EQ(KQT::GetEntExtents(line, box), 1);
    EXPECT_EQ(box, (geom::Extents3d{{2, 2, 0}, {3, 5, 0}}));

    // A reference turned a quarter: its circle measured where it lands, not its box turned.
    const ObjectId block = addBlock("Dot", {new cad::Circle({10, 0, 0}, 1)});
    const ObjectId ref = addReference(block, {0, 0, 0}, geom::kPi / 4);
    // The array form widens the caller's box and skips the null id. The circle centred at 10 and
    // turned by pi/4 lands at (c, c) with c about 7.07, so the maximum is c + 1, about 8.07, while
    // the minimum stays at the box's 0.
    geom::Extents3d all{{0, 0, 0}, {1, 1, 0}};
    EXPECT_EQ(KQT::GetEntExtents(ObjectIdArray{ref, ObjectId(), line}, all), 1);
    const double c = 10 / std::sqrt(2.0);
    EXPECT_NEAR(all.minPoint.x, 0, 1e-9);
    EXPECT_NEAR(all.minPoint.y, 0, 1e-9);
    EXPECT_NEAR(all.maxPoint.x, c + 1, 1e-9);
    EXPECT_NEAR(all.maxPoint.y, c + 1, 1e-9);
}

TEST_F(KQTModelSpace, TextHeightOfTextsAndMTextsOnly) {
    const ObjectId text = add(new cad::Text({0, 0, 0}, "A", 3.5));
    auto* mtext = new cad::MText;
    mtext->setTextHeight(4);
    const ObjectId multi = add(mtext);
    const ObjectId ref = addReference(addBlock("Tagged", {}), {});
    const ObjectId attribute = addAttribute(ref, "NO", "1");
    EXPECT_EQ(KQT::GetTextHeight(text), 3.5);
    EXPECT_EQ(KQT::GetTextHeight(multi), 4);
    // An attribute has a text height too, but 0 comes back for it. The next line shows that it was
    // left closed afterwards, since it can still be opened for write.
    EXPECT_EQ(KQT::GetTextHeight(attribute), 0);
    EXPECT_TRUE(ObjectPtr<cad::Entity>(attribute, OpenMode::ForWrite));
    EXPECT_EQ(KQT::GetTextHeight(addLine()), 0);
    EXPECT_EQ(KQT::GetTextHeight(ObjectId()), 0);
}

TEST_F(KQTModelSpace, HandlesAndSelectionSets) {
    const ObjectId line = addLine();
    const std::string handle = KQT::GetObjectHandle(line);
    // The handle string is the text of the object id's own handle.
    EXPECT_EQ(handle, line.handle().text());
    EXPECT_EQ(KQT::HandleToObjectId(handle), line);
    KQT::DelObj(line);
    // Erasing does not break the lookup: the handle still resolves to the erased line's id.
    EXPECT_EQ(KQT::HandleToObjectId(handle), line);
    // Unknown handles, the layer table's handle (which is not an entity) and text that names no
    // object all give a null id.
    EXPECT_TRUE(KQT::HandleToObjectId("FFFFF").isNull());
    EXPECT_TRUE(KQT::HandleToObjectId(db.layerTableId().handle().text()).isNull());
    EXPECT_TRUE(KQT::HandleToObjectId("zz").isNull());
    EXPECT_EQ(KQT::GetObjectHandle(ObjectId()), "");
    EXPECT_EQ(KQT::GetObjectHandle(db.layerTableId()), "");

    const ObjectId first = addLine(), second = addLine();
    cad::SelectionSets& sets = cad::SelectionSets::instance();
    cad::SelectionSetName set = 0;
    // Passing 0 as the set name creates a new set; the second call appends to that same set.
    ASSERT_EQ(sets.add(first, 0, set), cad::RTNORM);
    ASSERT_EQ(sets.add(second, set, set), cad::RTNORM);
    ObjectIdArray ids{line};
    // Members are appended after the ids already in the array, so line stays first.
    EXPECT_TRUE(KQT::SS2Array(set, ids));
    EXPECT_EQ(ids, (ObjectIdArray{line, first, second}));
    std::int32_t length = 0;
    // The set is still valid after SS2Array, so the caller remains responsible for freeing it.
    EXPECT_EQ(sets.length(set, length), cad::RTNORM);
    sets.free(set);

    cad::SelectionSetName empty = 0;
    ASSERT_EQ(sets.add(ObjectId(), 0, empty), cad::RTNORM);
    // A set built from a null id returns true and adds nothing, leaving three ids.
    EXPECT_TRUE(KQT::SS2Array(empty, ids));
    EXPECT_EQ(ids.size(), 3u);
    sets.free(empty);
    // Once the set is freed, the call fails.
    EXPECT_FALSE(KQT::SS2Array(empty, ids));
}

} // namespace
