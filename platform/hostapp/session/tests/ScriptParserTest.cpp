/*
 * Checks the script grammar through parseScriptLine, parseScript and parseKeyboardText, comparing
 * each resulting InputItem by the short string that describe builds. A parameterized table covers
 * single lines: plain text kept as typed apart from a dropped trailing '\r', ';' comments,
 * backslash escapes, *cancel*, @dlg dialog actions, and parenthesised directives with bare or
 * quoted arguments. Errors come back through the optional out-parameter and carry the line number
 * the caller passed in. A whole script with one bad line yields no items at all.
 */
#include "shared/ScriptParser.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using shared::Directive;
using shared::InputItem;
using shared::InputKind;

// An item in a form easy to compare: kind, then text or fields.
std::string describe(const InputItem& item) {
    // Only DialogAction and Directive reach the argument loop; Text and Cancel return at once, so
    // their args never show.
    std::string text;
    switch (item.kind) {
    case InputKind::Text:
        return "text[" + item.text + "]";
    case InputKind::Cancel:
        return "cancel";
    case InputKind::DialogAction:
        text = "dialog";
        break;
    case InputKind::Directive:
        text = "directive " + item.text;
        break;
    }
    // Each argument is bracketed on its own, so an empty one still shows, e.g. "@dlg 1001 click"
    // gives "dialog[1001][click][]" with an empty third argument.
    for (const std::string& arg : item.args)
        text += "[" + arg + "]";
    return text;
}

struct LineCase {
    std::string line;
    std::string expected; // "" for no item
};

class ScriptLineTest : public ::testing::TestWithParam<LineCase> {};

TEST_P(ScriptLineTest, GivesTheItemOfTheGrammar) {
    std::optional<shared::ScriptError> error;
    // The line number 7 is arbitrary; the parser must copy it onto the item unchanged, which the
    // check below confirms.
    const std::optional<InputItem> item = shared::parseScriptLine(GetParam().line, 7, error);
    // The streamed message is evaluated only when the assertion fails, so error is dereferenced
    // only when it is set.
    ASSERT_FALSE(error) << error->message;
    // A comment line gives no item, and it compares as the empty expected string.
    EXPECT_EQ(item ? describe(*item) : "", GetParam().expected);
    if (item) {
        EXPECT_EQ(item->line, 7);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Lines, ScriptLineTest,
    ::testing::Values(
        LineCase{"KQCRTK", "text[KQCRTK]"}, LineCase{"10,20", "text[10,20]"}, LineCase{"", "text[]"},
        LineCase{"a b  ", "text[a b  ]"}, LineCase{"总图\r", "text[总图]"}, LineCase{"; a comment", ""},
        LineCase{" ; typed, not a comment", "text[ ; typed, not a comment]"}, LineCase{"*cancel*", "cancel"},
        LineCase{"\\*cancel*", "text[*cancel*]"}, LineCase{"\\(1)", "text[(1)]"},
        LineCase{"\\;x", "text[;x]"}, LineCase{"@dlg 1001 click", "dialog[1001][click][]"},
        LineCase{"@dlg IDC_NAME settext 二 层", "dialog[IDC_NAME][settext][二 层]"},
        LineCase{"@dlgx", "text[@dlgx]"}, LineCase{"(new)", "directive new"},
        LineCase{"(NEW)", "directive new"}, LineCase{"( open  \"demo.dwg\" )", "directive open[demo.dwg]"},
        LineCase{"(saveas \"a \\\"b\\\" \\\\c.dwg\")", "directive saveas[a \"b\" \\c.dwg]"},
        LineCase{"(arxload Trelmo.arx)", "directive arxload[Trelmo.arx]"},
        LineCase{"(arxunload \"Trelmo.arx\")", "directive arxunload[Trelmo.arx]"},
        LineCase{"(GRIP #1F 2 -5,0.5)", "directive grip[#1F][2][-5,0.5]"},
        LineCase{"(save)", "directive save"}, LineCase{"(close)", "directive close"},
        LineCase{"(lispcall \"Getlogo\")", "directive lispcall[Getlogo]"},
        LineCase{"(lispcall f 1 \"a b\" 2.5)", "directive lispcall[f][1][a b][2.5]"}));

// Some names differ from their enumerators: "palette" gives PaletteTab and "VL-LOAD-ALL" gives
// LoadApplication.
TEST(ScriptParserTest, DirectivesCarryTheirKind) {
    const struct {
        const char* line;
        Directive directive;
    } cases[] = {{"(new)", Directive::New},
                 {"(open \"x\")", Directive::Open},
                 {"(save)", Directive::Save},
                 {"(saveas \"x\")", Directive::SaveAs},
                 {"(close)", Directive::Close},
                 {"(arxload \"x\")", Directive::ArxLoad},
                 {"(arxunload \"x\")", Directive::ArxUnload},
                 {"(select 1,2)", Directive::Select},
                 {"(RIGHTCLICK \"Show\")", Directive::RightClick},
                 {"(dblclick 1,2)", Directive::DblClick},
                 {"(grip #1F 0 1,1)", Directive::Grip},
                 {"(readonly)", Directive::ReadOnly},
                 {"(dump)", Directive::Dump},
                 {"(lispcall f)", Directive::LispCall},
                 {"(activate \"b.dwg\")", Directive::Activate},
                 {"(palette \"图块管理\" \"PDS\")", Directive::PaletteTab},
                 {"(bar 1001 1002 lbuttondown 60,8)", Directive::Bar},
                 {"(VL-LOAD-ALL \"/x/app.vlx\")", Directive::LoadApplication},
                 {"(service \"Word.Application\" off)", Directive::Service}};
    for (const auto& test : cases) {
        std::optional<shared::ScriptError> error;
        const std::optional<InputItem> item = shared::parseScriptLine(test.line, 1, error);
        // ASSERT ends the whole test at the first line that yields no item, and the streamed line
        // names it.
        ASSERT_TRUE(item) << test.line;
        EXPECT_EQ(item->directive, test.directive) << test.line;
    }
}

// "(open \"x.dwg)" reports an unterminated string rather than a missing ')', since the ')' falls
// inside the open quote.
TEST(ScriptParserTest, MalformedLinesAreReportedWithTheirLine) {
    const struct {
        const char* line;
        const char* message;
    } cases[] = {
        {"(open \"x.dwg\"", "a directive must end with ')'"},
        {"(open \"x.dwg)", "unterminated string"},
        {"()", "empty directive"},
        {"(quit)", "unknown directive (quit)"},
        {"(open)", "(open) takes 1 argument"},
        {"(new \"x\")", "(new) takes 0 arguments"},
        {"(grip #1F 0)", "(grip) takes 3 arguments"},
        {"(lispcall)", "(lispcall) takes at least 1 argument"},
        {"@dlg 1001", "a dialog action needs a control and an action"},
    };
    for (const auto& test : cases) {
        std::optional<shared::ScriptError> error;
        // A malformed line yields no item and sets the error, which repeats the passed line number
        // 3.
        EXPECT_FALSE(shared::parseScriptLine(test.line, 3, error)) << test.line;
        ASSERT_TRUE(error) << test.line;
        EXPECT_EQ(error->message, test.message);
        EXPECT_EQ(error->line, 3);
    }
}

TEST(ScriptParserTest, AScriptGivesOneItemPerLineWithItsLineNumber) {
    const shared::ParsedScript parsed = shared::parseScript("; demo\r\n(new)\r\nKQLINE\n0,0\n\n*cancel*\n");
    ASSERT_FALSE(parsed.error);
    std::vector<std::string> described;
    std::vector<int> lines;
    for (const InputItem& item : parsed.items) {
        described.push_back(describe(item));
        lines.push_back(item.line);
    }
    EXPECT_EQ(described,
              (std::vector<std::string>{"directive new", "text[KQLINE]", "text[0,0]", "text[]", "cancel"}));
    EXPECT_EQ(lines, (std::vector<int>{2, 3, 4, 5, 6}));
}

TEST(ScriptParserTest, AScriptWithAMalformedLineGivesNoItems) {
    const shared::ParsedScript parsed = shared::parseScript("(new)\nKQLINE\n(open)\n");
    ASSERT_TRUE(parsed.error);
    EXPECT_EQ(parsed.error->line, 3);
    EXPECT_TRUE(parsed.items.empty());
}

// In "half\x1bKQBAR" the escape throws away the half-typed text and yields a cancel. A last line
// with no newline is still typed, and empty input gives nothing.
TEST(ScriptParserTest, KeyboardTextTurnsEscapesIntoCancelsAndLinesIntoTypedTexts) {
    const struct {
        const char* text;
        std::vector<std::string> expected;
    } cases[] = {
        {"\x1b\x1bKQFOO\n", {"cancel", "cancel", "text[KQFOO]"}},
        {"KQFOO\n0,0\n\n", {"text[KQFOO]", "text[0,0]", "text[]"}},
        {"half\x1bKQBAR\r\n", {"cancel", "text[KQBAR]"}},
        {"KQFOO", {"text[KQFOO]"}},
        {"", {}},
    };
    for (const auto& test : cases) {
        std::vector<std::string> described;
        for (const InputItem& item : shared::parseKeyboardText(test.text))
            described.push_back(describe(item));
        EXPECT_EQ(described, test.expected) << test.text;
    }
}

} // namespace
