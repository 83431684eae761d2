/*
 * Loads line types from a line-type file's text into a drawing's line-type table. readLinetypeFile
 * gets the text, substituting the built-in text for a bare "acad.lin" missing on disk.
 * definitionsOf pairs each header line with the pattern line after it, parsing fields through
 * patternOf and numberOf. loadLinetypeFile adds each definition whose name matches the requested
 * name and that the table does not already hold.
 */
#include "cad/LinetypeFile.h"

#include "cad/Database.h"
#include "cad/LinetypeTable.h"
#include "cad/ObjectPtr.h"
#include "cad/TrimmedText.h"
#include "os/AsciiCase.h"
#include "os/Files.h"
#include "os/TextFile.h"
#include "shared/WildcardMatch.h"

#include <charconv>
#include <cmath>
#include <optional>
#include <string_view>
#include <vector>

namespace cad {

namespace {

// Compared with the whole file name ignoring case, so a path with a directory never falls back to
// it.
constexpr std::string_view kBuiltInName = "acad.lin";

// Parsed like any file; its ';' lines are skipped.
constexpr std::string_view kBuiltInText =
    R"(;; The standard line types. A pattern lists dashes (positive), gaps (negative) and
;; dots (0) in drawing units; the line-type scale stretches it. Names ending in 2
;; run at half size, names ending in X2 at double size.
;;
*BORDER,Border: two long dashes and a dot
A,.6,-.2,.6,-.2,0,-.2
*BORDER2,Border at half size
A,.3,-.1,.3,-.1,0,-.1
*BORDERX2,Border at double size
A,1.2,-.4,1.2,-.4,0,-.4
;;
*CENTER,Center: a long dash and a short one
A,1.2,-.2,.3,-.2
*CENTER2,Center at half size
A,.6,-.1,.15,-.1
*CENTERX2,Center at double size
A,2.4,-.4,.6,-.4
;;
*DASHDOT,Dash dot: a dash and a dot
A,.5,-.2,0,-.2
*DASHDOT2,Dash dot at half size
A,.25,-.1,0,-.1
*DASHDOTX2,Dash dot at double size
A,1,-.4,0,-.4
;;
*DASHED,Dashed: even dashes
A,.4,-.2
*DASHED2,Dashed at half size
A,.2,-.1
*DASHEDX2,Dashed at double size
A,.8,-.4
;;
*DIVIDE,Divide: a dash and two dots
A,.5,-.2,0,-.2,0,-.2
*DIVIDE2,Divide at half size
A,.25,-.1,0,-.1,0,-.1
*DIVIDEX2,Divide at double size
A,1,-.4,0,-.4,0,-.4
;;
*DOT,Dot: dots only
A,0,-.2
*DOT2,Dot at half size
A,0,-.1
*DOTX2,Dot at double size
A,0,-.4
;;
*HIDDEN,Hidden: short dashes
A,.2,-.1
*HIDDEN2,Hidden at half size
A,.1,-.05
*HIDDENX2,Hidden at double size
A,.4,-.2
;;
*PHANTOM,Phantom: a long dash and two short ones
A,1.2,-.2,.2,-.2,.2,-.2
*PHANTOM2,Phantom at half size
A,.6,-.1,.1,-.1,.1,-.1
*PHANTOMX2,Phantom at double size
A,2.4,-.4,.4,-.4,.4,-.4
)";

// The description is the header's text after its first comma, leading spaces kept.
struct Definition {
    std::string name;
    std::string description;
    std::vector<double> dashes;
};

// The whole field as a finite number; nothing when it is anything else.
std::optional<double> numberOf(std::string_view field) {
    // The '+' is stripped here because from_chars accepts a leading '-' but not '+'.
    field = trimmed(field);
    if (field.starts_with('+'))
        field.remove_prefix(1);
    double value = 0;
    const auto [end, error] = std::from_chars(field.data(), field.data() + field.size(), value);
    // An empty field, trailing text, an out-of-range value or infinity or NaN all give nothing.
    if (field.empty() || error != std::errc() || end != field.data() + field.size() || !std::isfinite(value))
        return std::nullopt;
    return value;
}

// The dashes of a pattern line "A,dash,gap,..."; nothing for any other line.
std::optional<std::vector<double>> patternOf(std::string_view line) {
    // Only the "A" alignment, in either case and directly followed by a comma, is read.
    if (!line.starts_with("A,") && !line.starts_with("a,"))
        return std::nullopt;
    std::vector<double> dashes;
    std::string_view rest = line.substr(2);
    // One bad field rejects the whole line; e.g. "A,.5,-.2" gives [.5, -.2], while "A," or "A,.5,"
    // give nothing, as their last field is empty.
    for (;;) {
        const auto comma = rest.find(',');
        const auto dash = numberOf(rest.substr(0, comma));
        if (!dash)
            return std::nullopt;
        dashes.push_back(*dash);
        if (comma == std::string_view::npos)
            return dashes;
        rest.remove_prefix(comma + 1);
    }
}

// The definitions of a file in file order: a header line "*NAME,description" followed at once by
// its pattern line. Anything else breaks off the definition under way.
std::vector<Definition> definitionsOf(std::string_view text) {
    std::vector<Definition> definitions;
    std::optional<Definition> pending;
    while (!text.empty()) {
        const auto newline = text.find('\n');
        const std::string_view line = trimmed(text.substr(0, newline));
        text.remove_prefix(newline == std::string_view::npos ? text.size() : newline + 1);
        // Blank and ';' lines are skipped before the reset below, so comments between a header and
        // its pattern keep the definition pending.
        if (line.empty() || line.starts_with(';'))
            continue;
        if (line.starts_with('*')) {
            const auto comma = line.find(',');
            // The name runs from after the '*' to before the first comma; e.g. "*DOT,Dot" has its
            // comma at 4 and gives the 3 characters "DOT". A header without a comma gives all of
            // it as the name and an empty description.
            const std::string name(
                trimmed(line.substr(1, comma == std::string_view::npos ? comma : comma - 1)));
            // A new header drops a pending one that never got its pattern. A header with an
            // invalid name leaves nothing pending, so its pattern line is discarded.
            pending.reset();
            if (SymbolTableRecord::isValidName(name, false))
                pending = Definition{
                    name, std::string(comma == std::string_view::npos ? "" : line.substr(comma + 1)), {}};
            continue;
        }
        // Any other line, and a pattern with no header pending, ends the pending definition, so a
        // header pairs only with the next such line.
        if (auto dashes = patternOf(line); dashes && pending) {
            pending->dashes = std::move(*dashes);
            definitions.push_back(std::move(*pending));
        }
        pending.reset();
    }
    return definitions;
}

// The file's text; the built-in file stands in for a bare "acad.lin" that is not on disk.
Status readLinetypeFile(const std::string& fileName, std::string& text) {
    if (os::readTextFile(fileName, text))
        return Status::Ok;
    // A path that exists but cannot be read is an access error, not a missing file.
    if (os::pathExists(fileName))
        return Status::FileAccessError;
    if (!os::equalsIgnoringCase(fileName, kBuiltInName))
        return Status::FileNotFound;
    text = kBuiltInText;
    return Status::Ok;
}

} // namespace

std::string_view builtInLinetypeFile() {
    return kBuiltInText;
}

Status loadLinetypeFile(const std::string& name, const std::string& fileName, Database& db) {
    std::string text;
    if (const Status status = readLinetypeFile(fileName, text); status != Status::Ok)
        return status;
    // The file is read before the table is opened, so a read failure returns without opening it.
    ObjectPtr<LinetypeTable> table(db.linetypeTableId(), OpenMode::ForWrite);
    if (!table)
        return table.openStatus();
    bool matched = false;
    bool added = false;
    for (Definition& definition : definitionsOf(text)) {
        // Definitions come in file order. If a name occurs twice in the file, the first is added
        // and the second only counts as matched.
        if (!shared::matchesWcPattern(definition.name, name, shared::WcCase::Ignore))
            continue;
        matched = true;
        if (table->has(definition.name))
            continue;
        auto* record = new LinetypeTableRecord;
        record->setName(definition.name);
        record->setComments(std::move(definition.description));
        record->setDashes(std::move(definition.dashes));
        // Until the table accepts the record it is owned here, so a failed add deletes it and
        // moves on to the next definition.
        if (table->add(record) != Status::Ok) {
            delete record;
            continue;
        }
        record->close();
        added = true;
    }
    // One added record gives Ok, even if other matches already existed.
    if (added)
        return Status::Ok;
    // Matches that were all present or all failed to add give DuplicateRecordName; no match at all
    // gives KeyNotFound.
    return matched ? Status::DuplicateRecordName : Status::KeyNotFound;
}

} // namespace cad
