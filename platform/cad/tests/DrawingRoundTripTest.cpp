// A drawing holding every basic entity kind, blocks with attributes, layers, styles, extended data,
// extension dictionaries and xrecords, and objects of a module's polyline class, comes back equal
// from its file in a new process; where that class is not registered its objects come back as
// placeholders and are written back byte for byte.

#include "testing/Drawing.h"
#include "testing/FreshProcess.h"
#include "testing/TempFolder.h"

#include "cad/BlockTable.h"
#include "cad/Database.h"
#include "cad/Dictionary.h"
#include "cad/LayerTable.h"
#include "cad/ObjectPtr.h"
#include "cad/Placeholder.h"
#include "cad/SymbolTable.h"
#include "cad/TextStyleTable.h"
#include "cad/Xrecord.h"
#include "cad/entities/Arc.h"
#include "cad/entities/AttributeDefinition.h"
#include "cad/entities/AttributeReference.h"
#include "cad/entities/BlockReference.h"
#include "cad/entities/Circle.h"
#include "cad/entities/Line.h"
#include "cad/entities/MText.h"
#include "cad/entities/Point.h"
#include "cad/entities/Polyline.h"
#include "cad/entities/Polyline2d.h"
#include "cad/entities/Text.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <sstream>

// A module's entity class derived from the polyline, filing fields of its own after a format number.
class CableRun : public cad::Polyline {
    CAD_RX_DECLARE(CableRun)
public:
    // Filed after the polyline's own fields, in the order dwgOutFields writes them. dwgInFields
    // must read them in that same order.
    std::string label;
    std::int32_t cores = 0;
    double spare = 0;

    // Writes the polyline's fields first, then the 16-bit format number 2, the label, cores and
    // spare. It returns the filer's status rather than the status of each call.
    cad::Status dwgOutFields(cad::DwgFiler& filer) const override {
        Polyline::dwgOutFields(filer);
        filer.writeInt16(2);
        filer.writeString(label);
        filer.writeInt32(cores);
        filer.writeDouble(spare);
        return filer.status();
    }
    // Reads back exactly what dwgOutFields wrote, in the same order and widths, starting with the
    // format number.
    cad::Status dwgInFields(cad::DwgFiler& filer) override {
        Polyline::dwgInFields(filer);
        std::int16_t format = 0;
        filer.readInt16(format);
        filer.readString(label);
        filer.readInt32(cores);
        filer.readDouble(spare);
        return filer.status();
    }
};
// Registers CableRun as a Polyline subclass under the DXF name "KQCABLERUN".
// DISABLED_ReadWithoutTheClass expects that name from its placeholder.
CAD_RX_DEFINE_FULL(CableRun, cad::Polyline, "KQCABLERUN", "TestModule", 25, 0, 1023, new CableRun)

// A module's class that files exactly what the built-in polyline files.
class PlainRun : public cad::Polyline {
    CAD_RX_DECLARE(PlainRun)
};
// Adds no fields, so its filed bytes are the polyline's own; only its class differs.
CAD_RX_DEFINE_FULL(PlainRun, cad::Polyline, "KQPLAINRUN", "TestModule", 25, 0, 1023, new PlainRun)

namespace {

using namespace cad;
using testsupport::addEntity;

// Carries the saved file's path to both read-back tests run in fresh processes.
const char* kPathVariable = "CAD_TEST_ROUNDTRIP";

// Names the record, adds it to the table opened for write and closes it, leaving it owned by the
// table. A failed ASSERT returns from this helper only.
void addRecord(ObjectId tableId, SymbolTableRecord* record, const char* name) {
    ObjectPtr<SymbolTable> table(tableId, OpenMode::ForWrite);
    record->setName(name);
    ASSERT_EQ(table->add(record), Status::Ok);
    record->close();
}

void buildDrawing(Database& db) {
    auto* layer = new LayerTableRecord;
    layer->setColorIndex(5);
    layer->setIsLocked(false);
    // The non-ASCII layer is added before the line and the two-dimensional polyline that name it.
    addRecord(db.layerTableId(), layer, "弱电");
    addRecord(db.regAppTableId(), new RegAppTableRecord, "KQXCOUNT");
    auto* style = new TextStyleTableRecord;
    style->setXScale(0.8);
    addRecord(db.textStyleTableId(), style, "KQ");

    // A block with an attribute definition, and a reference to it carrying the attribute.
    auto* socket = new BlockTableRecord;
    socket->setOrigin({0, 0, 0});
    addRecord(db.blockTableId(), socket, "SOCKET");
    // The block just added is the last of the table's record ids.
    ObjectId socketId = ObjectPtr<BlockTable>(db.blockTableId(), OpenMode::ForRead)->recordIds().back();
    auto* outline = new Circle;
    outline->setRadius(2);
    // With a block id, addEntity appends into that block. Without one, as for the entities below,
    // they go to model space, where the read-back tests look.
    addEntity(db, outline, socketId);
    auto* definition = new AttributeDefinition;
    definition->setTag("NO");
    definition->setPrompt("编号");
    definition->setTextString("1");
    definition->setHeight(2.5);
    addEntity(db, definition, socketId);

    auto* reference = new BlockReference;
    reference->setBlockTableRecord(socketId);
    reference->setPosition({100, 50, 0});
    reference->setScaleFactors({2, 2, 1});
    reference->setRotation(0.5);
    ObjectId referenceId = addEntity(db, reference);
    {
        // The reference stays open for write while its attribute, extended data and extension
        // dictionary are added. The braces close it.
        ObjectPtr<BlockReference> ref(referenceId, OpenMode::ForWrite);
        auto* attribute = new AttributeReference;
        attribute->setTag("NO");
        attribute->setTextString("A-01");
        attribute->setPosition({101, 51, 0});
        attribute->setHeight(5);
        ObjectId attributeId;
        // The attribute is handed to the reference and then closed, not deleted.
        ASSERT_EQ(ref->appendAttribute(attribute, attributeId), Status::Ok);
        attribute->close();
        // Names "KQXCOUNT", registered at the top of buildDrawing.
        ResBufPtr xdata(buildRbChain({{1001, std::string("KQXCOUNT")}, {1000, std::string("1")}}));
        ASSERT_EQ(ref->setXData(xdata.get()), Status::Ok);
        ASSERT_EQ(ref->createExtensionDictionary(), Status::Ok);
        ObjectPtr<Dictionary> extension(ref->extensionDictionary(), OpenMode::ForWrite);
        auto* record = new Xrecord;
        ResBufPtr data(buildRbChain({{1, std::string("SOCKET")}, {40, 0.125}}));
        record->setFromRbChain(data.get());
        ObjectId recordId;
        extension->setAt("APP_KQDATA", record, recordId);
        record->close();
    }

    auto* line = new Line;
    line->setStartPoint({0, 0, 0});
    line->setEndPoint({10, 5, 0});
    line->setLayer("弱电");
    line->setColorIndex(1);
    line->setLinetypeScale(2);
    addEntity(db, line);
    auto* arc = new Arc;
    arc->setCenter({5, 5, 0});
    arc->setRadius(3);
    arc->setStartAngle(0.25);
    arc->setEndAngle(2.5);
    addEntity(db, arc);
    auto* polyline = new Polyline;
    polyline->addVertexAt(0, {0, 0}, 0.5, 0.1, 0.2);
    polyline->addVertexAt(1, {10, 0}, -1);
    polyline->addVertexAt(2, {10, 10});
    polyline->setClosed(true);
    polyline->setElevation(3);
    addEntity(db, polyline);
    auto* polyline2d = new Polyline2d;
    PolylineShape shape;
    shape.vertices = {{{0, 0}, 0.2, 0.2, 0.5}, {{10, 0}, 0, 0, 0}, {{10, 10}, 0.1, 0.3, -1}};
    shape.flags = PolylineShape::kClosedFlag;
    shape.elevation = 1.5;
    polyline2d->setShape(shape);
    polyline2d->setLayer("弱电");
    addEntity(db, polyline2d);
    auto* text = new Text;
    text->setTextString("配线架 1#");
    text->setPosition({1, 2, 0});
    text->setHeight(3.5);
    text->setWidthFactor(0.7);
    text->setHorizontalMode(TextHorzMode::Center);
    text->setAlignmentPoint({4, 2, 0});
    // The last text style record is "KQ", added above.
    text->setTextStyle(
        ObjectPtr<TextStyleTable>(db.textStyleTableId(), OpenMode::ForRead)->recordIds().back());
    addEntity(db, text);
    auto* mtext = new MText;
    mtext->setContents("第一行\\P第二行");
    mtext->setLocation({0, 40, 0});
    mtext->setTextHeight(2.5);
    mtext->setWidth(30);
    addEntity(db, mtext);
    auto* point = new Point;
    point->setPosition({7, 8, 9});
    addEntity(db, point);
    auto* circle = new Circle;
    circle->setCenter({-5, -5, 0});
    circle->setRadius(1.5);
    // An invisible circle, so the visibility flag goes through the file too.
    circle->setVisibility(false);
    addEntity(db, circle);

    // The only CableRun. DISABLED_ReadWithTheClass counts exactly one and checks these field
    // values and its two vertices.
    auto* run = new CableRun;
    run->addVertexAt(0, {0, 0});
    run->addVertexAt(1, {20, 0}, 0.25);
    run->label = "主干 A";
    run->cores = 24;
    run->spare = 1.5;
    addEntity(db, run);
}

// Every object's entity list with its extended data, handles in place of ids: equal texts mean
// equal objects.
std::string fingerprint(const Database& db) {
    std::ostringstream out;
    for (ObjectId id : db.objectIds()) {
        // Every object of the database is opened and written as one line: its class name, then
        // each group as code=value.
        ObjectPtr<DbObject> object(id, OpenMode::ForRead, true);
        ResBufPtr list(object->entityList(true));
        out << object->className() << ':';
        for (const ResBuf* rb = list.get(); rb; rb = rb->rbnext) {
            // 96 characters fit three %.17g values: each takes at most 24, as in
            // -1.2345678901234567e-308, which with two commas and the terminator makes 75.
            char number[96];
            out << ' ' << rb->restype << '=';
            switch (rbStorageOf(rb->restype)) {
            case RbStorage::Text:
                // A null string prints as an empty pair of quotes.
                out << '"' << (rb->resval.rstring ? rb->resval.rstring : "") << '"';
                break;
            case RbStorage::Real:
                // 17 significant digits tell every double apart, so equal text means equal value.
                std::snprintf(number, sizeof number, "%.17g", rb->resval.rreal);
                out << number;
                break;
            case RbStorage::Point:
                std::snprintf(number, sizeof number, "%.17g,%.17g,%.17g", rb->resval.rpoint[0],
                              rb->resval.rpoint[1], rb->resval.rpoint[2]);
                out << number;
                break;
            case RbStorage::Short:
                out << rb->resval.rint;
                break;
            case RbStorage::Long:
                out << rb->resval.rlong;
                break;
            case RbStorage::Id:
                // Ids differ between databases while handles are kept, so the handle text is
                // printed.
                out << '#' << rb->resval.rlname.handle().text();
                break;
            default:
                // Other storage kinds print only '-', so their values take no part in the
                // comparison.
                out << '-';
            }
        }
        out << '\n';
    }
    return out.str();
}

TEST(DrawingRoundTrip, EveryObjectComesBackInANewProcess) {
    // CableRun must be registered before its entity is built and saved.
    CableRun::rxInit();
    const testsupport::TempFolder folder;
    const std::string path = folder / "drawing.dwg";
    Database db;
    buildDrawing(db);
    ASSERT_EQ(db.saveAs(path), Status::Ok);
    // The expected fingerprint is saved beside the drawing, and DISABLED_ReadWithTheClass compares
    // against it.
    std::ofstream(path + ".expected") << fingerprint(db);
    EXPECT_TRUE(
        testsupport::runInFreshProcess("DrawingRoundTrip.DISABLED_ReadWithTheClass", kPathVariable, path));
    EXPECT_TRUE(
        testsupport::runInFreshProcess("DrawingRoundTrip.DISABLED_ReadWithoutTheClass", kPathVariable, path));
}

// Only objects that may become placeholders carry their entity list in the file: an entity of a
// module's class keeps it, and its own bytes, through a save and a load where the class is missing
// and is written back unchanged; an entity of the same fields of a built-in class carries no
// entity list, so its file is smaller.
TEST(DrawingRoundTrip, OnlyModuleClassesCarryTheirEntityList) {
    struct Case {
        const char* name;
        std::function<Polyline*()> make;
        bool moduleClass;
    };
    // The same vertices and color are filed once through the module's class and once through the
    // built-in class.
    const Case cases[] = {
        {"a module's polyline", [] { return new PlainRun; }, true},
        {"a built-in polyline", [] { return new Polyline; }, false},
    };
    const testsupport::TempFolder scratch;
    const std::string& folder = scratch.path();
    // File sizes of the two cases, compared after the loop.
    std::size_t sizes[2] = {};
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        const Case& c = cases[i];
        SCOPED_TRACE(c.name);
        // Registered at the start of each round because the previous round unregistered it.
        ASSERT_EQ(PlainRun::rxInit(), Status::Ok);
        const std::string path = folder + "/run" + std::to_string(i) + ".dwg";
        std::string savedList;
        {
            // db is destroyed before the saved file is read back.
            Database db;
            Polyline* run = c.make();
            run->addVertexAt(0, {1.25, 2});
            run->addVertexAt(1, {20, 0}, 0.25);
            run->setColorIndex(3);
            addEntity(db, run);
            savedList = fingerprint(db);
            ASSERT_EQ(db.saveAs(path), Status::Ok);
        }
        const std::string saved = testsupport::readBytes(path);
        sizes[i] = saved.size();
        // The entity list's subclass markers are in the file only where the list is.
        EXPECT_EQ(saved.find("AcDbEntity") != std::string::npos, c.moduleClass);

        // Read where the module's class is missing: its entity comes back as a placeholder that
        // shows the list it was saved with.
        PlainRun::rxUninit();
        Database read(false);
        ASSERT_EQ(read.readDwgFile(path), Status::Ok);
        const std::vector<ObjectId> entities =
            ObjectPtr<BlockTableRecord>(read.modelSpaceId(), OpenMode::ForRead)->entityIds();
        ASSERT_EQ(entities.size(), 1u);
        ObjectPtr<PlaceholderEntity> kept(entities.front(), OpenMode::ForRead);
        // The kept pointer is non-null only for a placeholder. The built-in polyline is read as
        // itself, so it tests false.
        EXPECT_EQ(static_cast<bool>(kept), c.moduleClass);
        if (kept) {
            EXPECT_EQ(kept->className(), "PlainRun");
            geom::Extents3d extents;
            ASSERT_EQ(kept->getGeomExtents(extents), Status::Ok);
            // The placeholder's extents include the vertex at (20, 0), so it still reports the
            // saved geometry.
            EXPECT_TRUE(extents.contains({20, 0, 0}));
            kept.close();
        }
        // The placeholder's entity list must equal the one the entity had before saving.
        EXPECT_EQ(fingerprint(read), savedList);
        // And is written back byte for byte.
        ASSERT_EQ(read.saveAs(path + ".again.dwg"), Status::Ok);
        EXPECT_TRUE(testsupport::readBytes(path + ".again.dwg") == saved) << "the file written back differs";
    }
    // The module entity's file must be larger by more than 40 bytes, the room its entity list
    // takes.
    EXPECT_LT(sizes[1] + 40, sizes[0]) << "the built-in entity's record is not the smaller";
}

TEST(DrawingRoundTrip, DISABLED_ReadWithTheClass) {
    // Registered in this fresh process, so the entity is rebuilt as a CableRun and its own fields
    // are read through dwgInFields.
    CableRun::rxInit();
    std::string path = std::getenv(kPathVariable);
    Database db(false);
    ASSERT_EQ(db.readDwgFile(path), Status::Ok);
    EXPECT_EQ(fingerprint(db), testsupport::readBytes(path + ".expected"));
    int runs = 0;
    ObjectPtr<BlockTableRecord> space(db.modelSpaceId(), OpenMode::ForRead);
    for (ObjectId id : space->entityIds()) {
        // Tests false for entities of other classes, which are skipped.
        ObjectPtr<CableRun> run(id, OpenMode::ForRead);
        if (!run)
            continue;
        ++runs;
        EXPECT_EQ(run->label, "主干 A");
        EXPECT_EQ(run->cores, 24);
        EXPECT_EQ(run->spare, 1.5);
        EXPECT_EQ(run->numVerts(), 2u);
        // The module's class passes wherever a polyline is opened.
        ObjectPtr<Polyline> asPolyline(id, OpenMode::ForRead);
        EXPECT_TRUE(asPolyline);
    }
    EXPECT_EQ(runs, 1);
    testsupport::confirmChecked(path);
}

TEST(DrawingRoundTrip, DISABLED_ReadWithoutTheClass) {
    // CableRun is not registered in this process, so its entity is read as a placeholder.
    std::string path = std::getenv(kPathVariable);
    Database db(false);
    ASSERT_EQ(db.readDwgFile(path), Status::Ok);
    ObjectPtr<BlockTableRecord> space(db.modelSpaceId(), OpenMode::ForRead);
    int placeholders = 0;
    for (ObjectId id : space->entityIds()) {
        ObjectPtr<PlaceholderEntity> kept(id, OpenMode::ForRead);
        if (!kept)
            continue;
        ++placeholders;
        EXPECT_EQ(kept->className(), "CableRun");
        EXPECT_EQ(kept->dxfName(), "KQCABLERUN");
        geom::Extents3d extents;
        ASSERT_EQ(kept->getGeomExtents(extents), Status::Ok);
        EXPECT_TRUE(extents.contains({20, 0, 0}));
        ResBufPtr list(kept->entityList());
        // The node after the head is the start group, holding the class's DXF name.
        EXPECT_EQ(list->rbnext->restype, dxf::kStart);
        EXPECT_STREQ(list->rbnext->resval.rstring, "KQCABLERUN");
        ObjectPtr<Polyline> asPolyline(id, OpenMode::ForRead);
        // A placeholder does not pass as a polyline, so opening it as one fails.
        EXPECT_FALSE(asPolyline);
    }
    EXPECT_EQ(placeholders, 1);
    // Everything, the placeholder included, is written back exactly as it was read.
    ASSERT_EQ(db.saveAs(path + ".again.dwg"), Status::Ok);
    // The placeholder's kept bytes make the rewritten file identical to the one read.
    EXPECT_TRUE(testsupport::readBytes(path + ".again.dwg") == testsupport::readBytes(path))
        << "the file written back differs";
    testsupport::confirmChecked(path);
}

} // namespace
