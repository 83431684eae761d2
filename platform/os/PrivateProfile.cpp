#include "os/PrivateProfile.h"

#include "os/AsciiCase.h"
#include "os/Files.h"
#include "os/NumberText.h"
#include "os/TextFile.h"

#include <algorithm>
#include <map>
#include <memory>

namespace os {

namespace {

enum class LineKind { Other, Section, Entry };

struct ProfileLine {
    std::string bytes; // the line as read from the file, ending included; empty once it changes
    std::string text;  // without its line ending
    std::string ending;
    LineKind kind = LineKind::Other;
    std::string name;  // the section's or key's name
    std::string value; // an entry's value, trimmed
};

struct ProfileDocument {
    TextEncoding encoding = TextEncoding::Utf8;
    std::string byteOrderMark;
    std::vector<ProfileLine> lines;
    std::string ending = "\n"; // the ending of lines added to the file: the file's first one
};

bool isBlank(char c) {
    return c == ' ' || c == '\t' || c == '\r' || c == '\v' || c == '\f';
}

std::string_view trimmed(std::string_view text) {
    while (!text.empty() && isBlank(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && isBlank(text.back()))
        text.remove_suffix(1);
    return text;
}

ProfileLine parseLine(std::string text, std::string ending) {
    ProfileLine line;
    line.text = std::move(text);
    line.ending = std::move(ending);
    const std::string_view body = trimmed(line.text);
    if (body.empty() || body.front() == ';')
        return line;
    if (body.front() == '[') {
        const std::size_t close = body.find(']');
        if (close != std::string_view::npos) {
            line.kind = LineKind::Section;
            line.name = body.substr(1, close - 1);
        }
        return line;
    }
    const std::size_t equals = body.find('=');
    if (equals != std::string_view::npos) {
        line.kind = LineKind::Entry;
        line.name = trimmed(body.substr(0, equals));
        line.value = trimmed(body.substr(equals + 1));
    }
    return line;
}

ProfileDocument parse(std::string_view bytes) {
    EncodedText decoded = decodeTextLines(bytes);
    ProfileDocument document;
    document.encoding = decoded.encoding;
    document.byteOrderMark = std::move(decoded.byteOrderMark);
    bool endingSeen = false;
    for (TextLine& read : decoded.lines) {
        std::string_view body = read.text;
        std::string_view ending;
        if (body.ends_with("\r\n"))
            ending = "\r\n";
        else if (body.ends_with('\n'))
            ending = "\n";
        body.remove_suffix(ending.size());
        if (!ending.empty() && !endingSeen) {
            document.ending = ending;
            endingSeen = true;
        }
        ProfileLine line = parseLine(std::string(body), std::string(ending));
        line.bytes = std::move(read.bytes);
        document.lines.push_back(std::move(line));
    }
    return document;
}

// The documents read, by path, with the stamp of the file each was read from. Settings are read key
// by key, many times over while a drawing is built or saved; a file whose stamp is the same as when
// it was read is not read and parsed again. A file written too recently for its stamp to tell is
// always read.
using SharedDocument = std::shared_ptr<const ProfileDocument>;

struct ReadDocument {
    FileStamp stamp;
    SharedDocument document;
};

std::map<std::string, ReadDocument, std::less<>>& readDocuments() {
    static std::map<std::string, ReadDocument, std::less<>> documents;
    return documents;
}

// A missing file is an empty document; a file that exists and cannot be read is none, so that no
// write replaces what it could not see. Readers share the parsed document; writers change a copy
// of the file as it is now, whatever batch of reads is open.
enum class Reader { Reading, Writing };

SharedDocument load(std::string_view file, Reader reader) {
    const std::optional<FileStamp> stamp = reader == Reader::Writing ? fileStampNow(file) : fileStamp(file);
    auto& documents = readDocuments();
    const auto known = documents.find(file);
    if (stamp && known != documents.end() && known->second.stamp == *stamp)
        return known->second.document;
    std::string bytes;
    if (readFile(file, bytes)) {
        auto document = std::make_shared<const ProfileDocument>(parse(bytes));
        if (stamp && !stampMayStillChange(*stamp))
            documents.insert_or_assign(std::string(file), ReadDocument{*stamp, document});
        return document;
    }
    if (pathExists(file))
        return nullptr;
    return std::make_shared<const ProfileDocument>();
}

// What readers see: a file that cannot be read reads as an empty one.
SharedDocument loadForReading(std::string_view file) {
    SharedDocument document = load(file, Reader::Reading);
    return document ? document : std::make_shared<const ProfileDocument>();
}

// Lines that did not change go back byte for byte; changed and added lines take the file's encoding.
bool save(std::string_view file, const ProfileDocument& document) {
    std::string bytes = document.byteOrderMark;
    for (const ProfileLine& line : document.lines)
        bytes += line.bytes.empty() ? encodeText(line.text + line.ending, document.encoding) : line.bytes;
    if (const auto known = readDocuments().find(file); known != readDocuments().end())
        readDocuments().erase(known);
    return replaceFile(file, bytes);
}

struct LineRange {
    std::size_t begin = 0; // the line after the header
    std::size_t end = 0;   // the next header, or the end of the file
};

std::optional<std::size_t> findSection(const ProfileDocument& document, std::string_view section,
                                       std::size_t from = 0) {
    section = trimmed(section);
    for (std::size_t i = from; i < document.lines.size(); ++i)
        if (document.lines[i].kind == LineKind::Section &&
            equalsIgnoringCase(document.lines[i].name, section))
            return i;
    return std::nullopt;
}

LineRange bodyOf(const ProfileDocument& document, std::size_t header) {
    std::size_t end = header + 1;
    while (end < document.lines.size() && document.lines[end].kind != LineKind::Section)
        ++end;
    return {header + 1, end};
}

const ProfileLine* findEntry(const ProfileDocument& document, std::string_view section,
                             std::string_view key) {
    const std::optional<std::size_t> header = findSection(document, section);
    if (!header)
        return nullptr;
    key = trimmed(key);
    const LineRange body = bodyOf(document, *header);
    for (std::size_t i = body.begin; i < body.end; ++i)
        if (document.lines[i].kind == LineKind::Entry && equalsIgnoringCase(document.lines[i].name, key))
            return &document.lines[i];
    return nullptr;
}

std::string withoutQuotes(std::string value) {
    if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') && value.back() == value.front())
        return value.substr(1, value.size() - 2);
    return value;
}

bool hasLineBreak(std::string_view text) {
    return text.find_first_of("\r\n") != std::string_view::npos;
}

// Names and values that would not read back as written are refused.
bool writable(std::string_view section, std::string_view key, std::string_view value) {
    return !hasLineBreak(section) && !hasLineBreak(key) && !hasLineBreak(value) &&
           section.find(']') == std::string_view::npos && key.find('=') == std::string_view::npos &&
           !key.starts_with('[') && !key.starts_with(';');
}

// A line added before `position` must not run on from a last line without an ending.
void insertLine(ProfileDocument& document, std::size_t position, std::string text) {
    if (position > 0 && document.lines[position - 1].ending.empty()) {
        ProfileLine& last = document.lines[position - 1];
        last.ending = document.ending;
        if (!last.bytes.empty())
            last.bytes += encodeText(document.ending, document.encoding);
    }
    document.lines.insert(document.lines.begin() + static_cast<std::ptrdiff_t>(position),
                          parseLine(std::move(text), document.ending));
}

} // namespace

std::optional<std::string> readProfileString(std::string_view file, std::string_view section,
                                             std::string_view key) {
    const SharedDocument loaded = loadForReading(file);
    const ProfileDocument& document = *loaded;
    const ProfileLine* entry = findEntry(document, section, key);
    if (!entry)
        return std::nullopt;
    return withoutQuotes(entry->value);
}

int readProfileInt(std::string_view file, std::string_view section, std::string_view key, int defaultValue) {
    const std::optional<std::string> value = readProfileString(file, section, key);
    if (!value || value->empty())
        return defaultValue;
    return parseInt(*value);
}

std::vector<std::string> profileSections(std::string_view file) {
    std::vector<std::string> sections;
    const SharedDocument loaded = loadForReading(file);
    const ProfileDocument& document = *loaded;
    for (const ProfileLine& line : document.lines) {
        const bool known = std::ranges::any_of(
            sections, [&line](const std::string& name) { return equalsIgnoringCase(name, line.name); });
        if (line.kind == LineKind::Section && !known)
            sections.push_back(line.name);
    }
    return sections;
}

std::vector<std::string> profileKeys(std::string_view file, std::string_view section) {
    const SharedDocument loaded = loadForReading(file);
    const ProfileDocument& document = *loaded;
    std::vector<std::string> keys;
    const std::optional<std::size_t> header = findSection(document, section);
    if (!header)
        return keys;
    const LineRange body = bodyOf(document, *header);
    for (std::size_t i = body.begin; i < body.end; ++i)
        if (document.lines[i].kind == LineKind::Entry)
            keys.push_back(document.lines[i].name);
    return keys;
}

bool writeProfileString(std::string_view file, std::string_view section, std::string_view key,
                        std::string_view value) {
    section = trimmed(section);
    key = trimmed(key);
    if (!writable(section, key, value))
        return false;
    const SharedDocument loaded = load(file, Reader::Writing);
    if (!loaded)
        return false;
    ProfileDocument document = *loaded;
    const std::optional<std::size_t> header = findSection(document, section);
    if (!header) {
        insertLine(document, document.lines.size(), "[" + std::string(section) + "]");
        insertLine(document, document.lines.size(), std::string(key) + "=" + std::string(value));
        return save(file, document);
    }
    const LineRange body = bodyOf(document, *header);
    for (std::size_t i = body.begin; i < body.end; ++i) {
        ProfileLine& line = document.lines[i];
        if (line.kind == LineKind::Entry && equalsIgnoringCase(line.name, key)) {
            line = parseLine(line.name + "=" + std::string(value), line.ending);
            return save(file, document);
        }
    }
    // A new key goes after the section's last line that is not blank, before the blank lines that
    // set the next section apart.
    std::size_t position = body.end;
    while (position > body.begin && trimmed(document.lines[position - 1].text).empty())
        --position;
    insertLine(document, position, std::string(key) + "=" + std::string(value));
    return save(file, document);
}

bool deleteProfileKey(std::string_view file, std::string_view section, std::string_view key) {
    key = trimmed(key);
    const SharedDocument loaded = load(file, Reader::Writing);
    if (!loaded)
        return false;
    ProfileDocument document = *loaded;
    const std::optional<std::size_t> header = findSection(document, section);
    if (!header)
        return true;
    const LineRange body = bodyOf(document, *header);
    const auto first = document.lines.begin() + static_cast<std::ptrdiff_t>(body.begin);
    const auto last = document.lines.begin() + static_cast<std::ptrdiff_t>(body.end);
    const auto kept = std::remove_if(first, last, [key](const ProfileLine& line) {
        return line.kind == LineKind::Entry && equalsIgnoringCase(line.name, key);
    });
    if (kept == last)
        return true;
    document.lines.erase(kept, last);
    return save(file, document);
}

bool deleteProfileSection(std::string_view file, std::string_view section) {
    const SharedDocument loaded = load(file, Reader::Writing);
    if (!loaded)
        return false;
    ProfileDocument document = *loaded;
    bool changed = false;
    for (std::optional<std::size_t> header = findSection(document, section); header;
         header = findSection(document, section, *header)) {
        const LineRange body = bodyOf(document, *header);
        document.lines.erase(document.lines.begin() + static_cast<std::ptrdiff_t>(*header),
                             document.lines.begin() + static_cast<std::ptrdiff_t>(body.end));
        changed = true;
    }
    return !changed || save(file, document);
}

} // namespace os
