// A drawing carrying every kind of tagged data the toolkit writes — extended data, an xrecord, a
// data table, a group, a drawing string and an embedded file — reads back equal in a new process,
// the embedded file byte for byte.

#include "testing/Drawing.h"
#include "testing/FreshProcess.h"
#include "testing/TempFolder.h"

#include "cad/BlockTable.h"
#include "cad/ObjectPtr.h"
#include "cad/entities/Line.h"
#include "hostapp/session/DocumentManager.h"
#include "toolkit/CXData.h"
#include "toolkit/DrawingStrings.h"
#include "toolkit/KQGrid.h"
#include "toolkit/KQGridARX.h"
#include "toolkit/KQGroup.h"
#include "toolkit/KQT.h"

#include <cstdlib>
#include <fstream>

namespace {

using namespace cad;

// Name of the environment variable through which the writing test hands the saved drawing's path
// to the reading test in a fresh process; both tests must use this same name.
const char* kPathVariable = "CAD_TEST_TAGGED_DRAWING";

// Every byte value from 0 to 255 once, in order, so the embedded file covers the zero byte and
// every high byte; the reader builds the same string to compare against.
std::string allBytes() {
    std::string bytes;
    for (int i = 0; i < 256; ++i)
        bytes.push_back(static_cast<char>(i));
    return bytes;
}

// The first two lines of model space carry the data; the test that reads looks them up the same way.
std::vector<ObjectId> linesOf(const Database& db) {
    // Model space is only read; the ids come in the order the space holds them, which for the
    // writer's two lines is the order they were added.
    ObjectPtr<BlockTableRecord> space(db.modelSpaceId(), OpenMode::ForRead);
    return space->entityIds();
}

using TaggedDrawing = testsupport::WorkingDrawing;

TEST_F(TaggedDrawing, EveryKindOfTaggedDataReadsBackInANewProcess) {
    const testsupport::TempFolder folder;
    ObjectId first = addLine();
    ObjectId second = addLine();
    ASSERT_EQ(CXData::SetXData(first, "KQXTYPE", "100"), Status::Ok);
    ASSERT_EQ(CXData::SetXData(first, "KQTKFLOOR", StringArray{"一层", "B1"}), Status::Ok);
    ASSERT_EQ(CXData::SetXData(second, "KQXCOUNT", 2.5), Status::Ok);
    // Group codes 1, 40 and 70 carry a string, a double and a short; the reader builds this same
    // chain to compare the xrecord with.
    ResBufPtr record(buildRbChain({{1, std::string("插座")}, {40, 0.125}, {70, short(3)}}));
    ASSERT_TRUE(KQT::WriteXRecord(record.get(), first, "APP_KQDATA"));
    KQGrid grid;
    grid.SetNum(2, 3);
    grid.SetData(0, 0, "名称");
    // Cells come back as text: 42 reads back as "42", and 1.5 written with 2 reads back as "1.50".
    grid.SetData(1, 1, 42);
    grid.SetData(1, 2, 1.5, 2);
    KQGridARX::Save("KQFLAYERSSS", grid);
    ObjectIdArray members{first, second};
    // The group gets an empty name; only a non-null id is asserted here, and the reader finds the
    // group again through the first line.
    ASSERT_FALSE(KQGroup::CreateGroup(members, "").isNull());
    ASSERT_TRUE(modewritestr("KQCOUNDATA", "计数=1;灯=2"));
    // The temporary stream is flushed and closed at the end of this statement, so the file is
    // complete before it is embedded.
    std::ofstream(folder / "embedded.bin", std::ios::binary) << allBytes();
    ASSERT_TRUE(modeinfile("KQBLOB", folder / "embedded.bin"));

    ASSERT_EQ(db.saveAs(folder / "tagged.dwg"), Status::Ok);
    // The reader's DISABLED_ prefix makes a normal gtest run skip it; it only makes sense in the
    // child, where the variable holds the saved path.
    EXPECT_TRUE(testsupport::runInFreshProcess("TaggedDrawingRead.DISABLED_InANewProcess", kPathVariable,
                                               folder / "tagged.dwg"));
}

TEST(TaggedDrawingRead, DISABLED_InANewProcess) {
    std::string path = std::getenv(kPathVariable);
    Database db(false);
    ASSERT_EQ(db.readDwgFile(path), Status::Ok);
    // Several calls below name no database, so the drawing just read is made the working one; it
    // is reset at the end, before db is destroyed.
    DocumentManager::instance().setWorkingDatabase(&db);
    std::vector<ObjectId> lines = linesOf(db);
    ASSERT_EQ(lines.size(), 2u);

    StringArray texts;
    EXPECT_EQ(CXData::GetXData(lines[0], "KQXTYPE", texts), 1);
    EXPECT_EQ(texts, StringArray{"100"});
    EXPECT_EQ(CXData::GetXData(lines[0], "KQTKFLOOR", texts), 1);
    EXPECT_EQ(texts, (StringArray{"一层", "B1"}));
    double value = 0;
    // The double form takes the value first and returns 1 when found, as the text form does.
    EXPECT_EQ(CXData::GetXData(value, lines[1], "KQXCOUNT"), 1);
    EXPECT_EQ(value, 2.5);

    ResBufPtr record(KQT::ReadXRecord(lines[0], "APP_KQDATA"));
    ResBufPtr expected(buildRbChain({{1, std::string("插座")}, {40, 0.125}, {70, short(3)}}));
    EXPECT_TRUE(rbChainsEqual(record.get(), expected.get()));

    KQGrid grid;
    ASSERT_TRUE(KQGridARX::open("KQFLAYERSSS", grid));
    EXPECT_EQ(grid.GetData(0, 0), "名称");
    EXPECT_EQ(grid.GetData(1, 1), "42");
    EXPECT_EQ(grid.GetData(1, 2), "1.50");

    ObjectId group = KQGroup::GetGroupId(lines[0]);
    ASSERT_FALSE(group.isNull());
    EXPECT_EQ(KQGroup::GetGroupAllEnt(group), (ObjectIdArray{lines[0], lines[1]}));

    std::string text;
    EXPECT_TRUE(modereadstr("KQCOUNDATA", text));
    EXPECT_EQ(text, "计数=1;灯=2");
    std::string out = path + ".embedded.bin";
    ASSERT_TRUE(modeoutfile("KQBLOB", out));
    // Compared with == so that a difference prints the short message rather than two 256-byte
    // strings.
    EXPECT_TRUE(testsupport::readBytes(out) == allBytes()) << "the embedded file differs";
    DocumentManager::instance().setWorkingDatabase(nullptr);
    testsupport::confirmChecked(path);
}

} // namespace
