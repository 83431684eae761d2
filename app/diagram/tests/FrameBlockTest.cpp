// One frame block built from its row (texts, hidden groups, rows spread over the tray part, tags)
// and kqpdsup, which builds a diagram's frames again from a workbook.

#include "DiagramFixture.h"

#include "toolkit/CKQBlk.h"
#include "toolkit/CKQBlkAtt.h"
#include "toolkit/CXData.h"
#include "toolkit/DrawingStrings.h"
#include "toolkit/KQT.h"

#include "testing/Drawing.h"

#include "cad/Entity.h"
#include "cad/ObjectPtr.h"
#include "cad/entities/AttributeReference.h"
#include "cad/entities/Line.h"
#include "os/Clock.h"
#include "os/Files.h"
#include "shared/CommandLine.h"
#include "ui/dialog/FileDialog.h"

namespace {

class FrameBlockTest : public DiagramTest {
protected:
    // The table of the fixture workbook holding those frames.
    static CPdsTable tableOf(const std::vector<std::vector<std::string>>& frames,
                             const std::string& name = "frames.xlsx") {
        CPdsTable table;
        table.path = writeFrames(name, frames);
        table.ReadWorkbook();
        return table;
    }

    // The parts of the reference's definition of that group.
    static cad::ObjectIdArray partsOf(cad::ObjectId ref, const std::string& group) {
        cad::ObjectIdArray found;
        for (const cad::ObjectId id : CKQBlk::GetAllEnt(CKQBlk::GetBlkRecId(ref)))
            if (CXData::GetXData(id, kPdsGroupTag) == group)
                found.push_back(id);
        return found;
    }

    static bool visible(cad::ObjectId id) {
        const cad::ObjectPtr<cad::Entity> entity(id, cad::OpenMode::ForRead);
        return entity && entity->visible();
    }

    // Shown: the attribute is not flagged invisible.
    static bool shown(cad::ObjectId att) {
        const cad::ObjectPtr<cad::AttributeReference> open(att, cad::OpenMode::ForRead);
        return open && !open->isInvisible();
    }

    static cad::ObjectId attribute(cad::ObjectId ref, const std::string& tag) {
        for (const cad::ObjectId att : CKQBlkAtt::GetAllAttrib(ref))
            if (CKQBlkAtt::GetTagname(att) == tag)
                return att;
        ADD_FAILURE() << "no attribute " << tag;
        return {};
    }

    static double middleY(cad::ObjectId id) {
        geom::Extents3d box;
        KQT::GetEntExtents(id, box);
        return (box.minPoint.y + box.maxPoint.y) / 2;
    }
};

TEST_F(FrameBlockTest, AttributesShowTheFormatWithTheFramesValues) {
    const struct {
        const char* tag;
        const char* format;
        const char* number;
        const char* floor;
        const char* shown;
    } cases[] = {
        {"D3", "$NUM", "12", "1F", " 12"},
        {"D0", "$NUM", "7", "1F", "  7"},
        {"D0", "$NUM", "1234", "1F", "1234"},
        {"D0", "$NUM", "many", "1F", "  0"},
        {"NAME", "$NUM", "7", "1F", "7"},
        {"NAME", "$IDFNUM-$NUM", "12", "1F", "3A-12"},
        {"NAME", "$IFLOOR/$FLOOR", "12", "1F", "2/1F"},
        // A value holding a later placeholder is replaced again.
        {"NAME", "$FLOOR", "12", "$IDFNUM", "3A"},
    };
    for (const auto& c : cases) {
        PdsIdfRow row;
        row.values = {{"IDFNUM", "3A"}, {"FLOOR", c.floor}, {"IFLOOR", "2"}, {"N", c.number}};
        PdsColumnDef& def = row.defs.emplace_back();
        def.ifMove = "0";
        def.gridId = "N";
        def.attId = c.tag;
        def.format = c.format;
        const cad::ObjectId ref = row.BuildBlock();
        ASSERT_FALSE(ref.isNull());
        EXPECT_EQ(attributes(ref)[c.tag], c.shown) << c.tag << " " << c.format;
    }
}

TEST_F(FrameBlockTest, AFrameHidesWhatItsConditionsTurnOffAndIsTagged) {
    CPdsTable table = tableOf(fourFrames());
    PdsIdfRow& frame = *table.FindRowByIdf("1B");
    frame.mirror = true;
    frame.position = {200, 100, 0};
    const cad::ObjectId ref = frame.BuildBlock();
    ASSERT_FALSE(ref.isNull());
    EXPECT_EQ(frame.reference, ref);
    EXPECT_EQ(CKQBlk::GetBlkRefName(ref), frame.blockName);
    EXPECT_EQ(CKQBlk::GetBlockpt(ref), (geom::Point3d{200, 100, 0}));
    EXPECT_EQ(CXData::GetXData(ref, kPdsIdfTag), "1B");
    EXPECT_EQ(CXData::GetXData(ref, kPdsMirrorTag), "1");
    // "1B" has N1 0 and HUB 0: row 1's number and the hub with the name are hidden.
    EXPECT_FALSE(shown(attribute(ref, "D1")));
    EXPECT_FALSE(shown(attribute(ref, "NAME")));
    EXPECT_FALSE(visible(partsOf(ref, "HUB").front()));
    EXPECT_FALSE(visible(partsOf(ref, "PDSINF1").front()));
    EXPECT_TRUE(shown(attribute(ref, "D0")));
    EXPECT_TRUE(visible(partsOf(ref, "PDSINF0").front()));
    // The definition whose group is empty hides only its attribute: none fails here, so DATA0 shows.
    EXPECT_EQ(attributes(ref)["DATA0"], "1B-3");
    // The mirrored template was copied.
    EXPECT_DOUBLE_EQ(middleY(partsOf(ref, "PDSIN1").front()), 52.5);
    geom::Extents3d box;
    KQT::GetEntExtents(partsOf(ref, "PDSIN1").front(), box);
    EXPECT_DOUBLE_EQ(box.minPoint.x, 0);
}

TEST_F(FrameBlockTest, EnabledRowsAreSpacedEvenlyDownTheTrayPart) {
    const struct {
        const char* rowOne;
        std::vector<double> centres; // of rows 0, 1 and 2 (a hidden row stays where it was drawn)
    } cases[] = {
        {"12", {30, 20, 10}},
        {"0", {40 - 40.0 / 3, 5, 40 - 80.0 / 3}},
    };
    for (const auto& c : cases) {
        std::vector<std::vector<std::string>> values = fourFrames();
        values[0][3] = c.rowOne;
        CPdsTable table = tableOf(values);
        PdsIdfRow& frame = *table.FindRowByIdf("1A");
        frame.position = {200, 100, 0};
        const cad::ObjectId ref = frame.BuildBlock();
        for (int k = 0; k < 3; ++k) {
            const std::string key = std::to_string(k);
            EXPECT_NEAR(middleY(partsOf(ref, "PDSINF" + key).front()), c.centres[k], 1e-9) << c.rowOne << key;
            if (shown(attribute(ref, "D" + key))) {
                EXPECT_NEAR(middleY(attribute(ref, "D" + key)), 100 + c.centres[k], 1e-9) << c.rowOne << key;
            }
        }
    }
}

// A row's key is its group's name after "PDSINF", up to 100 bytes as the Chinese code page counts
// them, cut between characters: a key of 2 + 40 Chinese characters (82 such bytes, 122 in UTF-8)
// finds its group whole, and the row is moved to the middle of the tray part.
TEST_F(FrameBlockTest, ARowKeyWithChineseCharactersIsCutBetweenCharacters) {
    std::string key = "00";
    for (int k = 0; k < 40; ++k)
        key += "线";
    const std::string group = "PDSINF" + key;
    {
        cad::Database library;
        const cad::ObjectId record = testsupport::addBlock(
            library, "KQPDSBASEBLK",
            {new cad::Line({50, 0, 0}, {50, 40, 0}), new cad::Line({20, 4, 0}, {40, 6, 0})});
        const cad::ObjectIdArray parts = CKQBlk::GetAllEnt(record);
        CXData::SetXData(parts[0], kPdsGroupTag, std::string("QJ"));
        CXData::SetXData(parts[1], kPdsGroupTag, group);
        ASSERT_EQ(library.saveAs(testsupport::installation().root.file(kPdsTemplateDrawing)),
                  cad::Status::Ok);
    }
    PdsIdfRow row;
    PdsColumnDef& def = row.defs.emplace_back();
    def.ifMove = "0";
    def.groupName = group;
    const cad::ObjectId ref = row.BuildBlock();
    ASSERT_FALSE(ref.isNull());
    EXPECT_NEAR(middleY(partsOf(ref, group).front()), 20, 1e-9);
}

TEST_F(FrameBlockTest, FramesBuiltInOneMillisecondEachGetADefinitionOfTheirOwn) {
    os::Clock::fix(
        {.year = 2024, .month = 1, .day = 2, .hour = 3, .minute = 4, .second = 5, .millisecond = 6});
    CPdsTable table = tableOf(fourFrames());
    const cad::ObjectId shown = table.FindRowByIdf("1A")->BuildBlock();
    const cad::ObjectId hidden = table.FindRowByIdf("1B")->BuildBlock();
    os::Clock::release();
    EXPECT_EQ(CKQBlk::GetBlkRefName(shown), "$KQPDSSYSBLK2024123456");
    EXPECT_EQ(CKQBlk::GetBlkRefName(hidden), "$KQPDSSYSBLK2024123456_2");
    // The second frame's hidden hub leaves the first one's alone.
    EXPECT_TRUE(visible(partsOf(shown, "HUB").front()));
    EXPECT_FALSE(visible(partsOf(hidden, "HUB").front()));
}

class DiagramUpdateTest : public FrameBlockTest {
protected:
    // Frames 1A plain at the origin and 3A mirrored at (130, 60), from the fixture workbook.
    void SetUp() override {
        FrameBlockTest::SetUp();
        CPdsTable table = tableOf(fourFrames());
        table.FindRowByIdf("3A")->mirror = true;
        table.FindRowByIdf("3A")->position = {130, 60, 0};
        m_first = table.FindRowByIdf("1A")->BuildBlock();
        m_second = table.FindRowByIdf("3A")->BuildBlock();
        ASSERT_FALSE(m_first.isNull());
        ASSERT_FALSE(m_second.isNull());
    }

    cad::ObjectId m_first;
    cad::ObjectId m_second;
};

TEST_F(DiagramUpdateTest, FramesAreBuiltAgainInPlaceFromTheChosenWorkbook) {
    std::vector<std::vector<std::string>> values = fourFrames();
    values[0][2] = "9";
    values.pop_back();
    const std::string edited = writeFrames("edited.xlsx", values);
    run("kqpdsup", "@dlg file choose " + edited + "\n");

    const cad::ObjectId rebuilt = frame("1A");
    EXPECT_NE(rebuilt, m_first);
    EXPECT_EQ(CKQBlk::GetBlockpt(rebuilt), (geom::Point3d{0, 0, 0}));
    EXPECT_EQ(attributes(rebuilt)["D0"], "  9");
    EXPECT_EQ(CXData::GetXData(rebuilt, kPdsMirrorTag), "0");
    // 3A is not in the workbook any more: its frame stays as it was.
    EXPECT_EQ(frame("3A"), m_second);
    EXPECT_EQ(frames().size(), 2u);
    std::string stored;
    ASSERT_TRUE(modereadstr(kPdsWorkbookPathKey, stored));
    EXPECT_EQ(stored, edited);

    // A mirrored frame stays mirrored.
    run("kqpdsup", "@dlg file choose " + writeFrames("all.xlsx", fourFrames()) + "\n");
    EXPECT_EQ(CXData::GetXData(frame("3A"), kPdsMirrorTag), "1");
    EXPECT_EQ(CKQBlk::GetBlockpt(frame("3A")), (geom::Point3d{130, 60, 0}));
    geom::Extents3d box;
    KQT::GetEntExtents(partsOf(frame("3A"), "PDSIN1").front(), box);
    EXPECT_DOUBLE_EQ(box.minPoint.x, 0);
}

TEST_F(DiagramUpdateTest, AFrameStaysWhenItsNewBlockCannotBeMade) {
    const std::string workbook = writeFrames("all.xlsx", fourFrames());
    ASSERT_TRUE(os::removeEntry(testsupport::installation().root.file(kPdsTemplateDrawing)));
    run("kqpdsup", "@dlg file choose " + workbook + "\n");
    EXPECT_EQ(frames(), (std::vector<cad::ObjectId>{m_first, m_second}));
}

TEST_F(DiagramUpdateTest, NothingChangesWithoutAWorkbookOrWithoutFrames) {
    run("kqpdsup", "*cancel*\n");
    EXPECT_EQ(frames(), (std::vector<cad::ObjectId>{m_first, m_second}));
    std::string stored;
    EXPECT_FALSE(modereadstr(kPdsWorkbookPathKey, stored));

    KQT::DelObj(cad::ObjectIdArray{m_first, m_second});
    ui::clearShownFileDialogs();
    shared::CommandLine::instance().clear();
    run("kqpdsup", "");
    EXPECT_EQ(shared::CommandLine::instance().transcript(), "\n没有找到对应的IDF");
    EXPECT_TRUE(ui::shownFileDialogs().empty());
}

} // namespace
