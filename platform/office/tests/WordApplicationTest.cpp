/*
 * Exercises office::WordApplication and its documents: text is typed at the active document's
 * insertion point, and documents named Document<n> are written to .docx files once the application
 * is visible. The first write of each file is named on the command-line transcript. One test reads
 * a written file back with python-docx through a small script and skips when that module is
 * missing. Others cover how line breaks split paragraphs, refusals of unsupported types and
 * missing templates, printing records, quitting and an unavailable service.
 */
#include "office/WordApplication.h"
#include "shared/CommandLine.h"
#include "testing/OutputFolder.h"
#include "testing/PythonScript.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace {

using office::WordApplication;
using office::WordDocumentType;

class WordApplicationTest : public testsupport::OutputFolderTest {
protected:
    // Adds a blank document with no template path and records a failure, without stopping the
    // test, if error text comes back.
    std::shared_ptr<office::WordDocument> addBlank(WordApplication& application) {
        std::string error;
        auto document = application.documents().add("", false, WordDocumentType::Blank, error);
        EXPECT_EQ(error, "");
        return document;
    }
};

TEST_F(WordApplicationTest, AShownDocumentIsADocxFileThatAnIndependentReaderReadsParagraphByParagraph) {
    if (!testsupport::hasPythonModule("docx"))
        GTEST_SKIP() << "python3-docx is not installed; the independent check is skipped";
    const auto application = WordApplication::start();
    ASSERT_NE(application, nullptr);
    application->setVisible(true);
    application->setWindowState(office::WordWindowState::Maximized);
    // A file of the first name already there is never overwritten: the document takes the next.
    std::ofstream(file("Document1.docx")) << "the user's own file";
    const auto document = addBlank(*application);
    EXPECT_EQ(document->name(), "Document2");
    // The application was visible before the add, so the document is written at once.
    EXPECT_EQ(document->shownFile(), file("Document2.docx"));
    // Typed after the document showed: its file follows.
    ASSERT_TRUE(application->typeText("一层 照明\n    B2\n    "));

    // The script prints each paragraph's text through repr, one per line, so leading spaces and an
    // empty paragraph stay visible.
    const std::string script = file("paragraphs.py");
    std::ofstream(script) << "import sys, docx\n"
                             "for paragraph in docx.Document(sys.argv[1]).paragraphs:\n"
                             "    print(repr(paragraph.text))\n";
    const std::string output = file("paragraphs.txt");
    // Paths are single-quoted for the shell, and stderr goes into the same output so a failure
    // shows there.
    ASSERT_EQ(std::system((testsupport::debianPython() + " '" + script + "' '" + document->shownFile() +
                           "' >'" + output + "' 2>&1")
                              .c_str()),
              0);
    std::stringstream text;
    text << std::ifstream(output).rdbuf();
    // Two line feeds give three paragraphs, the last holding only the trailing spaces.
    EXPECT_EQ(text.str(), "'一层 照明'\n'    B2'\n'    '\n");
    std::stringstream untouched;
    untouched << std::ifstream(file("Document1.docx")).rdbuf();
    EXPECT_EQ(untouched.str(), "the user's own file");
}

TEST_F(WordApplicationTest, LineFeedsCarriageReturnsAndBothTogetherEachEndAParagraph) {
    // Each break ends a paragraph, so n breaks give n+1 paragraphs; CR LF counts as one break,
    // while LF followed by CR LF counts as two.
    const struct {
        const char* typed;
        std::vector<std::string> paragraphs;
    } cases[] = {
        {"", {""}},           {"one", {"one"}},   {"a\nb", {"a", "b"}},   {"a\r\nb", {"a", "b"}},
        {"a\rb", {"a", "b"}}, {"a\n", {"a", ""}}, {"\n\n", {"", "", ""}}, {"a\n\r\nb", {"a", "", "b"}},
    };
    for (const auto& each : cases) {
        // Built directly, without an application, so each case starts from an empty document.
        office::WordDocument document("Document1", "", false);
        document.typeText(each.typed);
        EXPECT_EQ(document.paragraphs(), each.paragraphs) << each.typed;
    }
}

TEST_F(WordApplicationTest, TextIsTypedAtTheInsertionPointWhichMovesPastIt) {
    const auto application = WordApplication::start();
    const auto first = addBlank(*application);
    // Typing appends to the active document, so "A" then "B\n" give "AB\n".
    ASSERT_TRUE(application->typeText("A"));
    ASSERT_TRUE(application->typeText("B\n"));
    EXPECT_EQ(first->text(), "AB\n");
    // Not shown while the application is hidden; showing it writes what it holds.
    EXPECT_EQ(first->shownFile(), "");
    const auto second = addBlank(*application);
    // The new document becomes active, and later typing goes only into it.
    EXPECT_EQ(application->activeDocument(), second);
    ASSERT_TRUE(application->typeText("C"));
    EXPECT_EQ(second->text(), "C");
    EXPECT_EQ(first->text(), "AB\n");
    shared::CommandLine::instance().clear();
    // Showing writes both documents, each to its own numbered file.
    application->setVisible(true);
    EXPECT_EQ(first->shownFile(), file("Document1.docx"));
    EXPECT_EQ(second->shownFile(), file("Document2.docx"));
    // Each file is named as it is first written; typing into a shown document writes it again
    // without naming it again.
    ASSERT_TRUE(application->typeText("D"));
    // Only the two first writes are named; rewriting Document2 after "D" adds no line.
    EXPECT_EQ(shared::CommandLine::instance().takeTranscript(),
              "\nDocument written to \"" + file("Document1.docx") + "\".\nDocument written to \"" +
                  file("Document2.docx") + "\".");
}

TEST_F(WordApplicationTest, WhatADocumentCannotBeMadeFromIsRefusedWithTheReason) {
    const auto application = WordApplication::start();
    std::string error;
    // Only Blank is accepted; other types give null and this exact message.
    EXPECT_EQ(application->documents().add("", false, WordDocumentType::WebPage, error), nullptr);
    EXPECT_EQ(error, "Only blank documents can be made.");
    // A template path that does not exist is reported with the path in the message.
    EXPECT_EQ(application->documents().add(file("missing.dotx"), false, WordDocumentType::Blank, error),
              nullptr);
    EXPECT_EQ(error, "The template " + file("missing.dotx") + " cannot be found.");
    EXPECT_EQ(application->documents().count(), 0);
    // Without a document there is no selection to type at.
    EXPECT_FALSE(application->typeText("lost"));

    // Any existing file serves as a template, and its contents do not become the document's text.
    std::ofstream(file("letter.dotx")) << "a template";
    error.clear();
    // With true the document is named Template1, keeps the template path and is shown as a .dotx
    // file.
    const auto made = application->documents().add(file("letter.dotx"), true, WordDocumentType::Blank, error);
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->name(), "Template1");
    EXPECT_EQ(made->templateName(), file("letter.dotx"));
    EXPECT_EQ(made->text(), "");
    application->setVisible(true);
    EXPECT_EQ(made->shownFile(), file("Template1.dotx"));
}

TEST_F(WordApplicationTest, ADocumentThatCannotBeShownIsReportedOnTheCommandLine) {
    // As for workbooks, a missing output folder makes the write fail, leaving shownFile() empty
    // and a named message on the transcript.
    shared::HostSettings::instance().setOutputFolder(file("no-such-folder"));
    const auto application = WordApplication::start();
    const auto document = addBlank(*application);
    shared::CommandLine::instance().clear();
    application->setVisible(true);
    EXPECT_EQ(document->shownFile(), "");
    EXPECT_NE(shared::CommandLine::instance().takeTranscript().find("Document1 cannot be shown"),
              std::string::npos);
}

TEST_F(WordApplicationTest, PrintingIsRecordedAndQuittingClosesTheDocuments) {
    const auto application = WordApplication::start();
    const auto document = addBlank(*application);
    application->typeText("line 1\nline 2");
    // printOut records the document's name and paragraphs in a list kept by the class.
    document->printOut();
    EXPECT_EQ(WordApplication::printedDocuments(),
              (std::vector<WordApplication::Printed>{{"Document1", {"line 1", "line 2"}}}));
    // Quitting closes every document and removes the instance from the running list; reset() then
    // empties the print record.
    application->quit();
    EXPECT_FALSE(application->running());
    EXPECT_EQ(application->documents().count(), 0);
    EXPECT_TRUE(WordApplication::runningInstances().empty());
    WordApplication::reset();
    EXPECT_TRUE(WordApplication::printedDocuments().empty());
}

TEST_F(WordApplicationTest, AnUnavailableServiceStartsNoApplicationUntilReset) {
    // The unavailable flag holds until reset() clears it, after which start() succeeds again.
    WordApplication::setServiceAvailable(false);
    EXPECT_EQ(WordApplication::start(), nullptr);
    WordApplication::reset();
    EXPECT_NE(WordApplication::start(), nullptr);
}

} // namespace
