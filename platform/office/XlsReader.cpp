// Reads legacy .xls files (the binary spreadsheet format before .xlsx, BIFF8): libgsf opens the
// compound-document container and gives the "Workbook" stream, whose records are decoded here.
// Cells give their values as the spreadsheet shows them (shared and inline strings, numbers, RK
// and MULRK numbers, booleans and errors, formulas with their cached results) and their number
// formats; borders and merged areas are not read. A record that does not hold together refuses the
// whole file.

#include "office/BiffRecords.h"
#include "office/Workbook.h"
#include "office/WorkbookReader.h"
#include "os/Files.h"

#include <gsf/gsf-infile-msole.h>
#include <gsf/gsf-infile.h>
#include <gsf/gsf-input-memory.h>
#include <gsf/gsf-utils.h>

#include <map>
#include <memory>
#include <mutex>

namespace office {

namespace {

using biff::Cursor;
using biff::Record;
using biff::RecordReader;

template <typename T> struct GObjectUnref {
    void operator()(T* object) const { g_object_unref(object); }
};
template <typename T> using GPtr = std::unique_ptr<T, GObjectUnref<T>>;

// The bytes of the workbook stream inside the container; nothing when the container or the
// stream cannot be read.
std::optional<std::string> workbookStream(const std::string& file) {
    static std::once_flag initialised;
    std::call_once(initialised, [] { gsf_init(); });
    GPtr<GsfInput> input(gsf_input_memory_new(reinterpret_cast<const guint8*>(file.data()),
                                              static_cast<gsf_off_t>(file.size()), FALSE));
    if (!input)
        return std::nullopt;
    GError* error = nullptr;
    GPtr<GsfInfile> container(gsf_infile_msole_new(input.get(), &error));
    if (error)
        g_error_free(error);
    if (!container)
        return std::nullopt;
    GPtr<GsfInput> stream(gsf_infile_child_by_name(container.get(), "Workbook"));
    if (!stream)
        return std::nullopt;
    // A stream cannot hold more than the file it lies in; a larger size is forged.
    const gsf_off_t size = gsf_input_size(stream.get());
    if (size <= 0 || static_cast<std::uint64_t>(size) > file.size())
        return std::nullopt;
    std::string bytes(static_cast<std::size_t>(size), '\0');
    if (!gsf_input_read(stream.get(), static_cast<std::size_t>(size),
                        reinterpret_cast<guint8*>(bytes.data())))
        return std::nullopt;
    return bytes;
}

constexpr std::uint16_t kBiff8 = 0x0600;
constexpr std::uint16_t kGlobalsKind = 0x0005;
constexpr std::uint16_t kWorksheetKind = 0x0010;

struct Globals {
    std::vector<std::string> sharedStrings;
    std::map<std::uint16_t, std::string> formats; // by format id
    std::vector<std::uint16_t> cellFormats;       // the format id of each cell style (XF)
    double dateOffset = 0;                        // added to serials of a file counting from 1904
    struct Sheet {
        std::string name;
        std::uint32_t offset;
    };
    std::vector<Sheet> sheets;
};

// A BOF record of BIFF8 of the given substream kind.
bool isBof(const Record& record, std::uint16_t kind) {
    Cursor c(record);
    const std::uint16_t version = c.u16();
    const std::uint16_t type = c.u16();
    return record.type == biff::kBof && c.ok() && version == kBiff8 && type == kind;
}

bool readSharedStrings(const Record& record, Globals& globals) {
    Cursor c(record);
    c.u32(); // references in the workbook
    const std::uint32_t unique = c.u32();
    if (!c.ok())
        return false;
    // The count is checked against the strings present, never trusted for an allocation.
    for (std::uint32_t i = 0; i < unique; ++i) {
        std::string text = c.unicodeString();
        if (!c.ok())
            return false;
        globals.sharedStrings.push_back(std::move(text));
    }
    return true;
}

bool readGlobals(RecordReader& records, Globals& globals) {
    const auto bof = records.next();
    if (!bof || !isBof(*bof, kGlobalsKind))
        return false;
    while (const auto record = records.next()) {
        Cursor c(*record);
        switch (record->type) {
        case biff::kEof:
            return true;
        case biff::kSst:
            if (!readSharedStrings(*record, globals))
                return false;
            break;
        case biff::kFormat: {
            const std::uint16_t id = c.u16();
            std::string code = c.unicodeString();
            if (!c.ok())
                return false;
            globals.formats[id] = std::move(code);
            break;
        }
        case biff::kDateMode:
            globals.dateOffset = c.u16() == 1 ? k1904Offset : 0;
            break;
        case biff::kXf:
            c.u16(); // font
            globals.cellFormats.push_back(c.u16());
            break;
        case biff::kBoundSheet: {
            const std::uint32_t offset = c.u32();
            const std::uint16_t flags = c.u16();
            std::string name = c.unicodeString(true);
            // Charts, macro sheets and modules are no worksheets.
            if (c.ok() && (flags >> 8) == 0)
                globals.sheets.push_back({std::move(name), offset});
            break;
        }
        default:
            break;
        }
        if (!c.ok())
            return false;
    }
    return false; // no EOF: the stream was cut short
}

const char* errorText(std::uint8_t code) {
    switch (code) {
    case 0x00:
        return "#NULL!";
    case 0x07:
        return "#DIV/0!";
    case 0x0F:
        return "#VALUE!";
    case 0x17:
        return "#REF!";
    case 0x1D:
        return "#NAME?";
    case 0x24:
        return "#NUM!";
    case 0x2A:
        return "#N/A";
    default:
        return "#N/A";
    }
}

class SheetReader {
public:
    SheetReader(const Globals& globals, Worksheet& sheet) : m_globals(globals), m_sheet(sheet) {}

    // Reads the substream from its BOF to its EOF; false when it does not hold together.
    bool read(RecordReader& records) {
        const auto bof = records.next();
        if (!bof || !isBof(*bof, kWorksheetKind))
            return false;
        int nested = 0; // substreams of embedded charts inside the sheet
        while (const auto record = records.next()) {
            if (record->type == biff::kBof) {
                ++nested;
                continue;
            }
            if (record->type == biff::kEof) {
                if (nested-- == 0)
                    return true;
                continue;
            }
            if (nested == 0 && !readRecord(*record))
                return false;
        }
        return false;
    }

private:
    bool readRecord(const Record& record) {
        m_placed = true;
        Cursor c(record);
        if (record.type == biff::kString) {
            // The cached text of the formula just before.
            std::string text = c.unicodeString();
            if (!c.ok())
                return false;
            if (m_pendingString)
                put(*m_pendingString, CellValue::text(std::move(text)));
            m_pendingString.reset();
            return true;
        }
        switch (record.type) {
        case biff::kLabelSst: {
            const CellRef at = where(c);
            const std::uint32_t index = c.u32();
            if (!c.ok() || index >= m_globals.sharedStrings.size())
                return false;
            put(at, CellValue::text(m_globals.sharedStrings[index]));
            break;
        }
        case biff::kLabel:
        case biff::kRString: {
            const CellRef at = where(c);
            std::string text = c.unicodeString();
            if (c.ok())
                put(at, CellValue::text(std::move(text)));
            break;
        }
        case biff::kNumber: {
            const CellRef at = where(c);
            const double value = c.f64();
            if (c.ok())
                putNumber(at, value);
            break;
        }
        case biff::kRk: {
            const CellRef at = where(c);
            const std::uint32_t rk = c.u32();
            if (c.ok())
                putNumber(at, biff::rkValue(rk));
            break;
        }
        case biff::kMulRk:
            return readMulRk(record);
        case biff::kBoolErr: {
            const CellRef at = where(c);
            const std::uint8_t value = c.u8();
            const std::uint8_t isError = c.u8();
            if (c.ok())
                put(at, isError ? CellValue::text(errorText(value)) : CellValue::boolean(value != 0));
            break;
        }
        case biff::kFormula:
            return readFormula(record);
        default:
            break;
        }
        return c.ok() && m_placed;
    }

    // The 0-based row and column and the cell style that open every cell record; a column beyond
    // the sheet marks the record as damaged.
    CellRef where(Cursor& c) {
        const int row = c.u16() + 1;
        const int column = c.u16() + 1;
        m_style = c.u16();
        m_placed = column <= kMaxColumns;
        return {row, column};
    }

    bool readMulRk(const Record& record) {
        Cursor c(record);
        const std::size_t size = record.data().size();
        const std::uint16_t row = c.u16();
        const std::uint16_t first = c.u16();
        // Column first, then (style, RK) per column, then the last column.
        if (!c.ok() || size < 10 || (size - 6) % 6 != 0)
            return false;
        const std::size_t count = (size - 6) / 6;
        for (std::size_t i = 0; i < count; ++i) {
            m_style = c.u16();
            const std::uint32_t rk = c.u32();
            const std::size_t column = first + i + 1;
            if (!c.ok() || column > static_cast<std::size_t>(kMaxColumns))
                return false;
            putNumber({row + 1, static_cast<int>(column)}, biff::rkValue(rk));
        }
        const std::uint16_t last = c.u16();
        return c.ok() && last == first + count - 1;
    }

    bool readFormula(const Record& record) {
        Cursor c(record);
        const CellRef at = where(c);
        const double number = c.f64();
        if (!c.ok() || !m_placed)
            return false;
        Cursor raw(record);
        raw.skip(6);
        const std::uint8_t kind = raw.u8();
        raw.u8();
        const std::uint8_t flag = raw.u8();
        raw.skip(3);
        const bool special = raw.u16() == 0xFFFF;
        if (!special) {
            putNumber(at, number);
            return true;
        }
        switch (kind) {
        case 0: // a text, in the STRING record that follows
            m_pendingString = at;
            break;
        case 1:
            put(at, CellValue::boolean(flag != 0));
            break;
        case 2:
            put(at, CellValue::text(errorText(flag)));
            break;
        default: // 3: an empty text
            put(at, CellValue());
            break;
        }
        return true;
    }

    // The number format of a cell style, and whether it shows numbers as dates.
    std::pair<std::string, bool> formatOf(std::uint16_t style) const {
        if (style >= m_globals.cellFormats.size())
            return {kGeneralFormat, false};
        const std::uint16_t id = m_globals.cellFormats[style];
        const auto own = m_globals.formats.find(id);
        if (own != m_globals.formats.end())
            return {own->second, isDateFormat(own->second)};
        return {builtInNumberFormat(id), isDateFormatId(id)};
    }

    void putNumber(CellRef at, double value) {
        if (!m_placed)
            return;
        const std::pair<std::string, bool> style = formatOf(m_style);
        const std::string& format = style.first;
        const bool isDate = style.second;
        m_sheet.update(at, [&](Cell& cell) {
            cell.value = isDate ? CellValue::date(value + m_globals.dateOffset) : CellValue::number(value);
            cell.numberFormat = format == kGeneralFormat ? std::string() : format;
        });
        m_pendingString.reset();
    }

    void put(CellRef at, CellValue value) {
        if (!m_placed)
            return;
        m_sheet.update(at, [&](Cell& cell) { cell.value = std::move(value); });
        if (m_pendingString != at)
            m_pendingString.reset();
    }

    const Globals& m_globals;
    Worksheet& m_sheet;
    std::uint16_t m_style = 0;
    bool m_placed = true;
    std::optional<CellRef> m_pendingString;
};

} // namespace

Outcome readXls(const std::string& path, Workbook& workbook) {
    const std::string unreadable = "The file " + path + " is not a readable workbook.";
    std::string file;
    if (!os::readFile(path, file))
        return Outcome::failure(unreadable);
    const auto stream = workbookStream(file);
    if (!stream)
        return Outcome::failure(unreadable);
    const std::string damaged = "The file " + path + " is damaged.";
    Globals globals;
    RecordReader globalRecords(*stream, 0);
    if (!readGlobals(globalRecords, globals))
        return Outcome::failure(damaged);
    for (const Globals::Sheet& sheet : globals.sheets) {
        if (sheet.offset >= stream->size())
            return Outcome::failure(damaged);
        RecordReader records(*stream, sheet.offset);
        SheetReader reader(globals, *workbook.appendWorksheet(sheet.name));
        if (!reader.read(records))
            return Outcome::failure(damaged);
    }
    return Outcome::success();
}

} // namespace office
