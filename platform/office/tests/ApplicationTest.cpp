/*
 * Exercises office::Application and its workbook collection through files in the output folder and
 * the command-line transcript. A workbook gets a file named after itself only once the application
 * is visible, and the name skips files already there, whatever their letter case. Failures to
 * show, open or read come back as an empty path, a null workbook or error text, not as exceptions.
 * Other tests cover attaching to the oldest running instance, starting without the service, and
 * making a workbook from a template versus opening the file itself.
 */
#include "WorkbookComparison.h"
#include "office/WorkbookReader.h"
#include "shared/CommandLine.h"
#include "testing/OutputFolder.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>

namespace {

using office::Application;
using office::CellValue;

// Adds nothing of its own; file() and the output folder it points into come from the base fixture.
class ApplicationTest : public testsupport::OutputFolderTest {};

TEST_F(ApplicationTest, AShownWorkbookIsAnXlsxFileInTheOutputFolder) {
    // A started application is hidden, so adding a workbook writes nothing yet.
    const auto application = Application::start();
    ASSERT_NE(application, nullptr);
    EXPECT_FALSE(application->visible());
    // A file of the first name already there is never overwritten: the workbook takes the next.
    std::ofstream(file("Book1.xlsx")) << "the user's own file";
    const auto book = application->workbooks().add();
    EXPECT_EQ(book->name(), "Book2");
    book->worksheet(1)->cell(2, 2)->setValue(CellValue::text("shown"));
    // While hidden, shownFile() stays empty and no file exists; becoming visible is what writes.
    EXPECT_EQ(book->shownFile(), "");
    EXPECT_FALSE(std::filesystem::exists(file("Book2.xlsx")));

    // Showing writes the workbook to <name>.xlsx in the output folder and records that path.
    application->setVisible(true);
    EXPECT_EQ(book->shownFile(), file("Book2.xlsx"));
    // Reads the written file into a second workbook, so the comparison checks what the file holds
    // against the book in memory.
    const auto read = office::Workbook::create("Book2.xlsx", 0);
    ASSERT_TRUE(office::readWorkbookFile(book->shownFile(), *read));
    testsupport::expectSameWorkbook(*book, *read);
    // Added while the application is visible: shown at once.
    EXPECT_EQ(application->workbooks().add()->shownFile(), file("Book3.xlsx"));
}

TEST_F(ApplicationTest, AWorkbookThatCannotBeShownIsReportedOnTheCommandLine) {
    // A folder that does not exist makes the write fail.
    shared::HostSettings::instance().setOutputFolder(file("no-such-folder"));
    const auto application = Application::start();
    const auto book = application->workbooks().add();
    // Cleared first so the transcript holds only what showing produces.
    shared::CommandLine::instance().clear();
    application->setVisible(true);
    // The failure leaves shownFile() empty and puts a line naming the workbook on the transcript.
    EXPECT_EQ(book->shownFile(), "");
    EXPECT_NE(shared::CommandLine::instance().takeTranscript().find("Book1 cannot be shown"),
              std::string::npos);
}

TEST_F(ApplicationTest, EachFileShownIsNamedOnTheCommandLineOnce) {
    auto source = office::Workbook::create("report", 1);
    ASSERT_TRUE(source->saveAs(file("report.xlsx")));
    const auto application = Application::start();
    const auto book = application->workbooks().add();
    shared::CommandLine::instance().clear();
    application->setVisible(true);
    std::string error;
    // An opened file is shown in place: its transcript line says "shown", with no "written to".
    ASSERT_NE(application->workbooks().open(file("report.xlsx"), error), nullptr) << error;
    // Shown again (hidden and shown): the same files, not named again.
    application->setVisible(false);
    application->setVisible(true);
    EXPECT_EQ(book->shownFile(), file("Book1.xlsx"));
    // Exactly two lines, each preceded by a newline; hiding and showing again added none.
    EXPECT_EQ(shared::CommandLine::instance().takeTranscript(), "\nWorkbook written to \"" +
                                                                    file("Book1.xlsx") + "\".\nWorkbook \"" +
                                                                    file("report.xlsx") + "\" shown.");
}

// The test expects no application to be running at its start.
TEST_F(ApplicationTest, AttachingFindsTheOldestRunningInstance) {
    std::shared_ptr<Application> attached;
    // attachRunning reports through its enum and fills the pointer only when it attaches.
    EXPECT_EQ(Application::attachRunning(attached), Application::Attach::NoneRunning);
    const auto first = Application::start();
    const auto second = Application::start();
    // With two running, the one started first is returned.
    EXPECT_EQ(Application::attachRunning(attached), Application::Attach::Attached);
    EXPECT_EQ(attached, first);

    // A refusing oldest instance gives Refused and a null pointer, even though the second would
    // accept.
    first->setRefusesAttach(true);
    std::shared_ptr<Application> refused;
    EXPECT_EQ(Application::attachRunning(refused), Application::Attach::Refused);
    EXPECT_EQ(refused, nullptr);

    // Once quit, the first no longer counts, so the second is now the oldest running.
    first->quit();
    EXPECT_FALSE(first->running());
    EXPECT_EQ(Application::attachRunning(attached), Application::Attach::Attached);
    EXPECT_EQ(attached, second);
}

TEST_F(ApplicationTest, NothingStartsWithoutTheService) {
    // With the service unavailable, start() returns null and registers no instance.
    Application::setServiceAvailable(false);
    EXPECT_EQ(Application::start(), nullptr);
    EXPECT_TRUE(Application::runningInstances().empty());
}

TEST_F(ApplicationTest, ATemplateMakesANewWorkbookAndOpeningKeepsTheFile) {
    auto source = office::Workbook::create("report", 1);
    source->worksheet(1)->cell(1, 1)->setValue(CellValue::number(4));
    ASSERT_TRUE(source->saveAs(file("report.xlsx")));
    const auto application = Application::start();
    application->setVisible(true);

    std::string error;
    // add(path) treats the file as a template: the new workbook is named from the file's stem plus
    // a number, has no source path, and shows as its own file.
    const auto made = application->workbooks().add(file("report.xlsx"), error);
    ASSERT_NE(made, nullptr) << error;
    EXPECT_EQ(made->name(), "report1");
    EXPECT_EQ(made->sourcePath(), "");
    EXPECT_EQ(made->shownFile(), file("report1.xlsx"));
    // The template's cell contents are copied into the new workbook.
    EXPECT_EQ(made->worksheet(1)->cell(1, 1)->value(), CellValue::number(4));

    // open() keeps the file: the name includes the extension and the workbook is shown as
    // report.xlsx itself.
    const auto opened = application->workbooks().open(file("report.xlsx"), error);
    ASSERT_NE(opened, nullptr) << error;
    EXPECT_EQ(opened->name(), "report.xlsx");
    // Backslashes separate folders too, so the name is the file's own.
    std::string backslashed = file("report.xlsx");
    std::replace(backslashed.begin(), backslashed.end(), '/', '\\');
    const auto again = application->workbooks().add(backslashed, error);
    ASSERT_NE(again, nullptr) << error;
    // The number moves on from report1, which is still open, to report2.
    EXPECT_EQ(again->name(), "report2");
    // After closing the copy, report1 and the opened file remain.
    application->workbooks().close(again);
    EXPECT_EQ(opened->shownFile(), file("report.xlsx"));
    EXPECT_EQ(application->workbooks().count(), 2);
    application->workbooks().close(opened);
    EXPECT_EQ(application->workbooks().count(), 1);
}

TEST_F(ApplicationTest, PathsTakeBackslashesAndAnyLetterCaseAndNamesComeFromTheFile) {
    auto source = office::Workbook::create("Report", 1);
    source->worksheet(1)->cell(1, 1)->setValue(CellValue::number(7));
    // The file is saved as Data/Report.xlsx; both paths below spell it differently.
    ASSERT_TRUE(std::filesystem::create_directory(file("Data")));
    ASSERT_TRUE(source->saveAs(file("Data/Report.xlsx")));
    std::string backslashed = file("data/REPORT.XLSX");
    std::replace(backslashed.begin(), backslashed.end(), '/', '\\');
    const auto application = Application::start();
    std::string error;
    for (const std::string& path : {file("DATA/report.xlsx"), backslashed}) {
        SCOPED_TRACE(path);
        const auto opened = application->workbooks().open(path, error);
        ASSERT_NE(opened, nullptr) << error;
        // Name and source path take the spelling on disk, not the one given.
        EXPECT_EQ(opened->name(), "Report.xlsx");
        EXPECT_EQ(opened->sourcePath(), file("Data/Report.xlsx"));
        EXPECT_EQ(opened->worksheet(1)->cell(1, 1)->value(), CellValue::number(7));
        const auto made = application->workbooks().add(path, error);
        ASSERT_NE(made, nullptr) << error;
        // Report1 in both passes: the first pass closed its copy, freeing the name.
        EXPECT_EQ(made->name(), "Report1");
        // Both are closed so the second pass starts from the same state.
        application->workbooks().close(made);
        application->workbooks().close(opened);
    }
    // A file of the next name in another letter case is the same file: it is not overwritten.
    std::ofstream(file("book1.XLSX")) << "the user's own file";
    application->setVisible(true);
    const auto book = application->workbooks().add();
    // Book1 is skipped because book1.XLSX matches it ignoring case.
    EXPECT_EQ(book->name(), "Book2");
    std::ifstream kept(file("book1.XLSX"));
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(kept), {}), "the user's own file");
}

TEST_F(ApplicationTest, AFileThatCannotBeReadOpensNothing) {
    // Each failure returns null, puts the file's name in the error text and adds nothing to the
    // collection.
    const auto application = Application::start();
    std::string error;
    EXPECT_EQ(application->workbooks().open(file("missing.xlsx"), error), nullptr);
    EXPECT_NE(error.find("missing.xlsx"), std::string::npos);
    // A file whose contents are not a workbook is refused as a template as well.
    std::ofstream(file("broken.xlsx"), std::ios::binary) << "PK\x03\x04 not really a zip";
    error.clear();
    EXPECT_EQ(application->workbooks().add(file("broken.xlsx"), error), nullptr);
    EXPECT_NE(error.find("broken.xlsx"), std::string::npos);
    EXPECT_EQ(application->workbooks().count(), 0);
}

} // namespace
