// The 2-D polyline and the lightweight polyline made from each other, as new entities and, for a
// 2-D polyline in a drawing, in its place under its id.

#include "testing/Drawing.h"
#include "testing/EntityKinds.h"

#include "cad/BlockTable.h"
#include "cad/Dictionary.h"
#include "cad/ObjectPtr.h"
#include "cad/SymbolTable.h"
#include "cad/Xrecord.h"
#include "cad/entities/Line.h"
#include "cad/entities/Polyline.h"
#include "cad/entities/Polyline2d.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

using namespace cad;
using namespace testsupport;

// A reference shape set away from the defaults in each field it sets: unequal widths, positive,
// negative and zero bulges, closed, elevated, thick and facing down, so a field dropped in
// conversion shows as a mismatch.
PolylineShape bulgedShape() {
    PolylineShape shape;
    shape.vertices = {{{0, 0}, 0.1, 0.2, 0.5}, {{10, 0}, 0.3, 0.3, -1}, {{10, 10}, 0, 0, 0}};
    shape.flags = PolylineShape::kClosedFlag;
    shape.elevation = 2;
    shape.thickness = 1;
    shape.normal = -geom::Vector3d::kZAxis;
    return shape;
}

// The caller owns the result; colour 5 and linetype scale 3 are checked to have survived
// conversion.
Polyline2d* newPolyline2d() {
    auto* polyline = new Polyline2d;
    polyline->setShape(bulgedShape());
    polyline->setColorIndex(5);
    polyline->setLinetypeScale(3);
    return polyline;
}

TEST(Polyline2dConversion, CopiesTakeTheShapeAndPropertiesAndLeaveTheSourceAlone) {
    Database db;
    const ObjectId id = addEntity(db, newPolyline2d());
    ObjectPtr<Polyline2d> source(id, OpenMode::ForRead);
    ASSERT_TRUE(source);
    // lightweightFrom makes a new entity outside the database, owned here, and leaves the source
    // open for read untouched.
    const std::unique_ptr<Polyline> lightweight(lightweightFrom(*source));
    EXPECT_FALSE(lightweight->isDatabaseResident());
    EXPECT_EQ(lightweight->shape(), bulgedShape());
    EXPECT_EQ(lightweight->colorIndex(), 5);
    EXPECT_EQ(lightweight->linetypeScale(), 3);
    // The layer was never set, yet it must still match the source's.
    EXPECT_EQ(lightweight->layerId(), source->layerId());
    EXPECT_EQ(source->shape(), bulgedShape());

    // Converting back must give the reference shape again, so for this shape the round trip loses
    // nothing.
    const std::unique_ptr<Polyline2d> back(polyline2dFrom(*lightweight));
    EXPECT_EQ(back->shape(), bulgedShape());
    EXPECT_EQ(back->colorIndex(), 5);
}

TEST(Polyline2dConversion, ConstantWidthLivesOnInTheVertices) {
    Polyline lightweight;
    // The constant width must come out as the start and end width of each vertex of the 2-D
    // polyline.
    lightweight.setConstantWidth(0.5);
    lightweight.addVertexAt(0, {0, 0});
    lightweight.addVertexAt(1, {1, 0});
    const std::unique_ptr<Polyline2d> converted(polyline2dFrom(lightweight));
    for (const PolylineVertex& vertex : converted->shape().vertices) {
        EXPECT_EQ(vertex.startWidth, 0.5);
        EXPECT_EQ(vertex.endWidth, 0.5);
    }
}

TEST(Polyline2dConversion, HandingOverKeepsTheIdAndWhatIsAttachedToIt) {
    Database db;
    {
        // The xdata's 1001 group names this application, so it is entered in the
        // registered-application table first.
        ObjectPtr<SymbolTable> apps(db.regAppTableId(), OpenMode::ForWrite);
        auto* app = new RegAppTableRecord;
        app->setName("KQXCOUNT");
        ASSERT_EQ(apps->add(app), Status::Ok);
        app->close();
    }
    const ObjectId id = addEntity(db, newPolyline2d());
    // The handle is saved to check that the converted entity keeps it and that the database still
    // maps it to the same id.
    const Handle handle = id.handle();
    ObjectId dictionaryId;
    {
        ObjectPtr<Polyline2d> source(id, OpenMode::ForWrite);
        // A chain of the application name (group 1001) followed by one string (group 1000).
        ResBufPtr xdata(buildRbChain({{1001, std::string("KQXCOUNT")}, {1000, std::string("1")}}));
        ASSERT_EQ(source->setXData(xdata.get()), Status::Ok);
        ASSERT_EQ(source->createExtensionDictionary(), Status::Ok);
        dictionaryId = source->extensionDictionary();
    }

    // Converting in place replaces the object behind the id: afterwards the id opens as a Polyline
    // and no longer as a Polyline2d.
    ASSERT_EQ(convertToLightweight(id), Status::Ok);
    EXPECT_FALSE(ObjectPtr<Polyline2d>(id, OpenMode::ForRead));
    ObjectPtr<Polyline> converted(id, OpenMode::ForRead);
    ASSERT_TRUE(converted);
    EXPECT_EQ(converted->handle(), handle);
    EXPECT_EQ(db.handleToId(handle), id);
    EXPECT_EQ(converted->shape(), bulgedShape());
    EXPECT_EQ(converted->colorIndex(), 5);
    EXPECT_EQ(converted->ownerId(), db.modelSpaceId());
    EXPECT_EQ(converted->extensionDictionary(), dictionaryId);
    // The extension dictionary moves across, and its owner is still the same id, now the
    // lightweight polyline.
    EXPECT_EQ(ObjectPtr<Dictionary>(dictionaryId, OpenMode::ForRead)->ownerId(), id);
    ResBufPtr xdata(converted->xData("KQXCOUNT"));
    // The chain read back starts with the application name, so the string "1" is its second item.
    ASSERT_TRUE(xdata && xdata->rbnext);
    EXPECT_STREQ(xdata->rbnext->resval.rstring, "1");
    ObjectPtr<BlockTableRecord> modelSpace(db.modelSpaceId(), OpenMode::ForRead);
    // Model space holds exactly the one id, with no leftover of the old entity beside it.
    EXPECT_EQ(modelSpace->entityIds(), std::vector<ObjectId>{id});
}

TEST(Polyline2dConversion, HandingOverNeedsAWritable2dPolyline) {
    Database db;
    const ObjectId line = addEntity(db, new Line({0, 0, 0}, {1, 0, 0}));
    // An id of another class is refused with NotThatKindOfClass, and the line stays in place.
    EXPECT_EQ(convertToLightweight(line), Status::NotThatKindOfClass);
    EXPECT_TRUE(ObjectPtr<Line>(line, OpenMode::ForRead));

    const ObjectId id = addEntity(db, newPolyline2d());
    {
        // While the 2-D polyline is open for read elsewhere, conversion fails with WasOpenForRead.
        ObjectPtr<Polyline2d> reader(id, OpenMode::ForRead);
        EXPECT_EQ(convertToLightweight(id), Status::WasOpenForRead);
    }
    {
        ObjectPtr<Polyline2d> erasing(id, OpenMode::ForWrite);
        erasing->erase();
    }
    // An erased entity is refused with WasErased; opening with the third argument true reads it
    // anyway, showing its shape unchanged.
    EXPECT_EQ(convertToLightweight(id), Status::WasErased);
    ObjectPtr<Polyline2d> kept(id, OpenMode::ForRead, true);
    ASSERT_TRUE(kept);
    EXPECT_EQ(kept->shape(), bulgedShape());
}

} // namespace
