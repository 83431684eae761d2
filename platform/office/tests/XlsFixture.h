#pragma once
// Builds small legacy .xls files for the reader's tests: BIFF8 records written byte by byte into
// the "Workbook" stream of a compound-document container made by libgsf. Only what a test names
// goes in, so a damaged record is as easy to write as a sound one.

#include <gsf/gsf-outfile-msole.h>
#include <gsf/gsf-outfile.h>
#include <gsf/gsf-output-stdio.h>
#include <gsf/gsf-utils.h>

#include <bit>
#include <cstdint>
#include <string>
#include <vector>

namespace testsupport {

inline std::string u8(std::uint8_t v) {
    return std::string(1, static_cast<char>(v));
}
inline std::string u16(std::uint16_t v) {
    return u8(static_cast<std::uint8_t>(v)) + u8(static_cast<std::uint8_t>(v >> 8));
}
inline std::string u32(std::uint32_t v) {
    return u16(static_cast<std::uint16_t>(v)) + u16(static_cast<std::uint16_t>(v >> 16));
}
inline std::string f64(double v) {
    const auto bits = std::bit_cast<std::uint64_t>(v);
    return u32(static_cast<std::uint32_t>(bits)) + u32(static_cast<std::uint32_t>(bits >> 32));
}

inline std::string record(std::uint16_t type, const std::string& data) {
    return u16(type) + u16(static_cast<std::uint16_t>(data.size())) + data;
}

// A string of UTF-16 characters (flags 0x01) with a 2-byte count, or a 1-byte one for sheet names.
inline std::string wide(const std::u16string& text, bool shortCount = false) {
    std::string out = shortCount ? u8(static_cast<std::uint8_t>(text.size()))
                                 : u16(static_cast<std::uint16_t>(text.size()));
    out += u8(0x01);
    for (char16_t c : text)
        out += u16(c);
    return out;
}
// A string of one-byte characters (flags 0x00).
inline std::string narrow(const std::string& text) {
    return u16(static_cast<std::uint16_t>(text.size())) + u8(0x00) + text;
}

inline std::string bof(std::uint16_t kind) {
    return record(0x0809, u16(0x0600) + u16(kind) + u16(0) + u16(0) + u32(0) + u32(0x0600));
}
inline std::string eof() {
    return record(0x000A, "");
}

// A cell record's opening: 0-based row and column, and the cell style.
inline std::string at(std::uint16_t row, std::uint16_t column, std::uint16_t style = 0) {
    return u16(row) + u16(column) + u16(style);
}

// A cell style (XF) whose number format is the id.
inline std::string xf(std::uint16_t formatId) {
    return record(0x00E0, u16(0) + u16(formatId) + std::string(16, '\0'));
}

struct Sheet {
    std::u16string name;
    std::string records; // between BOF and EOF
    bool ended = true;   // false leaves out the EOF, as in a file cut short
};

// The workbook stream: globals (BOF, the given records, one BOUNDSHEET per sheet, EOF) and then
// each sheet's substream at the offset its BOUNDSHEET names.
inline std::string workbookStream(const std::string& globalRecords, const std::vector<Sheet>& sheets) {
    auto boundSheet = [](std::uint32_t offset, const std::u16string& name) {
        return record(0x0085, u32(offset) + u16(0) + wide(name, true));
    };
    std::size_t globalsSize = bof(5).size() + globalRecords.size() + eof().size();
    for (const Sheet& sheet : sheets)
        globalsSize += boundSheet(0, sheet.name).size();
    std::string globals = bof(5) + globalRecords;
    std::string substreams;
    for (const Sheet& sheet : sheets) {
        globals += boundSheet(static_cast<std::uint32_t>(globalsSize + substreams.size()), sheet.name);
        substreams += bof(0x10) + sheet.records + (sheet.ended ? eof() : "");
    }
    return globals + eof() + substreams;
}

// Writes the stream into a compound-document file; false when the file cannot be made.
inline bool writeXls(const std::string& path, const std::string& stream) {
    gsf_init();
    GError* error = nullptr;
    GsfOutput* file = gsf_output_stdio_new(path.c_str(), &error);
    if (!file) {
        if (error)
            g_error_free(error);
        return false;
    }
    GsfOutfile* container = gsf_outfile_msole_new(file);
    GsfOutput* workbook = gsf_outfile_new_child(container, "Workbook", FALSE);
    const bool written =
        gsf_output_write(workbook, stream.size(), reinterpret_cast<const guint8*>(stream.data()));
    gsf_output_close(workbook);
    g_object_unref(workbook);
    // Closing the container closes the file under it.
    gsf_output_close(GSF_OUTPUT(container));
    g_object_unref(container);
    g_object_unref(file);
    return written;
}

} // namespace testsupport
