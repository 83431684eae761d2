// The workbook reader on .xlsx workbooks: the bytes as a workbook file, read through the one entry point
// that tells the kind by content (the seeds are .xlsx workbooks).

#include "FuzzSupport.h"

#include "office/Workbook.h"
#include "office/WorkbookReader.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const fuzz::InputFile file({data, size}, ".xlsx");
    const auto workbook = office::Workbook::create("Book1", 0);
    (void)office::readWorkbookFile(file.path(), *workbook);
    return 0;
}
