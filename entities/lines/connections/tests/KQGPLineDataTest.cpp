// The connection-line commands: making a line, breaking and restoring every line of the drawing,
// and the gap length asked for and kept in the settings.

#include "ConnectionFixture.h"

#include "entities/FamilySettings.h"
#include "entities/lines/connections/KQGPLineData.h"

#include "testing/Input.h"

#include "cad/ObjectPtr.h"
#include "hostapp/session/DocumentManager.h"

#include <gtest/gtest.h>

namespace {

using cad::ObjectPtr;
using cad::OpenMode;

// Drives the connection-line commands on a working drawing. `make` draws a line through a
// `KQGPLineData` record and returns its id, and `drawn` reopens a line for read and describes its
// pieces. Breaking acts on every line of the drawing at once and takes its gap from the fed input.
// That gap is written back to the BREAKDIS setting with two decimals, and restoring mends each
// line to one piece.
class KQGPLineDataTest : public testsupport::ConnectionDrawing {
protected:
    cad::ObjectId make(const cad::Point3dArray& points) {
        KQGPLineData record;
        EXPECT_EQ(record.draw(points), 1);
        return record.id;
    }
    std::vector<std::string> drawn(cad::ObjectId id) {
        ObjectPtr<KQGPLine> line(id, OpenMode::ForRead);
        return pieces(*line);
    }
};

TEST_F(KQGPLineDataTest, DrawGivesTheRecordsSettingsAndFailsCleanly) {
    const cad::ObjectId id = make({{0, 0, 0}, {10, 0, 0}, {10, 10, 0}});
    ObjectPtr<KQGPLine> line(id, OpenMode::ForRead);
    ASSERT_TRUE(line);
    EXPECT_EQ(line->numVerts(), 3u);
    EXPECT_TRUE(line->get_isK());
    EXPECT_DOUBLE_EQ(line->get_kLength(), 100);
    EXPECT_FALSE(line->get_isD());
    EXPECT_DOUBLE_EQ(line->get_dLength(), 100);
    line.close();

    // Without a drawing to append to, the line is deleted and 0 comes back.
    cad::DocumentManager::instance().setWorkingDatabase(nullptr);
    // The working database is set back to the fixture's drawing after this case, so the rest of
    // the test runs against it again.
    KQGPLineData record;
    EXPECT_EQ(record.draw({{0, 0, 0}, {1, 0, 0}}), 0);
    EXPECT_TRUE(record.id.isNull());
    cad::DocumentManager::instance().setWorkingDatabase(&db);
}

TEST_F(KQGPLineDataTest, BreakAsksTheGapAndBreaksEveryLineThenRestoreMendsThem) {
    const cad::ObjectId flat = make({{0, 0, 0}, {1000, 0, 0}});
    const cad::ObjectId steep = make({{500, -500, 0}, {500, 500, 0}});

    testsupport::feed("\n"); // Enter: the default 300
    KQGPLineData().breakline();
    EXPECT_EQ(ReadSetting("", "BREAKDIS", "DEF"), "300.00");
    // The steep line crosses the flat one at x = 500, so 300 on either side leaves 0-200 and
    // 800-1000. The steep one, crossed only by a flatter line, stays whole.
    EXPECT_EQ(drawn(flat),
              (std::vector<std::string>{"(0.00,0.00)(200.00,0.00)", "(800.00,0.00)(1000.00,0.00)"}));
    EXPECT_EQ(drawn(steep).size(), 1u);

    testsupport::feed("250\n");
    KQGPLineData().breakline();
    EXPECT_EQ(ReadSetting("", "BREAKDIS", "DEF"), "250.00");
    EXPECT_EQ(drawn(flat),
              (std::vector<std::string>{"(0.00,0.00)(250.00,0.00)", "(750.00,0.00)(1000.00,0.00)"}));

    // A cancel changes nothing.
    testsupport::feed("*cancel*\n");
    KQGPLineData().breakline();
    EXPECT_EQ(ReadSetting("", "BREAKDIS", "DEF"), "250.00");
    // The two pieces are still those of the 250 break.
    EXPECT_EQ(drawn(flat).size(), 2u);

    KQGPLineData().restline();
    EXPECT_EQ(drawn(flat), (std::vector<std::string>{"(0.00,0.00)(1000.00,0.00)"}));
    // Drops any input left unread so it cannot reach a later test.
    testsupport::clearInput();
}

} // namespace
