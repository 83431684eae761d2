// A drawing with every basic entity kind, a block with attributes, extended data, a module's entity
// class and a placeholder goes out through DXFOUT and comes back through DXFIN into a new drawing
// with every declared field equal; the same file is read by an independent DXF reader, which also
// measures its block references.
#include "EzdxfScript.h"

#include "cad/BlockTable.h"
#include "cad/Database.h"
#include "cad/ObjectPtr.h"
#include "cad/Placeholder.h"
#include "cad/SymbolTable.h"
#include "cad/dxf/DxfFile.h"
#include "cad/dxf/DxfFiler.h"
#include "cad/entities/AttributeDefinition.h"
#include "cad/entities/AttributeReference.h"
#include "cad/entities/BlockReference.h"
#include "cad/entities/Line.h"
#include "cad/entities/Polyline.h"
#include "cad/entities/Solid.h"
#include "hostapp/session/HostLoop.h"
#include "os/Files.h"
#include "shared/HostSettings.h"
#include "testing/Drawing.h"
#include "testing/EntityKinds.h"
#include "testing/HostTest.h"
#include "testing/Input.h"
#include "testing/ObjectsDrawing.h"
#include "testing/TempFolder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <sstream>

// A module's entity class derived from the polyline with one field of its own, filed through its
// declaration alone.
class TrayRun : public cad::Polyline {
    CAD_RX_DECLARE(TrayRun)
public:
    double trayWidth = 0;
    // Calling Polyline::fields first keeps the polyline's items ahead of this class's own subclass
    // marker and its code-140 width.
    void fields(cad::FieldVisitor& visitor) override {
        Polyline::fields(visitor);
        visitor.subclass("KqTrayRun");
        visitor.real(140, trayWidth);
    }
};
CAD_RX_DEFINE_FULL(TrayRun, cad::Polyline, "KQTRAYRUN", "TestModule", 25, 0, 1023, new TrayRun)

// A module's entity class whose DXF reader asks to be kept as a placeholder.
class RefusingRun : public cad::Polyline {
    CAD_RX_DECLARE(RefusingRun)
public:
    // Reports the placeholder status but returns Ok, so reading goes on and the record is kept as
    // a placeholder of this class instead of failing the file; writing is not overridden.
    cad::Status dxfInFields(cad::DxfFiler& filer) override {
        filer.setError(cad::DxfStatus::MakeMePlaceholder, "kept as it is");
        return cad::Status::Ok;
    }
};
CAD_RX_DEFINE_FULL(RefusingRun, cad::Polyline, "KQREFUSINGRUN", "TestModule", 25, 0, 1023, new RefusingRun)

namespace {

using namespace cad;

// A chain as text (see FieldDump::chain).
std::string chainText(const ResBuf* chain) {
    // dump.chain takes a ResBufPtr by reference, so it is given a copy and the caller's chain is
    // left as it was; the fresh dump's only field is that chain.
    testsupport::FieldDump dump;
    ResBufPtr copy(copyRbChain(chain));
    dump.chain(copy);
    return dump.fields[0].text;
}

// Two fields' texts word by word: numbers within a few units of their last places (a point that
// DXF gives in object coordinates comes back through the world's), every other word equal.
bool sameField(const testsupport::DumpedField& a, const testsupport::DumpedField& b) {
    if (a.ownValue != b.ownValue)
        return false;
    std::istringstream first(a.text), second(b.text);
    std::string x, y;
    while (first >> x) {
        if (!(second >> y))
            return false;
        char* xEnd = nullptr;
        char* yEnd = nullptr;
        const double u = std::strtod(x.c_str(), &xEnd), v = std::strtod(y.c_str(), &yEnd);
        // A word counts as a number only when strtod consumes all of it in both texts; "1,2,3" or
        // "abc" stop early and are compared exactly. For 1000 against 1000.0000000005 the limit is
        // 1e-12 * 1000 = 1e-9 and the difference 5e-10 is within it; below magnitude 1 the limit
        // is an absolute 1e-12.
        const bool numbers = !x.empty() && !y.empty() && *xEnd == '\0' && *yEnd == '\0';
        if (numbers ? std::abs(u - v) > 1e-12 * std::max({1.0, std::abs(u), std::abs(v)}) : x != y)
            return false;
    }
    // A second text with words left over is not the same.
    return !(second >> y);
}

// What a copy of the entity must hold the same: its kind, common properties, declared fields (owned
// attributes compared on their own) and extended data.
struct EntityFace {
    std::string dxfName, layer, linetype;
    int color = 0;
    std::vector<testsupport::DumpedField> fields;
    std::string xdata;
    // Only the fields go through sameField's tolerance; kind, layer, linetype, colour and extended
    // data must match exactly.
    bool operator==(const EntityFace& other) const {
        return dxfName == other.dxfName && layer == other.layer && linetype == other.linetype &&
               color == other.color && xdata == other.xdata &&
               std::ranges::equal(fields, other.fields, sameField);
    }
};
// Lets gtest print a face when an equality check fails.
void PrintTo(const EntityFace& face, std::ostream* out) {
    *out << face.dxfName << " on " << face.layer << " colour " << face.color << " xdata " << face.xdata;
    for (const auto& field : face.fields)
        *out << " [" << field.text << "]";
}

EntityFace faceOf(ObjectId id) {
    ObjectPtr<Entity> entity(id, OpenMode::ForRead);
    EntityFace face;
    // A missing entity gives a face with an empty kind, which differs from any real entity's face.
    if (!entity)
        return face;
    face.dxfName = entity->dxfName();
    face.layer = entity->layer();
    face.linetype = entity->linetype();
    face.color = entity->colorIndex();
    testsupport::FieldDump dump(true);
    // fields is a non-const member, so the entity opened for read is cast to call it.
    const_cast<Entity&>(*entity.get()).fields(dump);
    face.fields = dump.fields;
    // A reference names its block by handle in the dump; drawings read anew give blocks new handles.
    if (const auto* reference = rxCast<BlockReference>(entity.get())) {
        std::erase_if(face.fields,
                      [](const testsupport::DumpedField& field) { return field.text.starts_with("2: "); });
        // The block's name goes last, so two faces built here keep their fields in the same order.
        face.fields.push_back({"block " + symbolRecordName(reference->blockTableRecord())});
    }
    ResBufPtr xdata(entity->xData());
    face.xdata = chainText(xdata.get());
    return face;
}

// Each reference is followed by its attributes' faces, so attributes are compared in their
// reference's place and counted in the size check.
std::vector<EntityFace> modelSpaceFaces(Database& db) {
    std::vector<EntityFace> faces;
    ObjectPtr<BlockTableRecord> space(db.modelSpaceId(), OpenMode::ForRead);
    for (const ObjectId id : space->entityIds()) {
        faces.push_back(faceOf(id));
        if (ObjectPtr<BlockReference> reference(id, OpenMode::ForRead); reference)
            for (const ObjectId attribute : reference->attributeIds())
                faces.push_back(faceOf(attribute));
    }
    return faces;
}

// An absent block gives an empty list, so two drawings without it compare equal; the test checks
// the size separately.
std::vector<EntityFace> blockFaces(Database& db, const std::string& name) {
    std::vector<EntityFace> faces;
    ObjectPtr<BlockTable> blocks(db.blockTableId(), OpenMode::ForRead);
    ObjectId id;
    if (blocks->getAt(name, id) != Status::Ok)
        return faces;
    ObjectPtr<BlockTableRecord> block(id, OpenMode::ForRead);
    for (const ObjectId entity : block->entityIds())
        faces.push_back(faceOf(entity));
    return faces;
}

// The last three model-space entities added here are the tray run, the refusing run and the
// placeholder, in that order; the round-trip test indexes them from the end, so nothing may be
// added after them.
void buildDrawing(Database& db) {
    testsupport::addLayer(db, {"WALLS"});
    for (const testsupport::KindCase& kind : testsupport::allKinds())
        if (kind.dxfName != "ATTRIB") // attributes belong to references: see below
            testsupport::addEntity(db, kind.make(db));

    // A block with an attribute definition and a reference to it with its attribute.
    auto* definition = new AttributeDefinition;
    definition->setTag("ROOM");
    definition->setPrompt("Room number");
    definition->setTextString("101");
    // The block holds exactly two entities, the definition and the line.
    const ObjectId block = testsupport::addBlock(db, "ROOMTAG", {definition, new Line({0, 0, 0}, {5, 0, 0})});
    auto* reference = new BlockReference({50, 60, 0}, block);
    const ObjectId referenceId = testsupport::addEntity(db, reference);
    {
        ObjectPtr<BlockReference> open(referenceId, OpenMode::ForWrite);
        auto* attribute = new AttributeReference({50, 60, 0}, "205 Büro", "ROOM", 2.5);
        ObjectId attributeId;
        // A failed append ends buildDrawing here, since ASSERT returns from the function.
        ASSERT_EQ(open->appendAttribute(attribute, attributeId), Status::Ok);
        attribute->close();
    }

    // A line on another layer with extended data of every common kind.
    testsupport::addRegApp(db, "KQDATA");
    auto* line = new Line({0, 0, 0}, {100, 50, 0});
    line->setColorIndex(3);
    const ObjectId lineId = testsupport::addEntity(db, line);
    ObjectPtr<Line> open(lineId, OpenMode::ForWrite);
    open->setLayer("WALLS");
    ResBufPtr xdata(buildRbChain({{dxf::kRegAppName, "KQDATA"},
                                  {1000, "cable ^ tray\nsecond line"},
                                  {1040, 2.75},
                                  {1070, short(12)},
                                  {1071, std::int32_t(70000)},
                                  {1010, std::array<double, 3>{1, 2, 3}}}));
    ASSERT_EQ(open->setXData(xdata.get()), Status::Ok);
    // The line is closed here instead of at the end of the function, so it is not left open while
    // the remaining entities are added.
    open.close();

    auto* tray = new TrayRun;
    tray->addVertexAt(0, {0, 0});
    tray->addVertexAt(1, {20, 0}, 0.3);
    tray->trayWidth = 0.375;
    testsupport::addEntity(db, tray);
    auto* refusing = new RefusingRun;
    refusing->addVertexAt(0, {1, 1});
    refusing->addVertexAt(1, {2, 2});
    testsupport::addEntity(db, refusing);

    auto* ghost = new PlaceholderEntity;
    KeptRecord kept;
    kept.className = "GhostFitting";
    kept.dxfName = "KQGHOST";
    // A null entity name, the start and subclass records and the layer precede the class's own
    // items; the test later finds "1=kept text 40=2.5" in the list that comes back.
    kept.entityList.reset(buildRbChain({{dxf::kEntityName, ObjectId()},
                                        {dxf::kStart, "KQGHOST"},
                                        {dxf::kSubclass, "AcDbEntity"},
                                        {dxf::kLayerName, "0"},
                                        {dxf::kSubclass, "KqGhost"},
                                        {1, "kept text"},
                                        {40, 2.5}}));
    ghost->keep(std::move(kept));
    testsupport::addEntity(db, ghost);
}

// The module classes are registered after the host is set up and unregistered after it is torn
// down, so every test can write and read them.
class DxfRoundTripTest : public testsupport::HostTest {
protected:
    void SetUp() override {
        HostTest::SetUp();
        TrayRun::rxInit();
        RefusingRun::rxInit();
    }
    void TearDown() override {
        HostTest::TearDown();
        TrayRun::rxUninit();
        RefusingRun::rxUninit();
    }
    testsupport::TempFolder folder;
};

TEST_F(DxfRoundTripTest, DxfoutThenDxfinGivesEveryEntityBackEqual) {
    Document* original = DocumentManager::instance().newDocument();
    buildDrawing(*original->database());
    Database& source = *original->database();
    ObjectId walls;
    ObjectPtr<SymbolTable>(source.layerTableId(), OpenMode::ForRead)->getAt("WALLS", walls);
    // The current layer and insertion base are set so that header values are checked too.
    source.setClayer(walls);
    source.setInsbase({5, 6, 7});
    // A relative name lies in the output folder, ".dxf" added where it has no extension.
    const std::string previousOutput = shared::HostSettings::instance().outputFolder();
    shared::HostSettings::instance().setOutputFolder(folder.path());
    // "drawing" has no extension, so DXFOUT writes drawing.dxf and DXFIN opens that file into a
    // new document.
    testsupport::feed("DXFOUT\ndrawing\nDXFIN\ndrawing.dxf\n");
    // The loop returns false when every script line succeeded; the failing-file test expects true.
    EXPECT_FALSE(HostLoop().run());
    shared::HostSettings::instance().setOutputFolder(previousOutput);
    EXPECT_TRUE(os::pathExists(folder / "drawing.dxf"));
    Document* read = DocumentManager::instance().currentDocument();
    // A different current document shows that DXFIN made a new drawing rather than reusing the
    // source.
    ASSERT_NE(read, original) << shared::CommandLine::instance().transcript();

    Database& db = *read->database();
    // The entities up to the module's ones come back with every field equal.
    std::vector<EntityFace> faces = modelSpaceFaces(db), originals = modelSpaceFaces(source);
    // Equal sizes of at least three make the end() - 3 slices below valid.
    ASSERT_EQ(faces.size(), originals.size());
    // The last three are left out: the refusing run and the placeholder come back as other
    // classes, and each of the three is checked on its own below.
    EXPECT_EQ(std::vector(faces.begin(), faces.end() - 3),
              std::vector(originals.begin(), originals.end() - 3));
    EXPECT_EQ(blockFaces(db, "ROOMTAG"), blockFaces(source, "ROOMTAG"));
    EXPECT_EQ(blockFaces(db, "ROOMTAG").size(), 2u);
    EXPECT_EQ(symbolRecordName(db.clayer()), "WALLS");
    EXPECT_EQ(db.insbase(), (geom::Point3d{5, 6, 7}));

    // The module's entity comes back as its own class with its field; the one whose reader refuses
    // and the placeholder come back as placeholders of their classes, with their items.
    ObjectPtr<BlockTableRecord> space(db.modelSpaceId(), OpenMode::ForRead);
    const std::vector<ObjectId> ids = space->entityIds();
    // With N ids, N-3, N-2 and N-1 are the tray run, refusing run and placeholder in
    // buildDrawing's order; attributes are not in entityIds, and the reference comes earlier, so
    // the attribute faces in originals do not shift the last three either.
    ObjectPtr<TrayRun> tray(ids[ids.size() - 3], OpenMode::ForRead);
    ASSERT_TRUE(tray);
    EXPECT_EQ(faceOf(ids[ids.size() - 3]), originals[originals.size() - 3]);
    ObjectPtr<PlaceholderEntity> refused(ids[ids.size() - 2], OpenMode::ForRead);
    ASSERT_TRUE(refused);
    EXPECT_EQ(refused->className(), "RefusingRun");
    ResBufPtr refusedList(refused->entityList());
    // The refused polyline's first vertex, (1, 1), comes back as an item with z 0.
    EXPECT_NE(chainText(refusedList.get()).find("10=1,1,0 "), std::string::npos)
        << chainText(refusedList.get());
    ObjectPtr<PlaceholderEntity> ghost(ids.back(), OpenMode::ForRead);
    ASSERT_TRUE(ghost);
    EXPECT_EQ(ghost->className(), "GhostFitting");
    ResBufPtr list(ghost->entityList());
    EXPECT_NE(chainText(list.get()).find("1=kept text 40=2.5 "), std::string::npos) << chainText(list.get());
}

TEST_F(DxfRoundTripTest, AFileThatCannotBeReadOrWrittenFailsTheScriptLine) {
    // The file has a section start and nothing after it, a missing file is never created, and a
    // folder named like a DXF file cannot be written as one.
    folder.write("damaged.dxf", "0\nSECTION\n");
    std::filesystem::create_directory(folder / "folder.dxf");
    const char* scripts[] = {"DXFIN\ndamaged.dxf\n", "DXFIN\nmissing.dxf\n", "DXFOUT\nfolder.dxf\n"};
    const std::string previousOutput = shared::HostSettings::instance().outputFolder();
    shared::HostSettings::instance().setOutputFolder(folder.path());
    for (const char* script : scripts) {
        testsupport::feed(script);
        // Each script is run alone and must report a failed line.
        EXPECT_TRUE(HostLoop().run()) << script << shared::CommandLine::instance().transcript();
    }
    shared::HostSettings::instance().setOutputFolder(previousOutput);
}

TEST_F(DxfRoundTripTest, EveryTypedNameNotEndingInDxfGetsTheExtension) {
    // A point in the name is no extension of a DXF file: only ".dxf" itself, in any case, is.
    const struct {
        const char* typed;
        const char* written;
    } names[] = {{"plan", "plan.dxf"},
                 {"plan-0.5", "plan-0.5.dxf"},
                 {"plan.v2", "plan.v2.dxf"},
                 {"plan.DXF", "plan.DXF"},
                 {"plan.dxf", "plan.dxf"}};
    DocumentManager::instance().newDocument();
    const std::string previousOutput = shared::HostSettings::instance().outputFolder();
    shared::HostSettings::instance().setOutputFolder(folder.path());
    for (const auto& name : names) {
        const std::string typed = std::string(name.typed) + "\n";
        // DXFIN is given the same typed name and must resolve it to the same file DXFOUT wrote.
        testsupport::feed("DXFOUT\n" + typed + "DXFIN\n" + typed);
        EXPECT_FALSE(HostLoop().run()) << name.typed << shared::CommandLine::instance().transcript();
        EXPECT_TRUE(os::pathExists(folder / name.written)) << name.typed;
        // Without the removal, the last case "plan.dxf" would be satisfied by the file the first
        // case "plan" wrote.
        std::filesystem::remove(folder / name.written);
    }
    shared::HostSettings::instance().setOutputFolder(previousOutput);
}

TEST_F(DxfRoundTripTest, TheFileIsReadByAnIndependentReaderWithoutErrors) {
    if (!testsupport::hasEzdxf())
        GTEST_SKIP() << "python3-ezdxf is not installed: the file is not checked by an independent reader";
    Database db;
    buildDrawing(db);
    // Adds the dictionaries, group, paper space and long text so the independent reader sees them
    // too.
    ASSERT_TRUE(testsupport::addObjectsAndSpaces(db));
    // A solid at its default thickness and normal, which the file leaves out as other writers do.
    testsupport::addBlock(db, "PLAIN", {new Solid({0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {1, 1, 0})});
    const std::string path = folder / "drawing.dxf";
    std::string message;
    ASSERT_EQ(writeDxfFile(db, path, message), Status::Ok) << message;
    // The script prints one labelled line for each check and exits with 1 when the audit finds
    // errors.
    const testsupport::ScriptRun run = testsupport::runPython(
        folder,
        "import sys, ezdxf\n"
        "doc = ezdxf.readfile(sys.argv[1])\n"
        "auditor = doc.audit()\n"
        "for error in auditor.errors: print('error:', error.message)\n"
        "kinds = sorted(set(e.dxftype() for e in doc.modelspace()))\n"
        "print(' '.join(kinds))\n"
        "ref = [e for e in doc.modelspace() if e.dxftype() == 'INSERT' and e.dxf.name == 'ROOMTAG'][0]\n"
        "print('attrib', ref.get_attrib_text('ROOM'))\n"
        "line = [e for e in doc.modelspace() if e.dxftype() == 'LINE' and e.dxf.layer == 'WALLS'][0]\n"
        "print('xdata', line.get_xdata('KQDATA')[0].value)\n"
        "group = doc.groups.get('房间')\n"
        "print('group', group.dxf.description, len(group))\n"
        "mixed = doc.rootdict['KQ_SETTINGS']['线路']['MIXED']\n"
        "print('xrecord', mixed.dxftype(), mixed.tags[0].value)\n"
        "noted = [e for e in doc.modelspace() if e.has_extension_dict][0]\n"
        "print('xdict', noted.get_extension_dict()['KQ_NOTE'].tags[0].value)\n"
        "print('paper', [e.dxftype() for e in doc.layouts.get('Layout1')])\n"
        "print('mtext', max(len(e.text) for e in doc.modelspace().query('MTEXT')))\n"
        "solid = doc.modelspace().query('SOLID')[0]\n"
        "corners = solid.ocs().points_to_wcs(solid.dxf.get(f'vtx{i}') for i in range(4))\n"
        "print('solid', *(tuple(round(c, 9) + 0 for c in p) for p in corners), solid.dxf.thickness)\n"
        "import ezdxf.bbox\n"
        "print('measured', [e.dxf.name for e in doc.modelspace().query('INSERT') if "
        "ezdxf.bbox.extents([e]).has_data])\n"
        "print('defaults written', sorted({e.dxftype() for e in doc.entitydb.values() if "
        "(e.dxf.hasattr('thickness') and e.dxf.thickness == 0) or "
        "(e.dxf.hasattr('extrusion') and tuple(e.dxf.extrusion) == (0, 0, 1))}))\n"
        "sys.exit(1 if auditor.has_errors else 0)\n",
        path);
    const std::string& text = run.output;
    EXPECT_EQ(run.status, 0) << text;
    // Each kind must appear in the sorted list of model-space kinds the script prints.
    for (const char* kind : {"ARC", "ATTDEF", "CIRCLE", "INSERT", "LINE", "LWPOLYLINE", "MTEXT", "POINT",
                             "POLYLINE", "SOLID", "TEXT"})
        EXPECT_NE(text.find(kind), std::string::npos) << kind << " in " << text;
    EXPECT_NE(text.find("attrib 205 Büro"), std::string::npos) << text;
    EXPECT_NE(text.find("xdata cable"), std::string::npos) << text;
    // "mtext 600" is the character count of longMTextContents, and "2" in the group line is its
    // two members.
    for (const char* seen :
         {"group 编号线 numbers 2", "xrecord XRECORD 弱电 cable", "xdict tray run", "paper ['LINE']",
          "mtext 600", "solid (1.0, 2.0, 3.0) (9.0, 2.0, 3.0) (1.0, 7.0, 3.0) (8.0, 6.0, 3.0) 1.5",
          "measured ['DOOR', 'ROOMTAG']", "defaults written []"})
        EXPECT_NE(text.find(seen), std::string::npos) << seen << " in " << text;
}

} // namespace
