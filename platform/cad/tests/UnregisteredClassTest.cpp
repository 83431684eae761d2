// Objects of a class no one registered (a module's objects made while the module defining their
// class was never started): the dump lists them, the drawing file and DXF write them, by their C++
// class and with their own fields, and each says so, instead of reaching for a class that is not
// there.

#include "cad/Dictionary.h"
#include "cad/DrawingDump.h"
#include "cad/DrawingFile.h"
#include "cad/FieldVisitor.h"
#include "cad/ObjectPtr.h"
#include "cad/Placeholder.h"
#include "cad/dxf/DxfFile.h"
#include "shared/CommandLine.h"
#include "testing/Drawing.h"
#include "testing/PythonScript.h"
#include "testing/TempFolder.h"

#include <gtest/gtest.h>

#include <string>

// An entity and an object of a module whose classes are never registered here (no rxInit).
class Beacon : public cad::Entity {
    CAD_RX_DECLARE(Beacon)
public:
    geom::Point3d place{1, 2, 0};
    double reach = 3.5;

    void fields(cad::FieldVisitor& visitor) override {
        visitor.subclass("KqBeacon");
        visitor.point(10, place);
        visitor.real(40, reach);
    }
};
CAD_RX_DEFINE(Beacon, cad::Entity, "KQBEACON")

class Tally : public cad::DbObject {
    CAD_RX_DECLARE(Tally)
public:
    std::string count = "12";

    void fields(cad::FieldVisitor& visitor) override {
        visitor.subclass("KqTally");
        visitor.text(1, count);
    }
};
CAD_RX_DEFINE(Tally, cad::DbObject, "KQTALLY")

namespace {

using namespace cad;

class UnregisteredClassTest : public testsupport::WorkingDrawing {
protected:
    UnregisteredClassTest() {
        beacon = add(new Beacon);
        ObjectPtr<Dictionary> named(db.namedObjectsDictionaryId(), OpenMode::ForWrite);
        auto* tally = new Tally;
        named->setAt("KQ_TALLY", tally, tallyId);
        tally->close();
        shared::CommandLine::instance().clear();
    }

    ObjectId beacon;
    ObjectId tallyId;
    testsupport::TempFolder folder;
};

TEST_F(UnregisteredClassTest, TheDumpListsThemByTheirOwnClassWithTheirFields) {
    ASSERT_EQ(Beacon::desc(), nullptr);
    const std::string dump = dumpDrawing(db);
    EXPECT_NE(dump.find("model space\n  " + beacon.handle().text() +
                        " Beacon (class not registered): 8=\"0\" 10=1.0000,2.0000,0.0000 40=3.5000\n"),
              std::string::npos)
        << dump;
    EXPECT_NE(
        dump.find("\"KQ_TALLY\" " + tallyId.handle().text() + " Tally (class not registered): 1=\"12\"\n"),
        std::string::npos)
        << dump;
}

// Written by their C++ class's name, they read back as placeholders of that name where the class is
// still missing, the entity with its items.
TEST_F(UnregisteredClassTest, TheDrawingFileWritesThemUnderTheirOwnClassAndSaysSo) {
    ASSERT_EQ(db.saveAs(folder / "beacon.dwg"), Status::Ok);
    EXPECT_EQ(shared::CommandLine::instance().takeTranscript(),
              "\nClass Beacon is not registered: 1 object written as Beacon records."
              "\nClass Tally is not registered: 1 object written as Tally records.");

    Database read(false);
    ASSERT_EQ(read.readDwgFile(folder / "beacon.dwg"), Status::Ok);
    ObjectPtr<PlaceholderEntity> kept(read.handleToId(beacon.handle()), OpenMode::ForRead);
    ASSERT_TRUE(kept);
    EXPECT_EQ(kept->className(), "Beacon");
    EXPECT_EQ(kept->dxfName(), "Beacon");
    const std::string dump = dumpDrawing(read);
    EXPECT_NE(dump.find(" PlaceholderEntity: 0=\"Beacon\" 8=\"0\" 10=1.0000,2.0000,0.0000 40=3.5000\n"),
              std::string::npos)
        << dump;
    ObjectPtr<PlaceholderObject> tally(read.handleToId(tallyId.handle()), OpenMode::ForRead);
    ASSERT_TRUE(tally);
    EXPECT_EQ(tally->className(), "Tally");
}

TEST_F(UnregisteredClassTest, DxfWritesTheEntityAmongTheEntitiesAndTheObjectAmongTheObjectsAndSaysSo) {
    std::string message;
    ASSERT_EQ(writeDxfFile(db, folder / "beacon.dxf", message), Status::Ok) << message;
    EXPECT_EQ(shared::CommandLine::instance().takeTranscript(),
              "\nClass Beacon is not registered: 1 object written as Beacon records."
              "\nClass Tally is not registered: 1 object written as Tally records.");
    if (!testsupport::hasPythonModule("ezdxf"))
        GTEST_SKIP() << "python3-ezdxf is not installed: no independent reader";
    const testsupport::ScriptRun read = testsupport::runPython(folder, R"(import sys, ezdxf
doc = ezdxf.readfile(sys.argv[1])
print('classes', sorted((c.dxf.name, c.dxf.cpp_class_name, c.dxf.is_an_entity) for c in doc.classes))
print('entities', [(e.dxftype(), e.dxf.handle) for e in doc.modelspace()])
print('objects', [e.dxftype() for e in doc.objects if e.dxftype() == 'Tally'])
)",
                                                               folder / "beacon.dxf");
    ASSERT_EQ(read.status, 0) << read.output;
    EXPECT_EQ(read.output, "classes [('Beacon', 'Beacon', 1), ('Tally', 'Tally', 0)]\n"
                           "entities [('Beacon', '" +
                               beacon.handle().text() + "')]\nobjects ['Tally']\n");
}

} // namespace
