/*
 * Tests PickPolylinePoints with scripted input: which fed lines become vertices, what the drag
 * shows as its running-length text, and which inputs make the pick fail. Each test starts and ends
 * with an empty input queue, so one script cannot leak into the next.
 */
#include "entities/trays/pasline/AcPLineJig.h"

#include "testing/Drawing.h"
#include "testing/Input.h"

#include "hostapp/editor/Jig.h"

#include <gtest/gtest.h>

namespace {

class AcPLineJigTest : public testsupport::WorkingDrawing {
protected:
    AcPLineJigTest() { testsupport::clearInput(); }
    ~AcPLineJigTest() override { testsupport::clearInput(); }

    // The dimension texts the last drag showed, frame by frame.
    static std::vector<std::string> shownTexts() {
        // Keeps only Text primitives, in frame order, so a test can compare the whole sequence of
        // lengths shown.
        std::vector<std::string> texts;
        for (const shared::RecordedGraphics& frame : cad::Jig::lastDragFrames())
            for (const shared::GraphicPrimitive& primitive : frame)
                if (primitive.kind == shared::PrimitiveKind::Text)
                    texts.push_back(primitive.text.text);
        return texts;
    }
};

TEST_F(AcPLineJigTest, ThreePointsAndEnterGiveThoseThreeVertices) {
    // The lines marked with a tilde add no vertex, and the empty line ends the pick, which leaves
    // three points.
    testsupport::feed("0,0\n~500,0\n1000,0\n1000,1000\n~2000,2000\n\n");
    cad::Point3dArray points;
    ASSERT_TRUE(PickPolylinePoints(points));
    EXPECT_EQ(points, (cad::Point3dArray{{0, 0, 0}, {1000, 0, 0}, {1000, 1000, 0}}));
}

TEST_F(AcPLineJigTest, TheRunningLengthIncludesTheStretchToTheCursor) {
    // The text is 1000 for the fixed stretch plus 234.567 to the cursor, which is 1234.567, shown
    // as 1234.57.
    testsupport::feed("0,0\n1000,0\n~1000,234.567\n~1000,234.567\n\n");
    cad::Point3dArray points;
    ASSERT_TRUE(PickPolylinePoints(points));
    const std::vector<std::string> texts = shownTexts();
    // The repeated cursor position changes nothing and shows no new frame.
    EXPECT_EQ(texts, (std::vector<std::string>{"1234.57"})) << texts.size();
}

TEST_F(AcPLineJigTest, ATypedLengthChangesNothing) {
    // The lone 500 adds no vertex, and neither does it place a point along the cursor direction.
    testsupport::feed("0,0\n~300,0\n500\n1000,0\n\n");
    cad::Point3dArray points;
    ASSERT_TRUE(PickPolylinePoints(points));
    EXPECT_EQ(points, (cad::Point3dArray{{0, 0, 0}, {1000, 0, 0}}));
}

TEST_F(AcPLineJigTest, EscapeOrASinglePointFails) {
    // Both a cancel after one point and an Enter after one point return false.
    for (const char* script : {"0,0\n~10,10\n*cancel*\n", "0,0\n\n"}) {
        SCOPED_TRACE(script);
        testsupport::clearInput();
        testsupport::feed(script);
        cad::Point3dArray points;
        EXPECT_FALSE(PickPolylinePoints(points));
    }
}

} // namespace
