// Every prompt kind answered from script text, as cadhost reads it: values, Enter, cancel,
// keywords, arbitrary input, re-prompts with the host's messages, and the end of the input.

#include "EditorTestSupport.h"

#include "cad/Vocabulary.h"
#include "geom/Angles.h"
#include "hostapp/editor/Editor.h"
#include "os/NumberText.h"
#include "shared/ScriptParser.h"
#include "testing/Input.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

using namespace cad;
using geom::Point3d;
using testsupport::EditorTest;

using testsupport::feed;

// Fixed three decimals make values such as 2e1 compare as "20.000".
std::string pointText(const Point3d& p) {
    return os::formatFixed(p.x, 3) + "," + os::formatFixed(p.y, 3) + "," + os::formatFixed(p.z, 3);
}

std::string realText(double value) {
    return os::formatFixed(value, 4);
}

Editor& editor() {
    return Editor::instance();
}

// A prompt run: arms what it needs, asks, and gives the value (or the text of getInput after a
// keyword) as text.
using Ask = std::function<int(std::string& value)>;

// initGet arms flags and keywords for this one prompt. On RTKWORD, the value is the keyword text
// fetched with getInput.
Ask point(int flags = 0, const char* keywords = "") {
    return [=](std::string& value) {
        editor().initGet(flags, keywords);
        Point3d p;
        const int status = editor().getPoint("\nP: ", p);
        if (status == RTNORM)
            value = pointText(p);
        else if (status == RTKWORD)
            editor().getInput(value);
        return status;
    };
}

Ask integer(int flags = 0) {
    return [=](std::string& value) {
        editor().initGet(flags);
        int n = 0;
        const int status = editor().getInteger("\nN: ", n);
        // Any status other than RTNORM leaves the value empty, matching the cases' "" for Enter
        // and cancel.
        value = status == RTNORM ? std::to_string(n) : "";
        return status;
    };
}

Ask real(int flags = 0) {
    return [=](std::string& value) {
        editor().initGet(flags);
        double r = 0;
        const int status = editor().getReal("\nR: ", r);
        value = status == RTNORM ? realText(r) : "";
        return status;
    };
}

// With a null base, the prompt takes two points, which is why those cases show "Specify second
// point: ".
Ask distance(const Point3d* base, int flags = 0) {
    return [=](std::string& value) {
        editor().initGet(flags);
        double d = 0;
        const int status = base ? editor().getDistance(*base, "\nD: ", d) : editor().getDistance("\nD: ", d);
        value = status == RTNORM ? realText(d) : "";
        return status;
    };
}

// No initGet here. The angle arrives in radians and is shown in degrees, so -90 typed reads
// "270.0000".
Ask angle(const Point3d* base) {
    return [=](std::string& value) {
        double a = 0;
        const int status = base ? editor().getAngle(*base, "\nA: ", a) : editor().getAngle("\nA: ", a);
        value = status == RTNORM ? realText(geom::toDegrees(a)) : "";
        return status;
    };
}

// getString writes the answer straight into `value`. allowBlanks decides whether a blank ends the
// answer.
Ask string(bool allowBlanks) {
    return [=](std::string& value) { return editor().getString(allowBlanks, "\nS: ", value); };
}

Ask keyword(const char* keywords, int flags = 0) {
    return [=](std::string& value) {
        editor().initGet(flags, keywords);
        return editor().getKeyword("\nK: ", value);
    };
}

// From (1,1), the point (4,5) is 3 by 4 away, a distance of 5. (1,2) lies straight up, at 90
// degrees.
const Point3d kBase{1, 1, 0};

struct PromptCase {
    const char* name;
    const char* script;
    Ask ask;
    int status;
    const char* value;
    const char* transcript;
};

void PrintTo(const PromptCase& c, std::ostream* out) {
    *out << c.name;
}

// Each transcript is every prompt and message in order. For example, "1,2,3,4" is rejected as a
// point, 40000 is out of the integer range, and (0,0) to (-1,-1) is 225 degrees.
const PromptCase kCases[] = {
    {"point", "10,20\n", point(), RTNORM, "10.000,20.000,0.000", "\nP: "},
    {"point with z and blanks", " -1.5 , 2e1 , 3 \n", point(), RTNORM, "-1.500,20.000,3.000", "\nP: "},
    {"point enter", "\n", point(), RTNONE, "", "\nP: "},
    {"point cancel", "*cancel*\n", point(), RTCAN, "", "\nP: "},
    {"point exhausted stream", "", point(), RTCAN, "", "\nP: "},
    {"point re-prompt", "abc\n1,2,3,4\n3,4\n", point(), RTNORM, "3.000,4.000,0.000",
     "\nP: \nInvalid point.\nP: \nInvalid point.\nP: "},
    {"point no null", "\n5,5\n", point(InputFlag::NoNull), RTNORM, "5.000,5.000,0.000",
     "\nP: \nInvalid point.\nP: "},
    {"point keyword by capitals", "e\n", point(0, "Extents Window"), RTKWORD, "Extents", "\nP: "},
    {"point keyword in full", "WINDOW\n", point(0, "Extents Window"), RTKWORD, "Window", "\nP: "},
    {"point keyword by its global name", "_w\n", point(0, "Extents Window"), RTKWORD, "Window", "\nP: "},
    {"point neither point nor keyword", "x\n2,2\n", point(0, "Extents"), RTNORM, "2.000,2.000,0.000",
     "\nP: \nPoint or option keyword required.\nP: "},
    {"point arbitrary text", "二层\n", point(InputFlag::Arbitrary), RTKWORD, "二层", "\nP: "},
    {"integer", "42\n", integer(), RTNORM, "42", "\nN: "},
    {"integer not whole", "4.5\n7\n", integer(), RTNORM, "7", "\nN: \nRequires an integer value.\nN: "},
    {"integer out of range", "40000\n-32768\n", integer(), RTNORM, "-32768",
     "\nN: \nRequires an integer between -32768 and 32767.\nN: "},
    {"integer no zero", "0\n3\n", integer(InputFlag::NoZero), RTNORM, "3",
     "\nN: \nValue must be nonzero.\nN: "},
    {"integer no negative", "-1\n0\n", integer(InputFlag::NoNegative), RTNORM, "0",
     "\nN: \nValue must be positive.\nN: "},
    {"integer enter", "\n", integer(), RTNONE, "", "\nN: "},
    {"real", "2.5\n", real(), RTNORM, "2.5000", "\nR: "},
    {"real with exponent", ".5e2\n", real(), RTNORM, "50.0000", "\nR: "},
    {"real invalid then enter", "1,2\n\n", real(), RTNONE, "", "\nR: \nRequires numeric value.\nR: "},
    {"real positive and nonzero", "0\n-2\n0.25\n", real(InputFlag::NoZero | InputFlag::NoNegative), RTNORM,
     "0.2500", "\nR: \nValue must be positive and nonzero.\nR: \nValue must be positive and nonzero.\nR: "},
    {"distance typed", "7.5\n", distance(&kBase), RTNORM, "7.5000", "\nD: "},
    {"distance from the base point", "4,5\n", distance(&kBase), RTNORM, "5.0000", "\nD: "},
    {"distance by two points", "0,0\n6,8\n", distance(nullptr), RTNORM, "10.0000",
     "\nD: \nSpecify second point: "},
    {"distance cancelled at the second point", "0,0\n*cancel*\n", distance(nullptr), RTCAN, "",
     "\nD: \nSpecify second point: "},
    {"distance no negative", "-1\n2\n", distance(&kBase, InputFlag::NoNegative), RTNORM, "2.0000",
     "\nD: \nValue must be positive.\nD: "},
    {"angle typed in degrees", "90\n", angle(&kBase), RTNORM, "90.0000", "\nA: "},
    {"angle negative turns round", "-90\n", angle(&kBase), RTNORM, "270.0000", "\nA: "},
    {"angle towards a point", "1,2\n", angle(&kBase), RTNORM, "90.0000", "\nA: "},
    {"angle by two points", "0,0\n-1,-1\n", angle(nullptr), RTNORM, "225.0000",
     "\nA: \nSpecify second point: "},
    {"angle invalid", "north\n45\n", angle(&kBase), RTNORM, "45.0000",
     "\nA: \nRequires valid numeric angle or second point.\nA: "},
    {"string with blanks", "hello  world \n", string(true), RTNORM, "hello  world ", "\nS: "},
    {"string enter", "\n", string(true), RTNORM, "", "\nS: "},
    {"string escaped", "\\*cancel*\n", string(true), RTNORM, "*cancel*", "\nS: "},
    {"string cancel", "*cancel*\n", string(true), RTCAN, "", "\nS: "},
    {"keyword short form", "n\n", keyword("Yes No"), RTNORM, "No", "\nK: "},
    {"keyword re-prompt", "maybe\nYES\n", keyword("Yes No"), RTNORM, "Yes",
     "\nK: \nInvalid option keyword.\nK: "},
    {"keyword enter", "\n", keyword("Yes No"), RTNONE, "", "\nK: "},
    {"keyword no null", "\nno\n", keyword("Yes No", InputFlag::NoNull), RTNORM, "No",
     "\nK: \nInvalid option keyword.\nK: "},
    {"keyword capitals inside", "x\n", keyword("eXit"), RTNORM, "eXit", "\nK: "},
    {"keyword prefix below its capitals", "l\nlty\n", keyword("LType"), RTNORM, "LType",
     "\nK: \nInvalid option keyword.\nK: "},
    {"keyword arbitrary", "anything\n", keyword("A C", InputFlag::Arbitrary), RTNORM, "anything", "\nK: "},
    {"keyword chinese", "闭合\n", keyword("圆弧 闭合"), RTNORM, "闭合", "\nK: "},
};

class PromptTest : public EditorTest, public ::testing::WithParamInterface<PromptCase> {};

TEST_P(PromptTest, AnswersFromTheScript) {
    // The script is queued before asking, so the prompt reads it as its typed answers.
    const PromptCase& c = GetParam();
    feed(c.script);
    std::string value;
    EXPECT_EQ(c.ask(value), c.status);
    EXPECT_EQ(value, c.value);
    EXPECT_EQ(shared::CommandLine::instance().transcript(), c.transcript);
    // A leftover item would mean an answer was not consumed, or extra input was read.
    EXPECT_EQ(shared::InputQueue::instance().peek(), nullptr) << "every answer is taken, and only those";
}

INSTANTIATE_TEST_SUITE_P(Editor, PromptTest, ::testing::ValuesIn(kCases));

using EditorPromptTest = EditorTest;

TEST_F(EditorPromptTest, ArmedKeywordsServeOnlyTheNextPrompt) {
    // The armed keyword is used up by the first prompt. The second "e" is then an invalid point,
    // and the emptied input ends the asking with RTCAN.
    feed("e\ne\n");
    editor().initGet(0, "Extents");
    Point3d p;
    EXPECT_EQ(editor().getPoint("\nP: ", p), RTKWORD);
    EXPECT_EQ(editor().getPoint("\nP: ", p), RTCAN) << "nothing armed: e is no answer, then the input ends";
    EXPECT_EQ(shared::CommandLine::instance().transcript(), "\nP: \nP: \nInvalid point.\nP: ");
}

TEST_F(EditorPromptTest, WhatFollowsABlankIsTheNextAnswer) {
    // A string that refuses blanks stops at the first one; "30,40" stays queued for the next
    // prompt.
    feed("10,20 30,40\n");
    std::string text;
    ASSERT_EQ(editor().getString(false, "\nS: ", text), RTNORM);
    EXPECT_EQ(text, "10,20");
    Point3d p;
    ASSERT_EQ(editor().getPoint("\nP: ", p), RTNORM);
    EXPECT_EQ(pointText(p), "30.000,40.000,0.000");
}

TEST_F(EditorPromptTest, ADialogActionIsNotAnAnswerAndStaysInTheStream) {
    // The dialog action cancels the prompt but stays at the head of the queue for whatever handles
    // dialogs.
    feed("@dlg IDOK click\n");
    Point3d p;
    EXPECT_EQ(editor().getPoint("\nP: ", p), RTCAN);
    ASSERT_NE(shared::InputQueue::instance().peek(), nullptr);
    EXPECT_EQ(shared::InputQueue::instance().peek()->kind, shared::InputKind::DialogAction);
}

TEST_F(EditorPromptTest, EndlessInvalidAnswersEndTheAskingWithAnError) {
    int served = 0;
    // The source refills the queue with another invalid answer each time it is called. The count
    // shows one call per answer up to Editor::kMaxInvalidAnswers, after which getPoint returns
    // RTERROR.
    shared::InputQueue::instance().setSource([&served](shared::InputQueue& queue) {
        ++served;
        queue.push(shared::InputItem::typed("nonsense"));
        return true;
    });
    Point3d p;
    EXPECT_EQ(editor().getPoint("\nP: ", p), RTERROR);
    EXPECT_EQ(served, Editor::kMaxInvalidAnswers);
}

TEST_F(EditorPromptTest, AKeywordOfAnEarlierPromptIsWhatGetInputReturns) {
    // The later RTNORM prompt does not overwrite it: getInput still returns "Window", the keyword
    // of the first prompt.
    feed("w\n1,1\n");
    editor().initGet(0, "Extents Window");
    Point3d p;
    ASSERT_EQ(editor().getPoint("\nP: ", p), RTKWORD);
    ASSERT_EQ(editor().getPoint("\nP: ", p), RTNORM);
    std::string input;
    EXPECT_EQ(editor().getInput(input), RTNORM);
    EXPECT_EQ(input, "Window");
}

} // namespace
