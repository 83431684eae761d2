// A block reference's attributes are objects of their own that the reference owns: the mirror image
// MIRROR makes of a reference, or the reference it mirrors itself, carries them mirrored, a source
// kept keeps its own, and U takes the image back with its attributes.

#include "EditTestSupport.h"

#include "cad/BlockTable.h"
#include "cad/ObjectPtr.h"
#include "cad/entities/AttributeReference.h"
#include "cad/entities/BlockReference.h"
#include "cad/entities/Line.h"
#include "shared/TextMetrics.h"
#include "testing/Drawing.h"
#include "testing/GeomMatchers.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

namespace {

using namespace cad;
using testsupport::IsNear;

struct Tagged {
    std::string tag;
    std::string value;
    geom::Point3d position;
};

class AttributeCopiesTest : public testsupport::EditCommandTest {
protected:
    void SetUp() override {
        EditCommandTest::SetUp();
        auto* leaf = new Line;
        leaf->setEndPoint({900, 0, 0});
        const ObjectId door = testsupport::addBlock(*db, "DOOR", {leaf});
        auto* reference = new BlockReference;
        reference->setBlockTableRecord(door);
        reference->setPosition({4000, 0, 0});
        source = testsupport::addEntity(*db, reference);
        ObjectPtr<BlockReference> placed(source, OpenMode::ForWrite);
        auto* attribute = new AttributeReference({4100, 100, 0}, "D101", "TAG");
        ObjectId id;
        ASSERT_EQ(placed->appendAttribute(attribute, id), Status::Ok);
        attribute->close();
    }

    // The attributes of the reference, each with its tag, value and position.
    static std::vector<Tagged> attributesOf(ObjectId referenceId) {
        std::vector<Tagged> found;
        ObjectPtr<BlockReference> reference(referenceId, OpenMode::ForRead);
        for (ObjectId id : reference->attributeIds()) {
            ObjectPtr<AttributeReference> attribute(id, OpenMode::ForRead);
            found.push_back({attribute->tag(), attribute->textString(), attribute->position()});
        }
        return found;
    }

    // Model space's entities, in drawing order.
    std::vector<ObjectId> modelSpace() const {
        return ObjectPtr<BlockTableRecord>(db->modelSpaceId(), OpenMode::ForRead)->entityIds();
    }

    ObjectId source;
};

// MIRROR's last answer: whether the source is erased.
struct MirrorCase {
    const char* eraseSource;
    bool sourceStays;
};

void PrintTo(const MirrorCase& c, std::ostream* out) {
    *out << "erase source " << c.eraseSource;
}

class AttributeImageTest : public AttributeCopiesTest, public ::testing::WithParamInterface<MirrorCase> {};

TEST_P(AttributeImageTest, TheMirrorImageOfAReferenceCarriesItsAttributes) {
    const MirrorCase& c = GetParam();
    ASSERT_EQ(run("MIRROR\n4000,0\n\n0,0\n0,100\n" + std::string(c.eraseSource) + "\n"), "");
    const std::vector<ObjectId> entities = modelSpace();
    ASSERT_EQ(entities.size(), c.sourceStays ? 2u : 1u);
    if (c.sourceStays) {
        EXPECT_EQ(entities.front(), source);
        const std::vector<Tagged> kept = attributesOf(source);
        ASSERT_EQ(kept.size(), 1u);
        EXPECT_THAT(kept[0].position, IsNear({4100, 100, 0}));
    }
    const std::vector<Tagged> mirrored = attributesOf(entities.back());
    ASSERT_EQ(mirrored.size(), 1u);
    EXPECT_EQ(mirrored[0].tag, "TAG");
    EXPECT_EQ(mirrored[0].value, "D101");
    // It reads forwards (MIRRTEXT 0), over the mirror image of its box: it ends where it began.
    const double width = shared::textExtentsModel("D101", AttributeReference::kDefaultHeight, 1).width;
    EXPECT_THAT(mirrored[0].position, IsNear({-4100 - width, 100, 0}));
}

INSTANTIATE_TEST_SUITE_P(EitherAnswer, AttributeImageTest,
                         ::testing::Values(MirrorCase{"N", true}, MirrorCase{"Y", false}));

TEST_F(AttributeCopiesTest, UndoTakesTheImageBackWithItsAttributes) {
    const std::vector<std::string> before = testsupport::fullDump(*db);
    ASSERT_EQ(run("MIRROR\n4000,0\n\n0,0\n0,100\nY\nU\n"), "");
    EXPECT_EQ(testsupport::fullDump(*db), before);
}

} // namespace
