// A workbook written with each allocation of the write failing in turn, in a folder that takes no
// new file (so the writer's scratch file lies in the temporary folder and the workbook is rewritten
// where it is): the write either replaces the workbook whole, or fails or throws with the workbook
// as it was, and leaves no scratch file in the temporary folder or beside the workbook.

#include "office/Workbook.h"
#include "office/WorkbookReader.h"
#include "testing/FailingAllocation.h"
#include "testing/ScopedEnvironment.h"
#include "testing/TempFolder.h"

#include <gtest/gtest.h>

#include <new>
#include <string>
#include <sys/stat.h>
#include <vector>

namespace {

using testsupport::FailingAllocation;

std::shared_ptr<office::Workbook> bookSaying(const std::string& text) {
    auto book = office::Workbook::create("Book2", 1);
    book->worksheet(1)->cell(1, 1)->setValue(office::CellValue::text(text));
    return book;
}

// What the workbook's first cell says as our reader reads it; "" for a file it cannot read.
std::string firstCellOf(const std::string& path) {
    auto book = office::Workbook::create("read", 0);
    if (!office::readWorkbookFile(path, *book) || book->worksheetCount() == 0)
        return "";
    return book->worksheet(1)->cell(1, 1)->value().text();
}

TEST(XlsxWriteAllocationTest, EachAllocationFailingLeavesTheWorkbookWholeAndNoScratchFile) {
    const testsupport::TempFolder temporary;
    const testsupport::TempFolder folder;
    const testsupport::ScopedEnvironment ownTemporary("TMPDIR", temporary.path().c_str());
    const std::string path = folder / "Book2.xlsx";
    ASSERT_TRUE(bookSaying("旧的")->saveAs(path));
    const std::string before = testsupport::readBytes(path);
    const auto book = bookSaying("统计表");
    ASSERT_EQ(::chmod(folder.path().c_str(), 0555), 0);

    for (long n = 1;; ++n) {
        SCOPED_TRACE("allocation " + std::to_string(n));
        testsupport::writeBytes(path, before);
        bool saved = false;
        bool failed = false;
        {
            const FailingAllocation allocation(n);
            try {
                saved = static_cast<bool>(book->saveAs(path));
            } catch (const std::bad_alloc&) {
            }
            failed = allocation.failed();
        }
        EXPECT_EQ(testsupport::entriesOf(temporary.path()), std::vector<std::string>{});
        EXPECT_EQ(testsupport::entriesOf(folder.path()), std::vector<std::string>{"Book2.xlsx"});
        if (saved)
            EXPECT_EQ(firstCellOf(path), "统计表");
        else
            EXPECT_TRUE(testsupport::readBytes(path) == before)
                << "the write failed, yet the workbook was changed: its first cell says "
                << firstCellOf(path);
        if (!failed || HasFailure())
            break;
    }
    ::chmod(folder.path().c_str(), 0755);
}

} // namespace
