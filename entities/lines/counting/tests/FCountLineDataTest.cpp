// Making counting lines through given points: flagged, on their layer, with the current width and
// colour; a line that cannot be appended is not left behind. A line drawn for a system holds the
// names it carries; re-typing a line empties its records.

#include "CountingFixture.h"

#include "entities/lines/counting/FCountLineData.h"

#include "testing/Input.h"
#include "toolkit/KQT.h"

#include "cad/ObjectPtr.h"
#include "hostapp/session/DocumentManager.h"

#include <gtest/gtest.h>

namespace {

using cad::ObjectPtr;
using cad::OpenMode;

class FCountLineDataTest : public testsupport::CountingDrawing {};

TEST_F(FCountLineDataTest, MakesAFlaggedLineOnItsLayerThroughThePoints) {
    // Written before draw so the new line takes width 2.5 and colour 3 from the settings.
    testsupport::writeBytes(settingsFile(), "[FCOUNTLINE]\nLWIFHT=2.5\nLCO=3\n");
    FCountLineData lines;
    cad::Point3dArray points{{0, 0, 0}, {1000, 0, 5}, {1000, 2000, 0}};
    ASSERT_EQ(lines.draw(points), 1);
    // The flag holds the text "1".
    EXPECT_EQ(KQT::GetXData(lines.m_id, kCountLineXData), "1");
    ObjectPtr<FCountLine> line(lines.m_id, OpenMode::ForRead);
    ASSERT_TRUE(line);
    EXPECT_EQ(line->layer(), kCountLineLayer);
    EXPECT_EQ(line->numVerts(), 3u);
    EXPECT_EQ(line->colorIndex(), 3);
    for (unsigned int i = 0; i < 3; ++i) {
        double start = 0, end = 0;
        line->getWidthsAt(i, start, end);
        EXPECT_EQ(start, 2.5) << i;
        EXPECT_EQ(end, 2.5) << i;
    }
}

TEST_F(FCountLineDataTest, AnswersZeroWhenTheLineCannotBeAppended) {
    // With no working database the append fails; draw deletes the line and leaves m_id null.
    cad::DocumentManager::instance().setWorkingDatabase(nullptr);
    FCountLineData lines;
    cad::Point3dArray points{{0, 0, 0}, {1000, 0, 0}};
    EXPECT_EQ(lines.draw(points), 0);
    EXPECT_TRUE(lines.m_id.isNull());
}

TEST_F(FCountLineDataTest, ALineDrawnForASystemHoldsItsNamesAsTheHeader) {
    // Two points, then an empty answer, end the point prompt.
    testsupport::feed("0,0\n5000,0\n\n");
    FCountLineData lines;
    cad::StringArray names{"UTP", "KBG20", "KBG25"};
    lines.drawline("PDS", names);
    ObjectPtr<FCountLine> line(lines.m_id, OpenMode::ForRead);
    ASSERT_TRUE(line);
    EXPECT_EQ(line->numVerts(), 2u);
    EXPECT_EQ(line->data().system, "PDS");
    ASSERT_EQ(line->data().records.size(), 1u);
    // Only the header record is made, holding the names in the order given.
    EXPECT_EQ(line->data().records[0].values, names);
}

TEST_F(FCountLineDataTest, RetypingALineGivesItTheSystemAndEmptiesItsRecords) {
    FCountLineData lines;
    cad::Point3dArray points{{0, 0, 0}, {1000, 0, 0}};
    ASSERT_EQ(lines.draw(points), 1);
    FCountData data = unusualData();
    // Records are stored first, so their emptying can be seen.
    lines.SetData(lines.m_id, data);
    cad::StringArray names{"UTP"};
    // The names given here are not written anywhere.
    lines.SetData(lines.m_id, "CATV", names);
    ObjectPtr<FCountLine> line(lines.m_id, OpenMode::ForRead);
    ASSERT_TRUE(line);
    EXPECT_EQ(line->data().system, "CATV");
    EXPECT_TRUE(line->data().records.empty());
    EXPECT_EQ(line->data().floor, data.floor) << "the rest of the data is kept";
}

} // namespace
