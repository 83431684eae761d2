// KQT2WORD: picked texts joined in page or pick order, with or without line breaks, typed into a new
// word-processor document, printed on the command line, or both.

#include "VossikFixture.h"

#include "app/exports/TextsToWord.h"

#include "testing/Input.h"
#include "testing/PythonScript.h"
#include "testing/TempFolder.h"

#include "cad/entities/MText.h"
#include "cad/entities/Text.h"
#include "office/OutputFolder.h"
#include "office/WordApplication.h"
#include "shared/HostSettings.h"
#include "ui/MessageBox.h"

#include <filesystem>
#include <string>
#include <vector>

namespace {

// Entities the tests add go into the working database, which is the drawing the last
// newDrawingWith call made.
cad::Database& db() {
    return *cad::DocumentManager::instance().workingDatabase();
}

// A pick is answered with "#", the entity's handle text and a line feed, so several picks can
// simply be concatenated.
std::string pick(cad::ObjectId id) {
    return "#" + id.handle().text() + "\n";
}

// Adds a single-line text at (x, y, 0), 2.5 high unless told otherwise, and returns its id for
// pick.
cad::ObjectId text(double x, double y, const std::string& value, double height = 2.5) {
    return testsupport::addEntity(db(), new cad::Text({x, y, 0}, value, height));
}

// "A1 B1 C1" above "A2 B2 C2", 10 apart, picked in the order given by their indices.
std::string twoRowsPicked(const std::vector<int>& order) {
    // Index k is 3 * row + column: row 0 stands at y = 10 and row 1 at y = 0, with columns at x =
    // 0, 20 and 40. So {4, 0, 5} picks B2, A1 and C2, and in pick order without breaks these join
    // to "B2A1C2".
    std::vector<cad::ObjectId> ids;
    for (int row = 0; row < 2; ++row)
        for (int column = 0; column < 3; ++column)
            ids.push_back(text(20.0 * column, 10.0 - 10.0 * row,
                               std::string(1, static_cast<char>('A' + column)) + std::to_string(row + 1)));
    std::string picks;
    for (int k : order)
        picks += pick(ids[k]);
    return picks;
}

class TextsToWordTest : public testsupport::VossikHost {
protected:
    // Files the command writes land in the fixture's temporary folder, and every test starts on an
    // empty drawing.
    void SetUp() override {
        VossikHost::SetUp();
        shared::HostSettings::instance().setOutputFolder(m_output.path());
        newDrawingWith({});
    }

    // Runs the command on the picks (each a line) with the answers to its three questions.
    static void run(const std::string& picks, const std::string& order, const std::string& breaks,
                    const std::string& output) {
        // The picks already end in a line feed, so an empty line follows the last pick before the
        // order answer. The breaks and output answers come after it.
        testsupport::feed(picks + "\n" + order + "\n" + breaks + "\n" + output + "\n");
        KQT2WORD();
    }

    // The text of the document the command left in the word processor; "" when there is none.
    static std::string typed() {
        // The last running instance is read, and each case resets the word processor, so only the
        // document of the latest run is seen.
        const auto& running = office::WordApplication::runningInstances();
        if (running.empty() || !running.back()->activeDocument())
            return "";
        return running.back()->activeDocument()->text();
    }

    testsupport::TempFolder m_output;
};

TEST_F(TextsToWordTest, TextsAreJoinedInTheOrderAsked) {
    const struct {
        const char* name;
        std::string (*draw)();
        const char* order;
        const char* breaks;
        const char* joined;
    } cases[] = {
        {"two rows picked shuffled, in page order with breaks",
         [] {
             // B2, A1, C2, C1, A2 and B1 come out top row first, left to right. With breaks, a
             // line feed and four blanks follow each text, including the last one.
             return twoRowsPicked({4, 0, 5, 2, 3, 1});
         },
         "T", "T", "A1\n    B1\n    C1\n    A2\n    B2\n    C2\n    "},
        {"Enter takes the defaults",
         [] {
             return twoRowsPicked({4, 0, 5, 2, 3, 1});
         },
         "", "", "A1\n    B1\n    C1\n    A2\n    B2\n    C2\n    "},
        {"answers are trimmed and upper-cased",
         [] {
             // The picks are the reverse of page order, so the "T" answers must have been
             // understood as page order and breaks.
             return twoRowsPicked({5, 4, 3, 2, 1, 0});
         },
         "  t ", "t", "A1\n    B1\n    C1\n    A2\n    B2\n    C2\n    "},
        {"pick order without breaks",
         [] {
             return twoRowsPicked({4, 0, 5});
         },
         "F", "F", "B2A1C2"},
        {"any other answer keeps the pick order",
         [] {
             // C1 and then B1 stay in pick order, and "no" gives no breaks.
             return twoRowsPicked({2, 1});
         },
         "X", "no", "C1B1"},
        // The tall text's centre is 0.75 above the small one's: within a fifth of its own height,
        // not of the small one's.
        {"the first picked text's height sets the line tolerance: tall first",
         [] { return pick(text(100, 0, "B", 10)) + pick(text(0, 3, "A")); }, "T", "F", "AB"},
        {"the first picked text's height sets the line tolerance: small first",
         [] {
             // With the small text first, the tolerance is 2.5 / 5 = 0.5, below the 0.75 gap. The
             // two texts are separate lines, and B's higher centre puts it first, giving "BA".
             // With the tall text first, the tolerance is 10 / 5 = 2 and they share a line ordered
             // by x, giving "AB".
             const cad::ObjectId tall = text(100, 0, "B", 10);
             return pick(text(0, 3, "A")) + pick(tall);
         },
         "T", "F", "BA"},
        {"texts within the tolerance share a line, left to right",
         [] { return pick(text(50, 0, "R")) + pick(text(0, 0.2, "L")); }, "T", "F", "LR"},
        // The paragraph break keeps its line feed before the blanks that stand for it.
        {"a multiline text keeps its paragraph breaks",
         [] {
             // The C++ literal holds a backslash followed by P, the multiline-text paragraph code,
             // between the two characters.
             auto* paragraphs = new cad::MText;
             paragraphs->setContents("上\\P下");
             return pick(testsupport::addEntity(db(), paragraphs));
         },
         "T", "F", "上\n   下"},
    };
    // Each case gets a new drawing and a reset word processor, so neither texts nor documents
    // carry over from the previous case.
    for (const auto& test : cases) {
        SCOPED_TRACE(test.name);
        newDrawingWith({});
        office::WordApplication::reset();
        // "W" sends the joined text to a new document, which typed() then reads.
        run(test.draw(), test.order, test.breaks, "W");
        EXPECT_EQ(typed(), test.joined);
        testsupport::expectResourcesBalanced();
    }
}

// W only writes, P only prints, A does both, and any other answer does neither.
TEST_F(TextsToWordTest, TheOutputModeChoosesTheDocumentTheCommandLineOrBoth) {
    const struct {
        const char* mode;
        bool printed;
        bool written;
    } cases[] = {{"W", false, true}, {"P", true, false}, {"A", true, true}, {"x", false, false}};
    for (const auto& test : cases) {
        SCOPED_TRACE(test.mode);
        office::WordApplication::reset();
        // The percent sequences must reach both the command line and the document exactly as
        // drawn. The drawing is not renewed between cases, but only this case's text is picked.
        const std::string picks = pick(text(0, 0, "100%d%s"));
        // The transcript is emptied so each case's searches see only its own run.
        shared::CommandLine::instance().clear();
        run(picks, "T", "F", test.mode);
        const std::string& transcript = shared::CommandLine::instance().transcript();
        EXPECT_EQ(transcript.find(">: 100%d%s") != std::string::npos, test.printed) << transcript;
        // The document the user sees is named on the command line (each case's file is a new one).
        EXPECT_EQ(transcript.find("\nDocument written to \"" + office::outputPath("Document")) !=
                      std::string::npos,
                  test.written)
            << transcript;
        EXPECT_EQ(typed(), test.written ? "100%d%s" : "");
        testsupport::expectResourcesBalanced();
    }
}

TEST_F(TextsToWordTest, TheOutputAnswerIsOfferedNextTime) {
    const std::string picks = pick(text(0, 0, "T"));
    // The first run answers "x", which becomes the answer offered the next time.
    run(picks, "T", "T", "x");
    shared::CommandLine::instance().clear();
    // Enter on the output question takes the offered default.
    run(picks, "T", "T", "");
    EXPECT_NE(
        shared::CommandLine::instance().transcript().find("\n输出模式:[Word<W> 屏幕<P> 同时显示<A>]<X>: "),
        std::string::npos)
        << shared::CommandLine::instance().transcript();
    // The default taken was X, so no document is typed.
    EXPECT_EQ(typed(), "");
}

TEST_F(TextsToWordTest, NoTextPickedAsksNothing) {
    // The selection is cancelled. The order question, whose prompt contains the searched text,
    // must never be asked, and no word processor may start.
    testsupport::feed("*cancel*\nT\n");
    KQT2WORD();
    EXPECT_EQ(shared::CommandLine::instance().transcript().find("合并顺序模式"), std::string::npos);
    EXPECT_TRUE(office::WordApplication::runningInstances().empty());
    testsupport::expectResourcesBalanced();
}

TEST_F(TextsToWordTest, AWordProcessorThatCannotStartIsReported) {
    // With the service unavailable, starting the word processor fails. Output "A" prints the text
    // first and then reports the failure.
    office::WordApplication::setServiceAvailable(false);
    ui::clearShownMessageBoxes();
    run(pick(text(0, 0, "屏幕")), "T", "F", "A");
    // Exactly one message box is shown.
    ASSERT_EQ(ui::shownMessageBoxes().size(), 1u);
    EXPECT_EQ(ui::shownMessageBoxes()[0].text, "创建Word服务失败!");
    // The texts are shown on the command line, then the box with the answer it got.
    EXPECT_TRUE(shared::CommandLine::instance().transcript().ends_with(
        "屏幕\n[message box \"\": \"创建Word服务失败!\"]\n[message box answered ok]"))
        << shared::CommandLine::instance().transcript();
    testsupport::expectResourcesBalanced();
}

TEST_F(TextsToWordTest, AnIndependentReaderSeesTheDocument) {
    // python3 with the docx module reads the saved file, independently of the word-processor model
    // the other tests query.
    if (!testsupport::hasPythonModule("docx"))
        GTEST_SKIP() << "python3 with docx is not installed; the independent check is skipped";
    // Page order with breaks, as in the first case, but from a different shuffle.
    run(twoRowsPicked({3, 1, 5, 0, 2, 4}), "T", "T", "W");
    const auto& running = office::WordApplication::runningInstances();
    ASSERT_EQ(running.size(), 1u);
    EXPECT_TRUE(running[0]->visible());
    EXPECT_EQ(running[0]->windowState(), office::WordWindowState::Maximized);
    // The document is saved in the output folder as "Document1.docx".
    const std::string document = m_output.file("Document1.docx");
    ASSERT_TRUE(std::filesystem::exists(document));
    const testsupport::ScriptRun read = testsupport::runPython(m_output, R"(import sys, docx
for paragraph in docx.Document(sys.argv[1]).paragraphs:
    print(repr(paragraph.text))
)",
                                                               document);
    ASSERT_EQ(read.status, 0) << read.output;
    // Each break starts a paragraph, so every text after the first carries the four blanks in
    // front of it, and the trailing break leaves a last paragraph of four blanks.
    EXPECT_EQ(read.output, "'A1'\n'    B1'\n'    C1'\n'    A2'\n'    B2'\n'    C2'\n'    '\n");
}

} // namespace
