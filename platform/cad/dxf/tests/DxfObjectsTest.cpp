// What a DXF file keeps beside the entities of the model space: the named-object dictionary and
// the dictionaries under it, xrecords, extension dictionaries, groups, the paper space and long
// multi-line texts go out and come back with every declared field equal, references following the
// objects they name.
#include "EzdxfScript.h"

#include "cad/BlockTable.h"
#include "cad/Dictionary.h"
#include "cad/ObjectPtr.h"
#include "cad/Placeholder.h"
#include "cad/SymbolTable.h"
#include "cad/Xrecord.h"
#include "cad/data/Group.h"
#include "cad/dxf/DxfFile.h"
#include "cad/entities/Circle.h"
#include "cad/entities/Line.h"
#include "cad/entities/MText.h"
#include "os/Utf8.h"
#include "testing/Drawing.h"
#include "testing/FieldDump.h"
#include "testing/ObjectsDrawing.h"
#include "testing/TempFolder.h"

#include <gtest/gtest.h>

#include <map>
#include <sstream>

// An object class of a module, filed through its declaration alone.
class KqSetting : public cad::DbObject {
    CAD_RX_DECLARE(KqSetting)
public:
    std::string label;
    double width = 0;
    cad::ObjectId target;
    void fields(cad::FieldVisitor& visitor) override {
        visitor.subclass("KqSetting");
        visitor.text(1, label);
        visitor.real(40, width);
        visitor.id(340, target, cad::IdKind::SoftPointer, nullptr);
    }
};
CAD_RX_DEFINE_FULL(KqSetting, cad::DbObject, "KQSETTING", "TestModule", 25, 0, 1023, new KqSetting)

// An entity class of a module that refers to another entity (a leader to its equipment).
class KqLink : public cad::Line {
    CAD_RX_DECLARE(KqLink)
public:
    cad::ObjectId target;
    void fields(cad::FieldVisitor& visitor) override {
        Line::fields(visitor);
        visitor.subclass("KqLink");
        visitor.id(340, target, cad::IdKind::SoftPointer, cad::Entity::desc());
    }
};
CAD_RX_DEFINE_FULL(KqLink, cad::Line, "KQLINK", "TestModule", 25, 0, 1023, new KqLink)

namespace {

using namespace cad;

// Every object of the drawing that the test looks at, under a name that does not depend on
// handles: entities by their space and place, objects by their path from the named-object
// dictionary or from the entity whose extension dictionary holds them.
class ObjectNames {
public:
    explicit ObjectNames(const Database& db) {
        for (const auto& [space, prefix] :
             {std::pair{db.modelSpaceId(), "model"}, {db.paperSpaceId(), "paper"}}) {
            ObjectPtr<BlockTableRecord> block(space, OpenMode::ForRead);
            const std::vector<ObjectId> ids = block->entityIds();
            for (std::size_t i = 0; i < ids.size(); ++i)
                add(ids[i], prefix + std::string("#") + std::to_string(i));
        }
        add(db.namedObjectsDictionaryId(), "");
        for (const auto& [table, prefix] :
             {std::pair{db.layerTableId(), "layer:"}, {db.blockTableId(), "block:"}}) {
            ObjectPtr<SymbolTable> records(table, OpenMode::ForRead);
            for (const ObjectId id : records->recordIds())
                add(id, prefix + symbolRecordName(id));
        }
    }

    std::string nameOf(ObjectId id) const {
        const auto found = names.find(id);
        return id.isNull() ? "null" : found == names.end() ? "unknown" : found->second;
    }

    std::map<ObjectId, std::string> names;

private:
    void add(ObjectId id, const std::string& name) {
        names[id] = name;
        ObjectPtr<DbObject> object(id, OpenMode::ForRead);
        if (!object)
            return;
        if (const auto* dictionary = rxCast<Dictionary>(object.get()))
            for (const auto& [entry, entryId] : dictionary->entries())
                add(entryId, name + "/" + entry);
        if (!object->extensionDictionary().isNull())
            add(object->extensionDictionary(), name + "/xdict");
    }
};

// The declared fields with references as the names of the objects they name, records by name and
// chains item by item, references and binary chunks included.
class StableDump : public testsupport::FieldDump {
public:
    explicit StableDump(const ObjectNames& names) : m_names(names) {}
    void id(short code, ObjectId& value, IdKind, const RxClass*) override {
        fields.push_back({std::to_string(code) + ": " + m_names.nameOf(value)});
    }
    void ids(short code, std::vector<ObjectId>& values, IdKind how, const RxClass*) override {
        std::string text = std::to_string(code) + ":";
        if (how != IdKind::HardOwnership)
            for (ObjectId value : values)
                text += " " + m_names.nameOf(value);
        fields.push_back({text});
    }
    void recordName(short code, ObjectId& record, TableOf) override {
        fields.push_back({std::to_string(code) + ": " + symbolRecordName(record)});
    }
    void chain(ResBufPtr& value) override {
        std::ostringstream text;
        text.precision(17);
        for (const ResBuf* rb = value.get(); rb; rb = rb->rbnext) {
            text << rb->restype << '=';
            switch (rbStorageOf(rb->restype)) {
            case RbStorage::Text:
                text << rb->resval.rstring;
                break;
            case RbStorage::Real:
                text << rb->resval.rreal;
                break;
            case RbStorage::Short:
                text << rb->resval.rint;
                break;
            case RbStorage::Long:
                text << rb->resval.rlong;
                break;
            case RbStorage::Int64:
                text << rb->resval.rint64;
                break;
            case RbStorage::Point:
                text << rb->resval.rpoint[0] << ',' << rb->resval.rpoint[1] << ',' << rb->resval.rpoint[2];
                break;
            case RbStorage::Id:
                text << m_names.nameOf(rb->resval.rlname);
                break;
            case RbStorage::Binary:
                for (int i = 0; i < rb->resval.rbinary.clen; ++i)
                    text << int(static_cast<unsigned char>(rb->resval.rbinary.buf[i])) << '.';
                break;
            case RbStorage::None:
                break;
            }
            text << ' ';
        }
        fields.push_back({"chain: " + text.str()});
    }

private:
    const ObjectNames& m_names;
};

// Each named object's kind, owner, declared fields and extended data.
std::map<std::string, std::string> facesOf(const Database& db) {
    const ObjectNames names(db);
    std::map<std::string, std::string> faces;
    for (const auto& [id, name] : names.names) {
        ObjectPtr<DbObject> object(id, OpenMode::ForRead);
        if (!object)
            continue;
        std::string face = object->dxfName() + " owned by " + names.nameOf(object->ownerId());
        if (const auto* entity = rxCast<Entity>(object.get()))
            face += " on " + entity->layer();
        StableDump dump(names);
        const_cast<DbObject&>(*object).fields(dump);
        for (const auto& field : dump.fields)
            face += " [" + field.text + "]";
        ResBufPtr xdata(object->xData());
        ResBufPtr xdataCopy(copyRbChain(xdata.get()));
        dump.chain(xdataCopy);
        face += " xdata " + dump.fields.back().text;
        faces[name] = face;
    }
    return faces;
}

// The drawing of dictionaries, xrecords, a group and the spaces, with an object of a module class
// in the named-object dictionary.
class DxfObjectsTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_EQ(KqSetting::rxInit(), Status::Ok);
        ASSERT_EQ(KqLink::rxInit(), Status::Ok);
        ASSERT_TRUE(testsupport::addObjectsAndSpaces(db));
        // A link to an entity that comes after it in the file.
        auto* link = new KqLink;
        const ObjectId linkId = testsupport::addEntity(db, link);
        const ObjectId equipment = testsupport::addEntity(db, new Circle({40, 40, 0}, 1));
        ObjectPtr<KqLink>(linkId, OpenMode::ForWrite)->target = equipment;
        auto* setting = new KqSetting;
        setting->label = "桥架 width";
        setting->width = 0.375;
        setting->target =
            ObjectPtr<BlockTableRecord>(db.modelSpaceId(), OpenMode::ForRead)->entityIds().front();
        ObjectPtr<Dictionary> named(db.namedObjectsDictionaryId(), OpenMode::ForWrite);
        ObjectId id;
        ASSERT_EQ(named->setAt("KQ_MODULE", setting, id), Status::Ok);
        setting->close();
    }
    void TearDown() override {
        KqSetting::rxUninit();
        KqLink::rxUninit();
    }

    // Writes the drawing to a DXF file and reads it back.
    std::unique_ptr<Database> throughDxf(Database& drawing, const std::string& name) {
        const std::string path = folder / name;
        std::string message;
        std::unique_ptr<Database> back;
        EXPECT_EQ(writeDxfFile(drawing, path, message), Status::Ok) << message;
        EXPECT_EQ(readDxfFile(path, back, message), Status::Ok) << message;
        return back;
    }

    Database db;
    testsupport::TempFolder folder;
};

TEST_F(DxfObjectsTest, DictionariesXrecordsGroupsAndSpacesComeBackEqual) {
    std::unique_ptr<Database> back = throughDxf(db, "objects.dxf");
    ASSERT_TRUE(back);

    const std::map<std::string, std::string> faces = facesOf(*back), originals = facesOf(db);
    EXPECT_EQ(faces, originals);
    // What the comparison covers is there to compare.
    for (const char* name : {"layer:KQ_LAYER/xdict/KQ_NOTE", "block:*Model_Space/xdict/KQ_NOTE",
                             "/ACAD_GROUP/房间", "/KQ_SETTINGS/线路/MIXED", "/KQ_TABLE",
                             "model#0/xdict/KQ_NOTE", "/KQ_SETTINGS/线路/xdict/KQ_LEVEL", "paper#0"})
        EXPECT_TRUE(faces.contains(name)) << name;
    EXPECT_NE(faces.at("/ACAD_GROUP/房间").find("340: model#1 model#0"), std::string::npos)
        << faces.at("/ACAD_GROUP/房间");
    // Each member lists its group among its reactors again, as the group is found from its members.
    for (const ObjectId id : back->objectIds()) {
        ObjectPtr<Group> group(id, OpenMode::ForRead);
        if (!group)
            continue;
        for (const ObjectId member : group->allEntityIds()) {
            ObjectPtr<Entity> entity(member, OpenMode::ForRead);
            ASSERT_TRUE(entity);
            EXPECT_EQ(entity->persistentReactors(), std::vector<ObjectId>{id});
        }
    }
    EXPECT_NE(faces.at("/KQ_SETTINGS/线路/MIXED").find("340=model#0 310=1.255.16. "), std::string::npos)
        << faces.at("/KQ_SETTINGS/线路/MIXED");
    EXPECT_NE(faces.at("/KQ_MODULE")
                  .find("KQSETTING owned by  [100: KqSetting] [1: 桥架 width] [40: 0.375] [340: model#0]"),
              std::string::npos)
        << faces.at("/KQ_MODULE");
    EXPECT_NE(faces.at("model#3").find("KQLINK"), std::string::npos) << faces.at("model#3");
    EXPECT_NE(faces.at("model#3").find("[340: model#4]"), std::string::npos) << faces.at("model#3");

    // The drawing read holds together as a drawing file of its own.
    const std::string dwg = folder / "objects.dwg";
    ASSERT_EQ(back->saveAs(dwg), Status::Ok);
    Database again(false);
    ASSERT_EQ(again.readDwgFile(dwg), Status::Ok);
    EXPECT_EQ(facesOf(again), originals);
}

// An erased entity's extension dictionary and its record, which stay in the drawing while the
// erase can be undone, leave the file with the entity: no record is owned by what the file lacks.
TEST_F(DxfObjectsTest, AnErasedEntitysExtensionDictionaryLeavesTheFileWithIt) {
    ObjectId noted, dictionary;
    for (const ObjectId id : ObjectPtr<BlockTableRecord>(db.modelSpaceId(), OpenMode::ForRead)->entityIds())
        if (ObjectPtr<Entity> entity(id, OpenMode::ForWrite);
            entity && !entity->extensionDictionary().isNull()) {
            noted = id;
            dictionary = entity->extensionDictionary();
            ASSERT_EQ(entity->erase(), Status::Ok);
            break;
        }
    ASSERT_FALSE(noted.isNull());
    const std::string text = dxfText(db);
    EXPECT_EQ(text.find("\n  5\n" + dictionary.handle().text() + "\n"), std::string::npos);
    EXPECT_EQ(text.find("\n330\n" + noted.handle().text() + "\n"), std::string::npos);
    if (!testsupport::hasEzdxf())
        return;
    const std::string path = folder / "erased.dxf";
    std::string message;
    ASSERT_EQ(writeDxfFile(db, path, message), Status::Ok) << message;
    const testsupport::ScriptRun run =
        testsupport::runPython(folder,
                               "import sys, ezdxf\n"
                               "auditor = ezdxf.readfile(sys.argv[1]).audit()\n"
                               "for fix in auditor.fixes: print('fix:', fix.message)\n"
                               "sys.exit(1 if auditor.has_errors else 0)\n",
                               path);
    EXPECT_EQ(run.status, 0) << run.output;
    EXPECT_EQ(run.output, "") << "the independent reader has nothing to fix";
}

TEST_F(DxfObjectsTest, ALongMTextGoesOutInChunksOfWholeCharacters) {
    const std::string text = dxfText(db);
    // The items of the MTEXT record: code and value lines in pairs up to the next record.
    std::istringstream lines(text.substr(text.find("\nMTEXT\n") + 7));
    std::vector<std::string> chunks;
    std::string last, code, value;
    while (std::getline(lines, code) && std::getline(lines, value) && code != "  0") {
        if (code == "  3")
            chunks.push_back(value);
        else if (code == "  1")
            last = value;
    }
    ASSERT_GE(chunks.size(), 2u);
    std::string joined;
    for (const std::string& chunk : chunks) {
        EXPECT_LE(chunk.size(), 250u);
        EXPECT_GE(chunk.size(), 248u);
        EXPECT_TRUE(os::isValidUtf8(chunk)) << chunk;
        joined += chunk;
    }
    EXPECT_EQ(joined + last, testsupport::longMTextContents());
}

// Where the module is absent its objects are kept as placeholders with their items, and a file
// written from that drawing gives them back whole once the module is there again.
TEST_F(DxfObjectsTest, AModuleObjectIsKeptWholeWhereItsModuleIsAbsent) {
    const std::map<std::string, std::string> originals = facesOf(db);
    const std::string path = folder / "module.dxf";
    std::string message;
    ASSERT_EQ(writeDxfFile(db, path, message), Status::Ok) << message;
    KqSetting::rxUninit();
    std::unique_ptr<Database> without;
    ASSERT_EQ(readDxfFile(path, without, message), Status::Ok) << message;
    {
        ObjectId id;
        ObjectPtr<Dictionary>(without->namedObjectsDictionaryId(), OpenMode::ForRead)->getAt("KQ_MODULE", id);
        ObjectPtr<PlaceholderObject> kept(id, OpenMode::ForRead);
        ASSERT_TRUE(kept);
        EXPECT_EQ(kept->className(), "KqSetting");
        EXPECT_EQ(kept->dxfName(), "KQSETTING");
    }

    ASSERT_EQ(KqSetting::rxInit(), Status::Ok);
    std::unique_ptr<Database> again = throughDxf(*without, "kept.dxf");
    ASSERT_TRUE(again);
    EXPECT_EQ(facesOf(*again), originals);
}

// A file another writer made: its groups, xrecords, extension dictionaries, paper space and long
// multi-line text come in the same way, with the objects it keeps of its own (layouts, styles) as
// placeholders.
TEST_F(DxfObjectsTest, AFileOfAnotherWriterComesInWithItsObjects) {
    if (!testsupport::hasEzdxf())
        GTEST_SKIP() << "python3-ezdxf is not installed: there is no file of another writer to read";
    const std::string path = folder / "other.dxf";
    const testsupport::ScriptRun run = testsupport::runPython(
        folder,
        "import sys, ezdxf\n"
        "doc = ezdxf.new('R2007')\n"
        "msp = doc.modelspace()\n"
        "a = msp.add_line((0, 0), (1, 1))\n"
        "b = msp.add_circle((5, 5), 2)\n"
        "group = doc.groups.new('房间')\n"
        "group.extend([a, b])\n"
        "group.dxf.description = '编号线'\n"
        "x = doc.objects.add_xrecord(doc.rootdict.dxf.handle)\n"
        "x.reset([(1, '弱电'), (40, 1.5), (70, 3), (10, (1, 2, 3)), (340, b.dxf.handle)])\n"
        "doc.rootdict['KQ_X'] = x\n"
        "note = a.new_extension_dict().add_xrecord('KQ_NOTE')\n"
        "note.reset([(1, 'tray run')])\n"
        "doc.layout('Layout1').add_line((0, 0), (3, 3))\n"
        "msp.add_mtext('L线' * 300)\n"
        "doc.saveas(sys.argv[1])\n",
        path);
    ASSERT_EQ(run.status, 0) << run.output;
    std::unique_ptr<Database> back;
    std::string message;
    ASSERT_EQ(readDxfFile(path, back, message), Status::Ok) << message;

    const std::map<std::string, std::string> faces = facesOf(*back);
    auto expectIn = [&faces](const std::string& name, const std::string& part) {
        ASSERT_TRUE(faces.contains(name)) << name;
        EXPECT_NE(faces.at(name).find(part), std::string::npos) << faces.at(name);
    };
    expectIn("/ACAD_GROUP/房间", "[300: 编号线] [70: 0] [71: 1] [340: model#0 model#1]");
    expectIn("/KQ_X", "chain: 1=弱电 40=1.5 70=3 10=1,2,3 340=model#1 ");
    expectIn("model#0/xdict/KQ_NOTE", "chain: 1=tray run ");
    expectIn("model#2", "[1: " + testsupport::longMTextContents() + "]");
    expectIn("paper#0", "LINE owned by");
}

} // namespace
