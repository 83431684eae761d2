// Drags answered from script text: samples and the frames they draw, the accepting click, Enter,
// keywords, cancel, answers a drag cannot take, points typed in a user coordinate system, and the
// dimensions a drag shows with a value typed into its focal one.

#include "EditorTestSupport.h"

#include "cad/entities/Line.h"
#include "hostapp/editor/DocumentViews.h"
#include "hostapp/editor/Jig.h"
#include "shared/CommandLine.h"
#include "shared/ScriptParser.h"
#include "testing/Input.h"

#include <gtest/gtest.h>

namespace {

using namespace cad;
using geom::Point3d;
using testsupport::EditorTest;
using DragStatus = Jig::DragStatus;

using testsupport::feed;

// A rubber line from the origin to the cursor.
class LineJig : public Jig {
public:
    explicit LineJig(int controls = NullResponseAccepted | Accept3dCoordinates) : m_controls(controls) {
        setDispPrompt("\nEnd point: ");
    }
    Point3d cursor;
    int samples = 0;

protected:
    DragStatus sampler() override {
        ++samples;
        setUserInputControls(m_controls);
        return acquirePoint(cursor);
    }
    bool update() override {
        m_line.setEndPoint(cursor);
        return true;
    }
    const Entity* entity() const override { return &m_line; }

private:
    int m_controls;
    Line m_line{{0, 0, 0}, {0, 0, 0}};
};

// The far end of the line each frame shows.
std::vector<Point3d> endsShown() {
    std::vector<Point3d> ends;
    for (const shared::RecordedGraphics& frame : Jig::lastDragFrames()) {
        EXPECT_EQ(frame.size(), 1u);
        if (!frame.empty() && frame.front().points.size() == 2)
            ends.push_back(frame.front().points.back());
    }
    return ends;
}

TEST_F(EditorTest, JigDrawsEverySampleAndEndsAtTheClick) {
    feed("~1,0\n~2,3\n~2,3\n4,5,6\nnot read\n");
    LineJig jig;
    EXPECT_EQ(jig.drag(), DragStatus::Normal);
    EXPECT_EQ(jig.cursor, (Point3d{4, 5, 6}));
    // The repeated sample is no change and draws nothing.
    EXPECT_EQ(jig.samples, 4);
    EXPECT_EQ(endsShown(), (std::vector<Point3d>{{1, 0, 0}, {2, 3, 0}, {4, 5, 6}}));
    // The prompt shows once; the answer after the click stays in the stream.
    EXPECT_EQ(shared::CommandLine::instance().transcript(), "\nEnd point: ");
    ASSERT_NE(shared::InputQueue::instance().peek(), nullptr);
    EXPECT_EQ(shared::InputQueue::instance().peek()->text, "not read");
}

TEST_F(EditorTest, JigClickWhereTheLastSampleWasEndsWithoutAnotherFrame) {
    feed("~7,7\n7,7\n");
    LineJig jig;
    EXPECT_EQ(jig.drag(), DragStatus::Normal);
    EXPECT_EQ(endsShown(), (std::vector<Point3d>{{7, 7, 0}}));
}

TEST_F(EditorTest, JigEndsOnEnterCancelAndKeyword) {
    struct Case {
        const char* script;
        const char* keywords;
        DragStatus status;
        const char* keyword;
    };
    const Case cases[] = {
        {"~1,1\n\n", "", DragStatus::Null, ""},
        {"~1,1\n*cancel*\n", "", DragStatus::Cancel, ""},
        {"~1,1\n", "", DragStatus::Cancel, ""}, // the input ends
        {"~1,1\nb\n", "Apply Base", DragStatus::Keyword, "Base"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.script);
        shared::InputQueue::instance().clear();
        feed(c.script);
        LineJig jig;
        jig.setKeywordList(c.keywords);
        EXPECT_EQ(jig.drag(), c.status);
        EXPECT_EQ(jig.keyword(), c.keyword);
        EXPECT_EQ(endsShown(), (std::vector<Point3d>{{1, 1, 0}}));
    }
}

TEST_F(EditorTest, JigAsksAgainAfterAnswersItCannotTake) {
    // Enter where the jig does not accept it, a sample of no point, a keyword marked as a sample.
    feed("\n~\n~x\n3,3\n");
    LineJig jig(Jig::Accept3dCoordinates);
    jig.setKeywordList("X");
    EXPECT_EQ(jig.drag(), DragStatus::Normal);
    EXPECT_EQ(shared::CommandLine::instance().transcript(), "\nEnd point: \nPoint or option keyword required."
                                                            "\nEnd point: \nPoint or option keyword required."
                                                            "\nEnd point: \nPoint or option keyword required."
                                                            "\nEnd point: ");
    EXPECT_EQ(jig.cursor, (Point3d{3, 3, 0}));
}

TEST_F(EditorTest, JigTakesPointsInTheUserSystemAndDropsZUnlessAskedFor) {
    DocumentManager::instance().newDocument();
    ASSERT_EQ(DocumentViews::instance().setCurrentUcs({100, 0, 0}, {1, 0, 0}, {0, 1, 0}), Status::Ok);
    feed("1,2,3\n1,2,3\n");
    LineJig flat(Jig::NullResponseAccepted);
    EXPECT_EQ(flat.drag(), DragStatus::Normal);
    EXPECT_EQ(flat.cursor, (Point3d{101, 2, 0}));
    LineJig solid;
    EXPECT_EQ(solid.drag(), DragStatus::Normal);
    EXPECT_EQ(solid.cursor, (Point3d{101, 2, 3}));
}

// A rubber line with one dimension (a line standing for it) from the origin to the cursor.
class DimensionedJig : public LineJig {
public:
    explicit DimensionedJig(unsigned flags) {
        m_dim.setDimension(std::make_unique<Line>(Point3d{0, -1, 0}, Point3d{0, -1, 0}));
        m_dim.setBitFlags(flags);
        m_dims.push_back(&m_dim);
    }
    std::vector<double> values;
    Status answer = Status::Ok;

protected:
    bool update() override {
        static_cast<Line*>(m_dim.dimension())->setEndPoint(cursor + geom::Vector3d{0, -1, 0});
        return LineJig::update();
    }
    DimDataArray* dimData(double) override { return &m_dims; }
    Status setDimValue(const DimData* dim, double value) override {
        EXPECT_EQ(dim, &m_dim);
        values.push_back(value);
        return answer;
    }

private:
    DimData m_dim;
    DimDataArray m_dims;
};

TEST_F(EditorTest, JigShowsItsDimensionsAndTakesAValueTypedIntoTheFocalOne) {
    struct Case {
        unsigned flags;
        Status answer;
        std::vector<double> values;
        std::size_t primitivesPerFrame; // the line, and the dimension unless it is hidden
        std::size_t frames;             // a value taken draws once more
        const char* transcript;
    };
    const Case cases[] = {
        {DimData::Editable | DimData::Focal, Status::Ok, {250}, 2, 3, "\nEnd point: "},
        {DimData::Editable | DimData::Focal,
         Status::NotImplemented,
         {250},
         2,
         2,
         "\nEnd point: \nValue not accepted.\nEnd point: "},
        {DimData::Editable, Status::Ok, {}, 2, 2, "\nEnd point: \nInvalid point.\nEnd point: "},
        {DimData::Focal, Status::Ok, {}, 2, 2, "\nEnd point: \nInvalid point.\nEnd point: "},
        {DimData::Editable | DimData::Focal | DimData::Invisible,
         Status::Ok,
         {},
         1,
         2,
         "\nEnd point: \nInvalid point.\nEnd point: "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.flags);
        shared::InputQueue::instance().clear();
        shared::CommandLine::instance().clear();
        feed("~1,0\n250\n2,0\n");
        DimensionedJig jig(c.flags);
        jig.answer = c.answer;
        EXPECT_EQ(jig.drag(), DragStatus::Normal);
        EXPECT_EQ(jig.values, c.values);
        EXPECT_EQ(shared::CommandLine::instance().transcript(), c.transcript);
        ASSERT_EQ(Jig::lastDragFrames().size(), c.frames);
        for (const shared::RecordedGraphics& frame : Jig::lastDragFrames())
            EXPECT_EQ(frame.size(), c.primitivesPerFrame);
        const shared::RecordedGraphics& last = Jig::lastDragFrames().back();
        if (c.primitivesPerFrame == 2 && last.size() == 2) {
            EXPECT_EQ(last[1].points.back(), (Point3d{2, -1, 0}));
        }
    }
}

} // namespace
