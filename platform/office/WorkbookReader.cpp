/*
 * Reads a workbook file by its first bytes: a signature picks the .xlsx or .xls reader, anything
 * else goes to the XML spreadsheet reader, and a successful read without sheets is given one.
 */
#include "office/WorkbookReader.h"

#include "office/Workbook.h"
#include "os/Files.h"
#include "os/Paths.h"

#include <array>
#include <cstdio>
#include <new>
#include <string_view>

namespace office {

namespace {

constexpr std::string_view kZipMagic("PK\x03\x04", 4);
constexpr std::string_view kCompoundFileMagic("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1", 8);

} // namespace

Outcome readWorkbookFile(const std::string& path, Workbook& workbook) {
    const std::string resolved = os::resolvePath(path);
    std::array<char, 8> head{};
    std::size_t got = 0;
    if (const os::FileHandle file = os::openFile(resolved, "rb"))
        got = std::fread(head.data(), 1, head.size(), file.get());
    // got stays 0 when the file cannot be opened, so an unopenable, empty or folder path fails
    // here.
    if (got == 0 || os::isFolder(resolved))
        return Outcome::failure("The file " + path + " cannot be read.");
    const std::string_view start(head.data(), got);

    Outcome read;
    try {
        // A file shorter than a signature cannot match it and falls to the XML reader.
        read = start.starts_with(kZipMagic)            ? readXlsx(resolved, workbook)
               : start.starts_with(kCompoundFileMagic) ? readXls(resolved, workbook)
                                                       : readXmlSpreadsheet(resolved, workbook);
    } catch (const std::bad_alloc&) {
        // A file whose real content outgrows the memory there is: refused, never a crash.
        return Outcome::failure("The file " + path + " is too large to read.");
    }
    if (read && workbook.worksheetCount() == 0)
        workbook.appendWorksheet("Sheet1");
    return read;
}

} // namespace office
