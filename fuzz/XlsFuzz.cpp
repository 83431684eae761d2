// The workbook reader on legacy .xls workbooks: the bytes as a workbook file, read through the one entry
// point that tells the kind by content (the seeds are legacy .xls workbooks).

#include "FuzzSupport.h"

#include "office/Workbook.h"
#include "office/WorkbookReader.h"

// glib is built without frame pointers, so the sanitizer's fast unwinding stops at g_malloc and a leak
// inside libgsf could not be told from one of ours; the full unwind finds the libgsf frame that
// lsan-suppressions.txt names.
extern "C" const char* __asan_default_options() {
    return "fast_unwind_on_malloc=0";
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const fuzz::InputFile file({data, size}, ".xls");
    const auto workbook = office::Workbook::create("Book1", 0);
    (void)office::readWorkbookFile(file.path(), *workbook);
    return 0;
}
