// A workbook's writer that is killed half way leaves its scratch file beside the workbook, never in
// the temporary folder for good, and the next write of the workbook removes it.

#include "office/Workbook.h"
#include "os/Files.h"
#include "testing/OutputFolder.h"

#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <vector>

namespace {

class XlsxScratchTest : public testsupport::OutputFolderTest {};

TEST_F(XlsxScratchTest, AKilledWritersScratchFileLiesBesideTheWorkbookAndGoesWithTheNextWrite) {
    testsupport::TempFolder temporary;
    const std::string path = file("Book2.xlsx");
    auto book = office::Workbook::create("Book2", 1);
    book->worksheet(1)->cell(1, 1)->setValue(office::CellValue::text("统计表"));

    // The child dies as its bytes are about to replace the workbook, its scratch file written.
    const pid_t child = ::fork();
    ASSERT_NE(child, -1);
    if (child == 0) {
        ::setenv("TMPDIR", temporary.path().c_str(), 1);
        os::setWriteStepFault([]() -> bool { ::_exit(0); });
        book->saveAs(path);
        ::_exit(1);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "the writer was not stopped half way";
    EXPECT_TRUE(testsupport::entriesOf(temporary.path()).empty())
        << "a scratch file was left in the temporary folder";
    const std::vector<std::string> left = testsupport::entriesOf(folder());
    ASSERT_EQ(left.size(), 1u);
    EXPECT_TRUE(left[0].starts_with("Book2.xlsx.~" + std::to_string(child) + "-")) << left[0];

    ASSERT_TRUE(book->saveAs(path));
    EXPECT_EQ(testsupport::entriesOf(folder()), std::vector<std::string>{"Book2.xlsx"});
}

} // namespace
