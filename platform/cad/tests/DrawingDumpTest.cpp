// The canonical drawing dump: every entity of the two spaces with its class, handle, layer,
// geometry, extended data and extension dictionary, the tables' records and the named objects, in an order
// and a form that do not depend on the run, so a drawing saved and read back dumps the same.

#include "cad/DrawingDump.h"
#include "cad/Dictionary.h"
#include "cad/ObjectPtr.h"
#include "cad/Xrecord.h"
#include "cad/entities/Line.h"
#include "testing/Drawing.h"
#include "testing/TempFolder.h"

#include <gtest/gtest.h>

#include <string>

using namespace cad;

namespace {

class DrawingDumpTest : public testsupport::WorkingDrawing {
protected:
    DrawingDumpTest() {
        registerApp("KQXTYPE");
        auto* line = new Line({0, 0, 0}, {1.23456, -0.00001, 0});
        line->setLayer(addLayer("EQUIP"));
        lineId = add(line);
        ObjectPtr<DbObject> opened(lineId, OpenMode::ForWrite);
        ResBufPtr xdata(buildRbChain({{1001, std::string("KQXTYPE")}, {1040, 2.5}}));
        opened->setXData(xdata.get());
        opened->createExtensionDictionary();
        const ObjectId extension = opened->extensionDictionary();
        opened.close();
        addRecord(extension, "PLUG");
        addRecord(db.namedObjectsDictionaryId(), "SOCKET");
    }

    // An xrecord holding the text, under the name APP_KQDATA.
    static void addRecord(ObjectId dictionaryId, const std::string& text) {
        ObjectPtr<Dictionary> dictionary(dictionaryId, OpenMode::ForWrite);
        auto* record = new Xrecord;
        ResBufPtr data(buildRbChain({{1, text}}));
        record->setFromRbChain(data.get());
        ObjectId recordId;
        dictionary->setAt("APP_KQDATA", record, recordId);
        record->close();
    }

    ObjectId lineId;
};

TEST_F(DrawingDumpTest, ListsEntitiesWithLayerGeometryExtendedDataAndTheirDictionaries) {
    const std::string dump = dumpDrawing(db);
    const std::string handle = lineId.handle().text();
    EXPECT_NE(dump.find("model space\n  " + handle +
                        " Line: 8=\"EQUIP\" 39=0.0000 10=0.0000,0.0000,0.0000 11=1.2346,0.0000,0.0000 "
                        "210=0.0000,0.0000,1.0000 xdata: 1001=\"KQXTYPE\" 1040=2.5000\n    \"APP_KQDATA\" "),
              std::string::npos)
        << dump;
    EXPECT_NE(dump.find(" Xrecord: 280=1 1=\"PLUG\"\npaper space\n"), std::string::npos) << dump;
}

TEST_F(DrawingDumpTest, ListsTableRecordsAndNamedObjects) {
    const std::string dump = dumpDrawing(db);
    EXPECT_NE(dump.find("\nLayerTable\n"), std::string::npos) << dump;
    EXPECT_NE(dump.find(" LayerTableRecord: 2=\"EQUIP\""), std::string::npos) << dump;
    EXPECT_NE(dump.find(" RegAppTableRecord: 2=\"KQXTYPE\""), std::string::npos) << dump;
    EXPECT_NE(dump.find("\nnamed objects\n"), std::string::npos) << dump;
    EXPECT_NE(dump.find("  \"APP_KQDATA\" "), std::string::npos) << dump;
    EXPECT_NE(dump.find(" Xrecord: 280=1 1=\"SOCKET\"\n"), std::string::npos) << dump;
}

TEST_F(DrawingDumpTest, ADrawingReadBackDumpsTheSame) {
    const testsupport::TempFolder folder;
    ASSERT_EQ(db.saveAs(folder / "dumped.dwg"), Status::Ok);
    Database read(false);
    ASSERT_EQ(read.readDwgFile(folder / "dumped.dwg"), Status::Ok);
    EXPECT_EQ(dumpDrawing(read), dumpDrawing(db));
}

} // namespace
