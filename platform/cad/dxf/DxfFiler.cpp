/*
 * Implements the DXF filer over a text that is split once, when reading, into items holding a
 * code, a value and the line number, which readItem then serves by index. That index is what
 * push-back, mark and rewind move. A text cut short or malformed keeps its good items and a
 * pending status that surfaces only after they are all read. Errors, placeholder requests and
 * class requests share one status: the first one set wins, and the take calls clear only their own
 * kind. Handles and ids are mapped both ways, so a handle named early can get an id before its
 * object is read.
 */
#include "cad/dxf/DxfFiler.h"

#include "cad/Database.h"
#include "cad/TrimmedText.h"
#include "os/QuotedText.h"

#include <charconv>
#include <cmath>
#include <utility>

namespace cad {

namespace {

// The highest group code a DXF file uses (extended data's 32-bit integers).
constexpr long long kLastGroupCode = 1071;

// The most bytes of a line of the file a message quotes.
constexpr std::size_t kQuotedLineBytes = 80;

// A line of the file as a message quotes it: its control characters escaped and a long line cut
// between characters after its first bytes, saying so, so that a damaged or binary file gives a
// message of one readable line.
std::string quotedFileText(std::string_view text) {
    // A line that is too long is cut at byte 80, then moved back over UTF-8 continuation bytes
    // (10xxxxxx). For example, if byte 80 is the middle byte of a 3-byte character that starts at
    // byte 79, the cut moves to 79.
    if (text.size() <= kQuotedLineBytes)
        return os::quotedText(text);
    std::size_t cut = kQuotedLineBytes;
    while (cut > 0 && (static_cast<unsigned char>(text[cut]) & 0xC0) == 0x80)
        --cut;
    return os::quotedText(text.substr(0, cut)) + " (its first " + std::to_string(cut) + " of " +
           std::to_string(text.size()) + " bytes)";
}

} // namespace

DxfFiler::DxfFiler(std::string_view text) : m_reading(true) {
    tokenize(text);
}

void DxfFiler::tokenize(std::string_view text) {
    int line = 0;
    // Gives each line without its '\n' and without a trailing '\r', so CRLF and LF files read
    // alike; lines are counted from 1 for messages.
    auto nextLine = [&text, &line](std::string_view& out) {
        if (text.empty())
            return false;
        const std::size_t end = text.find('\n');
        out = text.substr(0, end);
        // A last line with no line break takes the rest of the text.
        text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
        if (!out.empty() && out.back() == '\r')
            out.remove_suffix(1);
        ++line;
        return true;
    };
    std::string_view codeLine, valueLine;
    while (nextLine(codeLine)) {
        // A blank code line with nothing after it is an extra line break at the end. A blank code
        // line anywhere else fails below as "not a group code".
        if (trimmed(codeLine).empty() && text.empty())
            break; // a final line break
        long long code = 0;
        // The code line is trimmed first, and from_chars takes no sign or trailing text, so " 10 "
        // parses but "+10" and "10a" do not. The range check also keeps the value within a short.
        const std::string_view digits = trimmed(codeLine);
        const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), code);
        if (error != std::errc() || end != digits.data() + digits.size() || code < 0 ||
            code > kLastGroupCode) {
            m_tokenStatus = DxfStatus::InvalidGroup;
            m_tokenMessage =
                "line " + std::to_string(line) + ": " + quotedFileText(codeLine) + " is not a group code";
            return;
        }
        // The value line moves the counter on, so the item keeps the line of its group code.
        const int codeLineNumber = line;
        if (!nextLine(valueLine)) {
            m_tokenStatus = DxfStatus::InvalidGroup;
            m_tokenMessage =
                "line " + std::to_string(line) + ": the file ends after a group code, without its value";
            return;
        }
        m_items.push_back({static_cast<short>(code), std::string(valueLine), codeLineNumber});
    }
}

void DxfFiler::writeItem(short code, std::string_view value) {
    std::string codeText = std::to_string(code);
    // Group codes are right-aligned in three columns, as DXF files write them.
    if (codeText.size() < 3)
        m_text.append(3 - codeText.size(), ' ');
    m_text += codeText;
    m_text += '\n';
    m_text += value;
    m_text += '\n';
}

void DxfFiler::writeReal(short code, double value) {
    // A non-finite value is written as 0, since toReal refuses non-finite text on reading.
    if (!std::isfinite(value))
        value = 0;
    char buffer[64];
    // to_chars with no format gives the shortest text that reads back as the same double. So 2.0
    // gives "2", which becomes "2.0" below, while 1e20 gives "1e+20" and is kept as it is.
    auto [end, error] = std::to_chars(buffer, buffer + sizeof buffer, value);
    std::string text(buffer, error == std::errc() ? end : buffer);
    // Readers expect a real to look like one.
    if (text.find_first_of(".e") == std::string::npos)
        text += ".0";
    writeItem(code, text);
}

void DxfFiler::writeInt(short code, long long value) {
    writeItem(code, std::to_string(value));
}

void DxfFiler::writePoint(short code, const geom::Point3d& point) {
    writeReal(code, point.x);
    writeReal(static_cast<short>(code + 10), point.y);
    writeReal(static_cast<short>(code + 20), point.z);
}

void DxfFiler::writeHandle(short code, Handle handle) {
    writeItem(code, handle.text());
}

DxfStatus DxfFiler::readItem(DxfItem& item) {
    if (m_next < m_items.size()) {
        item = m_items[m_next++];
        return DxfStatus::Ok;
    }
    // The index keeps rising past the end, so a single pushBackItem after EndOfFile brings it back
    // to the end rather than to the last item.
    ++m_next; // so that a push-back after the end stays at the end
    // A tokenizing error is raised only once every good item has been served. It goes to the
    // filer's status through setError, so an earlier error set by a reader still wins.
    if (m_tokenStatus != DxfStatus::Ok) {
        setError(m_tokenStatus, m_tokenMessage);
        return m_tokenStatus;
    }
    return DxfStatus::EndOfFile;
}

void DxfFiler::pushBackItem() {
    if (m_next > 0)
        --m_next;
}

void DxfFiler::setError(DxfStatus status, const std::string& message) {
    if (m_status != DxfStatus::Ok)
        return;
    m_status = status;
    m_message = message;
}

void DxfFiler::setError(DxfStatus status, const DxfItem& item, const std::string& what) {
    setError(status, "line " + std::to_string(item.line) + ": group " + std::to_string(item.code) + " " +
                         quotedFileText(item.value) + ": " + what);
}

std::string DxfFiler::described(const DxfItem& item) const {
    return "line " + std::to_string(item.line) + ": " + (m_recordName.empty() ? "" : m_recordName + ": ") +
           "group " + std::to_string(item.code) + " value " + quotedFileText(item.value);
}

void DxfFiler::refuseValue(const DxfItem& item, std::string_view why) {
    setError(DxfStatus::InvalidValue, described(item) + " " + std::string(why));
}

void DxfFiler::warn(const DxfItem& item, std::string_view why) {
    m_warnings.push_back(described(item) + " " + std::string(why));
}

DxfItem DxfFiler::recordItem(std::size_t start, short code) const {
    for (std::size_t i = start; i < m_items.size() && m_items[i].code != 0; ++i)
        if (m_items[i].code == code)
            return m_items[i];
    // When the record has no item of that code, the fallback is the item before `start`, which is
    // the record's group 0 when `start` is the mark just after reading it. If `start` is 0 or past
    // the end, the fallback is an empty item.
    return start > 0 && start <= m_items.size() ? m_items[start - 1] : DxfItem{};
}

std::vector<DxfItem> DxfFiler::recordItems(std::size_t start) const {
    std::vector<DxfItem> items;
    for (std::size_t i = start; i < m_items.size() && m_items[i].code != 0; ++i)
        items.push_back(m_items[i]);
    return items;
}

ObjectId DxfFiler::idOfHandle(Handle fileHandle) {
    if (fileHandle.isNull() || !m_db)
        return {};
    // operator[] adds an entry for an unseen handle. If reserving an id at the handseed fails,
    // that entry stays null and a later call tries again.
    ObjectId& id = m_ids[fileHandle.value()];
    if (id.isNull() && m_db->getObjectId(id, m_db->handseed(), true) == Status::Ok)
        m_fileHandles[id] = fileHandle;
    return id;
}

ObjectId DxfFiler::mappedId(Handle fileHandle) const {
    const auto found = m_ids.find(fileHandle.value());
    return found == m_ids.end() ? ObjectId() : found->second;
}

bool DxfFiler::mapHandle(Handle fileHandle, ObjectId id) {
    if (fileHandle.isNull() || id.isNull())
        return true;
    ObjectId& mapped = m_ids[fileHandle.value()];
    if (mapped == id)
        return true;
    // An id that idOfHandle reserved and that is not yet valid gives way to the object's own id.
    // An id that is already valid belongs to another object of the file.
    if (mapped.isValid()) {
        setError(DxfStatus::InvalidValue, "the handle " + fileHandle.text() + " is given to two objects");
        return false;
    }
    mapped = id;
    m_fileHandles[id] = fileHandle;
    return true;
}

Handle DxfFiler::fileHandleOf(ObjectId id) const {
    const auto found = m_fileHandles.find(id);
    // An object that came from no file record keeps its own handle.
    return found == m_fileHandles.end() ? id.handle() : found->second;
}

bool DxfFiler::takePlaceholderRequest() {
    // Only a placeholder request is cleared; any other error stays set.
    if (m_status != DxfStatus::MakeMePlaceholder)
        return false;
    m_status = DxfStatus::Ok;
    m_message.clear();
    return true;
}

// Where nothing takes the request up, it stays an error that names it.
void DxfFiler::readAs(const RxClass* cls) {
    // An earlier error takes precedence, and the class request is then dropped.
    if (m_status != DxfStatus::Ok)
        return;
    setError(DxfStatus::ReadAsAnotherClass, "a record is of another kind than its name says");
    m_requestedClass = cls;
}

const RxClass* DxfFiler::takeClassRequest() {
    if (m_status != DxfStatus::ReadAsAnotherClass)
        return nullptr;
    m_status = DxfStatus::Ok;
    m_message.clear();
    return std::exchange(m_requestedClass, nullptr);
}

bool DxfFiler::toReal(const DxfItem& item, double& value) {
    const std::string_view text = trimmed(item.value);
    const char* first = text.data();
    // A leading '+' is skipped because from_chars refuses it; toInt does not skip it. The isfinite
    // check refuses the "inf" and "nan" texts that from_chars accepts.
    if (!text.empty() && text.front() == '+')
        ++first;
    const auto [end, error] = std::from_chars(first, text.data() + text.size(), value);
    return error == std::errc() && end == text.data() + text.size() && !text.empty() && std::isfinite(value);
}

bool DxfFiler::toInt(const DxfItem& item, long long& value) {
    const std::string_view text = trimmed(item.value);
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    return error == std::errc() && end == text.data() + text.size() && !text.empty();
}

bool DxfFiler::toHandle(const DxfItem& item, Handle& value) {
    value = Handle::fromText(trimmed(item.value));
    // fromText gives a null handle for text it cannot read, so a null result is accepted only when
    // the text is literally "0".
    return !value.isNull() || trimmed(item.value) == "0";
}

} // namespace cad
