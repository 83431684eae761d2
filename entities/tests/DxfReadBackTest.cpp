// With the module loaded, a drawing holding one entity of every family, each with extended data,
// goes out through DXFOUT and comes back through DXFIN: the file is read, every entity comes back
// as its family with its extended data and common properties whole, and with what its DXF record
// carries (the polyline of the polyline families) and nothing more of its own data.

#include "entities/lines/connections/KQGPLine.h"
#include "entities/lines/counting/FCountLine.h"
#include "entities/lines/leaders/FCLeader.h"
#include "entities/lines/leaders/FNCLeader.h"
#include "entities/lines/numbers/FNUMLine.h"
#include "entities/lines/numbers/FRoomLine.h"
#include "entities/trays/cabletray/FCQJLine.h"
#include "entities/trays/cabletray/QJLineData.h"
#include "entities/trays/equipref/FNCRef.h"
#include "entities/trays/pasline/FCPASLine.h"
#include "entities/trays/trayline/FNQJLine.h"

#include "ScratchInstallation.h"
#include "testing/Drawing.h"
#include "testing/FieldDump.h"
#include "testing/HostTest.h"
#include "testing/Input.h"
#include "testing/PythonScript.h"

#include "cad/BlockTable.h"
#include "cad/ObjectPtr.h"
#include "cad/SymbolTable.h"
#include "cad/entities/Line.h"
#include "hostapp/session/HostLoop.h"
#include "os/NumberText.h"

#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <string>
#include <vector>

namespace {

using cad::Entity;

// One family: a sample with its own data set off the defaults, and that data written out (null for
// a family with no data of its own). The older leader is upgraded to the current one whenever a
// drawing holding it opens, the drawing DXFIN reads too.
struct FamilyCase {
    const char* dxfName;
    Entity* (*make)(cad::Database& db);
    std::string (*ownData)(const Entity& entity);
    bool upgradedOnOpen = false;
};

std::string n(double value) {
    return os::formatFixed(value, 2);
}

template <class Line> Line* through(Line* line, std::initializer_list<geom::Point2d> points) {
    for (const geom::Point2d& p : points)
        line->addVertexAt(line->numVerts(), p, 0, 0, 0);
    return line;
}

template <class Line> Line* labelLine() {
    auto* line = through(new Line, {{0, 0}, {3000, 2000}, {3000, 4000}});
    line->LW = 50;
    line->m_data.emplace_back().room = "配电间";
    return line;
}

template <class Line> std::string labelData(const Entity& entity) {
    const auto& line = static_cast<const Line&>(entity);
    return "LW " + n(line.LW) + " records " + std::to_string(line.m_data.size());
}

template <class Leader> std::string leaderData(const Entity& entity) {
    const LeaderData& data = static_cast<const Leader&>(entity).data();
    return "lines " + std::to_string(data.lines.size()) + " height " + n(data.textHeight);
}

const FamilyCase kFamilies[] = {
    {"FCQJLINE",
     [](cad::Database&) -> Entity* {
         auto* tray = new FCQJLine(cad::Point3dArray{{0, 0, 0}, {3000, 0, 0}, {3000, 2000, 0}});
         tray->TEXTH = 250;
         tray->LINETYPE = "DASHED";
         return tray;
     },
     [](const Entity& entity) {
         const auto& tray = static_cast<const FCQJLine&>(entity);
         return "TEXTH " + n(tray.TEXTH) + " " + tray.LINETYPE;
     }},
    {"FNQJLINE",
     [](cad::Database&) -> Entity* {
         return through(new FNQJLine, {{0, 0}, {2500, 3500}});
     },
     nullptr},
    {"FCPASLINE",
     [](cad::Database&) -> Entity* {
         auto* line = through(new FCPASLine, {{0, 0}, {4000, 0}});
         line->m_devices = {{1000, 0, 0}, {3000, 0, 0}};
         line->LTYPE = "RVV 2*1.5";
         return line;
     },
     [](const Entity& entity) {
         const auto& line = static_cast<const FCPASLine&>(entity);
         return "devices " + std::to_string(line.m_devices.size()) + " " + line.LTYPE;
     }},
    {"KQNINSERT",
     [](cad::Database& db) -> Entity* {
         auto* ref = new FNCRef;
         ref->setBlockTableRecord(
             testsupport::addBlock(db, "配电箱", {new cad::Line({0, 0, 0}, {100, 50, 0})}));
         ref->setPosition({1000, 2000, 0});
         return ref;
     },
     [](const Entity& entity) {
         const auto& ref = static_cast<const FNCRef&>(entity);
         return "block '" + cad::symbolRecordName(ref.blockTableRecord()) + "' at " + n(ref.position().x);
     }},
    {"FCLEADER",
     [](cad::Database&) -> Entity* {
         auto* leader = through(new FCLeader, {{0, 0}, {1500, 2600}, {2300, 2600}});
         leader->data().lines = {{"配电箱 AL1"}};
         leader->data().textHeight = 250;
         return leader;
     },
     &leaderData<FCLeader>, true},
    {"FNCLEADER",
     [](cad::Database&) -> Entity* {
         auto* leader = new FNCLeader({0, 0, 0}, {1500, 2600, 0});
         leader->data().lines = {{"配电箱 AL1"}};
         leader->data().textHeight = 250;
         return leader;
     },
     &leaderData<FNCLeader>},
    {"FNUMLINE", [](cad::Database&) -> Entity* { return labelLine<FNUMLine>(); }, &labelData<FNUMLine>},
    {"FROOMLINE", [](cad::Database&) -> Entity* { return labelLine<FRoomLine>(); }, &labelData<FRoomLine>},
    {"FCOUNTLINE",
     [](cad::Database&) -> Entity* {
         auto* line = through(new FCountLine, {{0, 0}, {5000, 2000}});
         FCountData data = line->data();
         data.floor = "3F";
         line->setData(data);
         line->setLineWidth(2.5);
         return line;
     },
     [](const Entity& entity) {
         const auto& line = static_cast<const FCountLine&>(entity);
         return "floor " + line.data().floor + " width " + n(line.lineWidth());
     }},
    {"KQGPLINE",
     [](cad::Database&) -> Entity* {
         auto* line = through(new KQGPLine, {{0, 0}, {3000, 2000}});
         line->put_isK(true);
         line->put_kLength(150);
         return line;
     },
     [](const Entity& entity) {
         const auto& line = static_cast<const KQGPLine&>(entity);
         return "isK " + std::to_string(line.get_isK()) + " kLength " + n(line.get_kLength());
     }},
};

// The extended data every sample carries, of the application the module tags its lines with.
cad::ResBuf* sampleXData() {
    return cad::buildRbChain({{cad::dxf::kRegAppName, kTrayXData},
                              {1000, "桥架 A"},
                              {1040, 2.75},
                              {1070, short(12)},
                              {1071, std::int32_t(70000)},
                              {1010, std::array<double, 3>{1, 2, 3}}});
}

// A chain as text (see FieldDump::chain).
std::string chainText(const cad::ResBuf* chain) {
    testsupport::FieldDump dump;
    cad::ResBufPtr copy(cad::copyRbChain(chain));
    dump.chain(copy);
    return dump.fields[0].text;
}

// What comes back of an entity whatever its family: its kind, colour, layer, extended data and,
// for the polyline families, its vertices.
std::string commonFace(const Entity& entity) {
    std::string face =
        entity.dxfName() + " colour " + std::to_string(entity.colorIndex()) + " on " + entity.layer();
    cad::ResBufPtr xdata(entity.xData());
    face += " xdata " + chainText(xdata.get());
    if (const auto* line = cad::rxCast<cad::Polyline>(&entity))
        for (unsigned i = 0; i < line->numVerts(); ++i) {
            geom::Point3d p;
            line->getPointAt(i, p);
            face += " (" + n(p.x) + "," + n(p.y) + ")";
        }
    return face;
}

class DxfReadBack : public testsupport::HostTest, protected testsupport::ScratchInstallation {
protected:
    void SetUp() override {
        HostTest::SetUp();
        ASSERT_EQ(cad::ModuleLoader::instance().load("Pardel.arx"), cad::Status::Ok)
            << cad::ModuleLoader::instance().lastError();
        shared::HostSettings::instance().setOutputFolder(root.path());
    }

    // One sample of every family in the drawing, on a layer of their own, in colour 3, each with
    // the extended data.
    void drawEveryFamily(cad::Database& db) {
        testsupport::addLayer(db, {"KQ桥架"});
        testsupport::addRegApp(db, kTrayXData);
        for (const FamilyCase& family : kFamilies) {
            Entity* entity = family.make(db);
            entity->setColorIndex(3);
            const cad::ObjectId id = testsupport::addEntity(db, entity);
            cad::ObjectPtr<Entity> open(id, cad::OpenMode::ForWrite);
            ASSERT_EQ(open->setLayer("KQ桥架"), cad::Status::Ok) << family.dxfName;
            cad::ResBufPtr xdata(sampleXData());
            ASSERT_EQ(open->setXData(xdata.get()), cad::Status::Ok) << family.dxfName;
        }
    }

    std::vector<cad::ObjectId> modelSpace(cad::Database& db) {
        cad::ObjectPtr<cad::BlockTableRecord> space(db.modelSpaceId(), cad::OpenMode::ForRead);
        return space->entityIds();
    }
};

TEST_F(DxfReadBack, EveryFamilyComesBackWithItsExtendedDataAndWhatItsRecordCarries) {
    cad::Document* original = cad::DocumentManager::instance().newDocument();
    drawEveryFamily(*original->database());
    std::vector<std::string> written;
    for (cad::ObjectId id : modelSpace(*original->database())) {
        cad::ObjectPtr<Entity> entity(id, cad::OpenMode::ForRead);
        written.push_back(commonFace(*entity));
    }

    testsupport::feed("DXFOUT\nfamilies\nDXFIN\nfamilies\n");
    EXPECT_FALSE(cad::HostLoop().run()) << shared::CommandLine::instance().transcript();
    cad::Document* read = cad::DocumentManager::instance().currentDocument();
    ASSERT_NE(read, original) << shared::CommandLine::instance().transcript();

    // In their order, the upgraded leader last.
    const std::vector<cad::ObjectId> ids = modelSpace(*read->database());
    ASSERT_EQ(ids.size(), std::size(kFamilies));
    std::size_t next = 0;
    for (std::size_t i = 0; i < std::size(kFamilies); ++i) {
        const FamilyCase& family = kFamilies[i];
        if (family.upgradedOnOpen)
            continue;
        SCOPED_TRACE(family.dxfName);
        cad::ObjectPtr<Entity> entity(ids[next++], cad::OpenMode::ForRead);
        ASSERT_TRUE(entity);
        EXPECT_EQ(entity->isA()->dxfName(), family.dxfName) << "read as " << entity->isA()->name();
        EXPECT_EQ(commonFace(*entity), written[i]);
        if (!family.ownData)
            continue;
        // Its own data is that of a new entity of its family, as the file's reader makes one: the
        // sample's data did not travel.
        std::unique_ptr<Entity> blank(cad::rxCast<Entity>(entity->isA()->create()));
        cad::Database scratch;
        std::unique_ptr<Entity> sample(family.make(scratch));
        EXPECT_EQ(family.ownData(*entity), family.ownData(*blank));
        EXPECT_NE(family.ownData(*sample), family.ownData(*blank)) << "the sample sets no data of its own";
    }
    // The older leader was read, and the drawing opened with the current leader in its place, on
    // its layer with its colour.
    cad::ObjectPtr<FNCLeader> upgraded(ids.back(), cad::OpenMode::ForRead);
    ASSERT_TRUE(upgraded);
    EXPECT_EQ(upgraded->layer(), "KQ桥架");
    EXPECT_EQ(upgraded->colorIndex(), 3);
}

// The equipment reference's record names its block for other programs; an independent reader
// finds the name and every family's extended data in the file DXFOUT wrote.
TEST_F(DxfReadBack, AnIndependentReaderFindsTheReferencesBlockNameAndEveryFamilysExtendedData) {
    if (!testsupport::hasPythonModule("ezdxf"))
        GTEST_SKIP() << "python3-ezdxf is not installed: the file is not checked by an independent reader";
    drawEveryFamily(*cad::DocumentManager::instance().newDocument()->database());
    testsupport::feed("DXFOUT\nfamilies\n");
    ASSERT_FALSE(cad::HostLoop().run()) << shared::CommandLine::instance().transcript();
    const testsupport::ScriptRun run = testsupport::runPython(
        root,
        "import sys, ezdxf\n"
        "doc = ezdxf.readfile(sys.argv[1])\n"
        "for e in doc.modelspace():\n"
        "    names = [t.value for part in e.xtags.subclasses for t in part if t.code == 2]\n"
        "    print(e.dxftype(), e.get_xdata('" +
            std::string(kTrayXData) + "')[0].value, *names)\n",
        root / "families.dxf");
    EXPECT_EQ(run.status, 0) << run.output;
    std::string expected;
    for (const FamilyCase& family : kFamilies)
        expected += std::string(family.dxfName) + " 桥架 A" +
                    (std::string(family.dxfName) == "KQNINSERT" ? " 配电箱" : "") + "\n";
    EXPECT_EQ(run.output, expected);
}

} // namespace
