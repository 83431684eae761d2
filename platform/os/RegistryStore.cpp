/*
 * Parses the store file into a map of keys by lower-cased path and writes it back out. load reads
 * line by line with LineReader and attaches each value line to the last key line; any malformed
 * line fails the whole load. save writes the keys in map order, each followed by its values in the
 * order they were added. addKey creates every prefix of a path so that parent keys exist, and
 * lookups fold the path the same way.
 */
#include "os/RegistryStore.h"

#include "os/Files.h"
#include "os/Paths.h"

#include <charconv>
#include <sstream>

// The file is text, one line per key or value:
//   key "HKEY_CURRENT_USER\\Software\\Tools"
//   text "Folder" "C:\\Data"
//   number "Count" 42
// Names and texts are quoted; '\' and '"' are escaped with '\', line breaks as \n and \r. Every
// value belongs to the key line above it.

namespace os {
namespace {

// Only ASCII A to Z are lowered; every other byte, UTF-8 included, compares exactly.
std::string folded(std::string_view text) {
    std::string out(text);
    for (char& c : out) {
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
    }
    return out;
}

// Escapes exactly what LineReader::quoted decodes; other control bytes are written as they are,
// since only line breaks would split a line for getline.
void writeQuoted(std::ostream& out, std::string_view text) {
    out << '"';
    for (char c : text) {
        switch (c) {
        case '\\':
            out << "\\\\";
            break;
        case '"':
            out << "\\\"";
            break;
        case '\n':
            out << "\\n";
            break;
        case '\r':
            out << "\\r";
            break;
        default:
            out << c;
        }
    }
    out << '"';
}

// Reads the blank-separated tokens of one line of the store file.
class LineReader {
public:
    explicit LineReader(std::string_view line) : m_rest(line) {}

    // A word ends at the next space only, so a tab stays part of it. The result is false when no
    // word is left on the line.
    bool word(std::string& out) {
        skipBlanks();
        size_t end = m_rest.find(' ');
        if (end == std::string_view::npos)
            end = m_rest.size();
        out.assign(m_rest.substr(0, end));
        m_rest.remove_prefix(end);
        return !out.empty();
    }

    // Fails when the closing quote is missing or a backslash is followed by anything other than \,
    // ", n or r. For example, "a\\b" decodes to a\b, while "a\tb" fails.
    bool quoted(std::string& out) {
        skipBlanks();
        if (m_rest.empty() || m_rest.front() != '"')
            return false;
        out.clear();
        for (size_t i = 1; i < m_rest.size(); ++i) {
            char c = m_rest[i];
            if (c == '"') {
                m_rest.remove_prefix(i + 1);
                return true;
            }
            if (c != '\\') {
                out += c;
                continue;
            }
            // A backslash as the last character has nothing left to escape.
            if (++i == m_rest.size())
                return false;
            switch (m_rest[i]) {
            case '\\':
                out += '\\';
                break;
            case '"':
                out += '"';
                break;
            case 'n':
                out += '\n';
                break;
            case 'r':
                out += '\r';
                break;
            default:
                return false;
            }
        }
        return false;
    }

    // from_chars rejects a sign, and the end check rejects trailing characters such as "42x";
    // 4294967296 fails with a range error.
    bool number(std::uint32_t& out) {
        std::string digits;
        if (!word(digits))
            return false;
        auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), out);
        return error == std::errc() && end == digits.data() + digits.size();
    }

    bool atEnd() {
        skipBlanks();
        return m_rest.empty();
    }

private:
    void skipBlanks() {
        while (!m_rest.empty() && m_rest.front() == ' ')
            m_rest.remove_prefix(1);
    }

    std::string_view m_rest;
};

} // namespace

RegistryStoredValue* RegistryStoredKey::findValue(std::string_view name) {
    for (auto& stored : values) {
        if (equalsIgnoringCase(stored.name, name))
            return &stored;
    }
    return nullptr;
}

bool RegistryStore::load(const std::filesystem::path& file) {
    m_keys.clear();
    // The map was cleared first, so a reused store holds only this file's keys; a missing file is
    // an empty store.
    if (!pathExists(file.string()))
        return true;
    std::string bytes;
    if (!readFile(file.string(), bytes))
        return false;
    std::istringstream in(bytes);
    RegistryStoredKey* current = nullptr;
    std::string line;
    while (std::getline(in, line)) {
        LineReader reader(line);
        std::string kind, name;
        // Empty lines and lines of spaces only are skipped.
        if (reader.atEnd())
            continue;
        if (!reader.word(kind) || !reader.quoted(name))
            return false;
        RegistryValue value;
        if (kind == "key") {
            // A repeated key line merges into the existing entry by folded path; addKey also adds
            // its parents.
            current = &addKey(name);
        } else if (kind == "text" && current && reader.quoted(value.text)) {
            value.type = RegistryValueType::Text;
            current->values.push_back({name, value});
        } else if (kind == "number" && current && reader.number(value.number)) {
            value.type = RegistryValueType::Number;
            current->values.push_back({name, value});
        } else {
            return false;
        }
        // Anything after the last expected token fails the line and the whole load.
        if (!reader.atEnd())
            return false;
    }
    // Reaching the end of the text sets only eof and fail; bad marks a real stream error.
    return !in.bad();
}

bool RegistryStore::save(const std::filesystem::path& file) const {
    // The folder as found on disk: one that exists in another letter case is not made again.
    const std::string folder = resolvePath(file.parent_path().string());
    std::error_code error;
    // create_directories makes every missing folder above; an empty folder (a bare file name)
    // means the current directory.
    if (!folder.empty() && !isFolder(folder) && !std::filesystem::create_directories(folder, error))
        return false;
    std::ostringstream text;
    // Map order sorts keys by folded path, so a parent precedes its children, e.g.
    // "hkey_current_user" before "hkey_current_user\software".
    for (const auto& entry : m_keys) {
        const RegistryStoredKey& key = entry.second;
        text << "key ";
        writeQuoted(text, key.path);
        text << '\n';
        for (const auto& stored : key.values) {
            text << (stored.value.type == RegistryValueType::Text ? "text " : "number ");
            writeQuoted(text, stored.name);
            text << ' ';
            if (stored.value.type == RegistryValueType::Text)
                writeQuoted(text, stored.value.text);
            else
                text << stored.value.number;
            text << '\n';
        }
    }
    return replaceFile(file.string(), text.str());
}

RegistryStoredKey* RegistryStore::findKey(std::string_view path) {
    auto found = m_keys.find(folded(path));
    return found == m_keys.end() ? nullptr : &found->second;
}

bool RegistryStore::hasKey(std::string_view path) {
    // Any path without a separator counts as present, even with no entry in the map.
    return path.find('\\') == std::string_view::npos || findKey(path) != nullptr;
}

RegistryStoredKey& RegistryStore::addKey(std::string_view path) {
    RegistryStoredKey* key = nullptr;
    // Visits each prefix ending before a separator, then the whole path: "A\B\C" visits "A", "A\B"
    // and "A\B\C".
    for (size_t end = path.find('\\');; end = path.find('\\', end + 1)) {
        std::string_view prefix = path.substr(0, end);
        auto [slot, added] = m_keys.try_emplace(folded(prefix));
        // Only a new entry takes this spelling, so the case given at first creation is kept;
        // existing keys and their values are left alone.
        if (added)
            slot->second.path = prefix;
        key = &slot->second;
        if (end == std::string_view::npos)
            return *key;
    }
}

} // namespace os
