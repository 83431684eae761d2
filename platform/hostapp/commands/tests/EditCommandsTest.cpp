// The host's editing commands run from scripts against a drawing built in code: each case's script
// of answers must leave model space as the expected drawing, built in code, holds it. Selections
// pick by point or window; the pick-first set stands in for "Select objects: "; a class derived
// from the polyline shows which of its virtuals each command called, in order.

#include "EditTestSupport.h"

#include "hostapp/selection/SelectionSets.h"
#include "shared/CommandLine.h"
#include "testing/Drawing.h"

#include <gtest/gtest.h>

namespace {

using namespace cad;
using testsupport::circle;
using testsupport::line;
using testsupport::recordingPolyline;
using testsupport::shapesOfDrawing;

// The drawing every case starts from: a line, a circle and a recording polyline.
struct Sample {
    // Makes new heap entities on every call, since each drawing they go into takes ownership. The
    // order fixes ids in the fixture: line, circle, recording polyline.
    static std::vector<Entity*> entities() {
        return {line(0, 0, 10, 0), circle(20, 0, 2), recordingPolyline({{0, 10}, {10, 10}, {10, 20}})};
    }
};

// The expected drawing is a function rather than a list, so it is built only when the case runs
// and its entities can go to shapesOfDrawing.
struct EditCase {
    const char* name;
    const char* script;
    std::vector<Entity*> (*expected)();
};

// Found by argument-dependent lookup, this lets gtest print a failing case as its name instead of
// the struct's raw bytes.
void PrintTo(const EditCase& c, std::ostream* out) {
    *out << c.name;
}

class SampleDrawingTest : public testsupport::EditCommandTest {
protected:
    void SetUp() override {
        // The base SetUp runs first: it opens the new document that db points at.
        EditCommandTest::SetUp();
        for (Entity* entity : Sample::entities())
            ids.push_back(testsupport::addEntity(*db, entity));
        // calls() is shared and static, so this drops whatever earlier tests or building the
        // drawing left in it.
        RecordingPolyline::calls().clear();
    }
    // The sample's ids in its order: [0] line, [1] circle, [2] polyline.
    std::vector<ObjectId> ids;
};

class EditCommandsTest : public SampleDrawingTest, public ::testing::WithParamInterface<EditCase> {};

TEST_P(EditCommandsTest, TheScriptLeavesTheExpectedDrawing) {
    ASSERT_EQ(run(GetParam().script), "");
    EXPECT_EQ(testsupport::shapesOf(*db), shapesOfDrawing(GetParam().expected()));
}

// Moving, turning and scaling in place.
const EditCase kTransforms[] = {
    {"MoveEverythingInAWindow", "MOVE\nW\n-5,-5\n30,30\n\n0,0\n5,5\n",
     [] {
         // The window takes all three entities, and the move from 0,0 to 5,5 shifts each of them
         // by (5,5).
         return std::vector<Entity*>{line(5, 5, 15, 5), circle(25, 5, 2),
                                     recordingPolyline({{5, 15}, {15, 15}, {15, 25}})};
     }},
    {"MoveByATypedDisplacement", "MOVE\n10,0\n\nD\n3,4\n",
     [] {
         // Picking at 10,0 takes only the line; D then reads 3,4 as the displacement itself.
         return std::vector<Entity*>{line(3, 4, 13, 4), circle(20, 0, 2),
                                     recordingPolyline({{0, 10}, {10, 10}, {10, 20}})};
     }},
    {"MoveByTheBasePointWhenTheSecondIsEnter", "MOVE\n20,2\n\n1,2\n\n",
     [] {
         // Picking at 20,2 takes the circle; Enter at the second point uses the base point 1,2 as
         // the displacement, so centre 20,0 goes to 21,2.
         return std::vector<Entity*>{line(0, 0, 10, 0), circle(21, 2, 2),
                                     recordingPolyline({{0, 10}, {10, 10}, {10, 20}})};
     }},
    {"MoveCancelledChangesNothing", "MOVE\n20,2\n\n1,2\n*cancel*\n", Sample::entities},
    {"RotateAboutTheBasePoint", "ROTATE\n10,0\n10,15\n\n0,0\n90\n",
     [] {
         // The line and the polyline (picked at 10,15 on its last segment) turn 90 degrees about
         // 0,0, so (10,0) goes to (0,10) and (10,20) goes to (-20,10).
         return std::vector<Entity*>{line(0, 0, 0, 10), circle(20, 0, 2),
                                     recordingPolyline({{-10, 0}, {-10, 10}, {-20, 10}})};
     }},
    {"ScaleFromTheBasePoint", "SCALE\n20,2\n\n20,0\n2\n",
     [] {
         // Scaling by 2 about the circle's own centre 20,0 leaves the centre and doubles the
         // radius to 4.
         return std::vector<Entity*>{line(0, 0, 10, 0), circle(20, 0, 4),
                                     recordingPolyline({{0, 10}, {10, 10}, {10, 20}})};
     }},
};
// The lambda makes each case's name the test name, so names must be unique within the list and use
// only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Transforms, EditCommandsTest, ::testing::ValuesIn(kTransforms),
                         [](const auto& info) { return std::string(info.param.name); });

// Copies appended after the originals, a mirror image beside its source, and a source mirrored itself.
const EditCase kCopies[] = {
    {"CopyUntilEnter", "COPY\n20,2\n\n0,0\n0,10\n5,5\n\n",
     [] {
         // Copies at 0,10 and 5,5 from base 0,0 come after the originals, in the order given.
         return std::vector<Entity*>{line(0, 0, 10, 0), circle(20, 0, 2),
                                     recordingPolyline({{0, 10}, {10, 10}, {10, 20}}), circle(20, 10, 2),
                                     circle(25, 5, 2)};
     }},
    {"CoUntilExit", "CO\n10,0\n\n0,0\n0,-5\nE\n",
     [] {
         return std::vector<Entity*>{line(0, 0, 10, 0), circle(20, 0, 2),
                                     recordingPolyline({{0, 10}, {10, 10}, {10, 20}}), line(0, -5, 10, -5)};
     }},
    {"MirrorKeepsTheSourceByDefault", "MIRROR\n20,2\n\n0,0\n0,10\n\n",
     [] {
         // Mirrored about the y axis, centre 20,0 becomes -20,0; Enter takes the default N, so the
         // source stays.
         return std::vector<Entity*>{line(0, 0, 10, 0), circle(20, 0, 2),
                                     recordingPolyline({{0, 10}, {10, 10}, {10, 20}}), circle(-20, 0, 2)};
     }},
    {"MirrorMirrorsTheSourceItselfOnYes", "MIRROR\n10,0\n\n0,5\n10,5\nY\n",
     [] {
         // Mirrored about y=5, the line at y=0 lands at y=10 and keeps the line's place in drawing
         // order, with no copy added.
         return std::vector<Entity*>{line(0, 10, 10, 10), circle(20, 0, 2),
                                     recordingPolyline({{0, 10}, {10, 10}, {10, 20}})};
     }},
};
INSTANTIATE_TEST_SUITE_P(Copies, EditCommandsTest, ::testing::ValuesIn(kCopies),
                         [](const auto& info) { return std::string(info.param.name); });

// Erasing, exploding and listing.
const EditCase kRemovals[] = {
    {"EraseThePicked", "ERASE\n20,2\n\n",
     [] {
         return std::vector<Entity*>{line(0, 0, 10, 0), recordingPolyline({{0, 10}, {10, 10}, {10, 20}})};
     }},
    {"ExplodeReplacesThePolylineByItsPieces", "EXPLODE\n10,15\n\n",
     [] {
         // The three-vertex polyline gives two lines, one per segment, in vertex order.
         return std::vector<Entity*>{line(0, 0, 10, 0), circle(20, 0, 2), line(0, 10, 10, 10),
                                     line(10, 10, 10, 20)};
     }},
    {"AnEntityThatDoesNotExplodeStays", "EXPLODE\n20,2\n\n", Sample::entities},
    {"ListChangesNothing", "LIST\nW\n-5,-5\n30,30\n\n", Sample::entities},
};
INSTANTIATE_TEST_SUITE_P(Removals, EditCommandsTest, ::testing::ValuesIn(kRemovals),
                         [](const auto& info) { return std::string(info.param.name); });

class EditCommandTranscriptTest : public SampleDrawingTest {};

TEST_F(EditCommandTranscriptTest, ThePickFirstSetIsTakenInsteadOfAskingAndThenCleared) {
    // ids[1] is the circle. The script has no answer for a selection prompt, so ERASE must take
    // this set.
    SelectionSets::instance().setPickFirst({ids[1]});
    // Clearing first leaves only this command's output in the transcript.
    shared::CommandLine::instance().clear();
    ASSERT_EQ(run("ERASE\n"), "");
    EXPECT_EQ(shared::CommandLine::instance().transcript().find("Select objects"), std::string::npos);
    EXPECT_TRUE(SelectionSets::instance().pickFirst().empty());
    EXPECT_EQ(testsupport::shapesOf(*db),
              shapesOfDrawing({line(0, 0, 10, 0), recordingPolyline({{0, 10}, {10, 10}, {10, 20}})}));
}

TEST_F(EditCommandTranscriptTest, ListAndExplodePrintOnTheCommandLine) {
    shared::CommandLine::instance().clear();
    ASSERT_EQ(run("LIST\n20,2\n\nEXPLODE\n20,2\n\n"), "");
    const std::string& transcript = shared::CommandLine::instance().transcript();
    EXPECT_NE(transcript.find("CIRCLE  Layer: \"0\""), std::string::npos) << transcript;
    // The circle picked at 20,2 cannot be exploded, so the count is reported.
    EXPECT_NE(transcript.find("\n1 could not be exploded."), std::string::npos) << transcript;
}

TEST_F(EditCommandTranscriptTest, MirrorAsksWhetherToEraseTheSource) {
    shared::CommandLine::instance().clear();
    ASSERT_EQ(run("MIRROR\n20,2\n\n0,0\n0,10\nN\n"), "");
    EXPECT_NE(shared::CommandLine::instance().transcript().find("\nErase source objects? [Yes/No] <N>: "),
              std::string::npos);
}

// A second point of the mirror line on the first makes no line: MIRROR says so and asks again, and
// the script's next answer is that point, not a command.
TEST_F(EditCommandTranscriptTest, MirrorAsksAgainForASecondPointOnTheFirst) {
    shared::CommandLine::instance().clear();
    // The repeated 0,0 is refused and asked for again, so 0,10 answers the same prompt and N the
    // erase question.
    ASSERT_EQ(run("MIRROR\n20,2\n\n0,0\n0,0\n0,10\nN\n"), "");
    const std::string& transcript = shared::CommandLine::instance().transcript();
    EXPECT_NE(transcript.find("\nMirror line points must differ.\nSpecify second point of mirror line: "),
              std::string::npos)
        << transcript;
    // After the retry, the result is the same as a mirror about the y axis that keeps the source.
    EXPECT_EQ(testsupport::shapesOf(*db),
              shapesOfDrawing({line(0, 0, 10, 0), circle(20, 0, 2),
                               recordingPolyline({{0, 10}, {10, 10}, {10, 20}}), circle(-20, 0, 2)}));
}

// Which of the derived class's virtuals each command called on it, in order.
struct CallCase {
    const char* name;
    const char* script;
    // The names expected in calls(), in order; copy and mirror expect transformBy and not
    // getTransformedCopy.
    std::vector<std::string> calls;
};

class VirtualCallsTest : public SampleDrawingTest {};

TEST_F(VirtualCallsTest, EachCommandGoesThroughTheEntitysVirtuals) {
    const CallCase cases[] = {
        {"move", "MOVE\n10,15\n\n0,0\n1,1\n", {"transformBy"}},
        {"rotate", "ROTATE\n10,15\n\n0,0\n90\n", {"transformBy"}},
        {"scale", "SCALE\n10,15\n\n0,0\n2\n", {"transformBy"}},
        {"copy", "COPY\n10,15\n\n0,0\n1,1\n\n", {"transformBy"}},
        {"mirror keeping the source", "MIRROR\n10,15\n\n0,0\n0,1\nN\n", {"transformBy"}},
        {"mirror erasing the source", "MIRROR\n10,15\n\n0,0\n0,1\nY\n", {"transformBy"}},
        {"list", "LIST\n10,15\n\n", {"list"}},
        {"explode", "EXPLODE\n10,15\n\n", {"explode"}},
    };
    for (const CallCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Cleared for each case, so one case's calls cannot spill into the next.
        RecordingPolyline::calls().clear();
        ASSERT_EQ(run(c.script), "");
        EXPECT_EQ(RecordingPolyline::calls(), c.calls);
        // Undo returns the drawing to the sample, so the next case picks the same polyline at
        // 10,15.
        ASSERT_EQ(run("U\n"), "");
    }
}

} // namespace
