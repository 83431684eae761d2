/*
 * Wraps the platform's private-profile calls for single values and for a window's placement, and
 * reads the file's text itself to list sections and keys. The ReadKey overloads differ in how a
 * missing key, an empty value and the buffer limits act on the result. Every numeric WriteKey
 * formats its value as text and goes through the text form, which turns the platform's success
 * into 1 or 0. SaveWindowPos and LoadWindowPos build the same key names from one prefix in two
 * fixed sections, so a window must be loaded under the name it was saved with.
 */
#include "services/CIniFileEx.h"

#include "services/WhiteSpace.h"

#include "os/Gbk.h"
#include "os/NumberText.h"
#include "os/PrivateProfile.h"
#include "os/TextFile.h"
#include "ui/Window.h"

#include <functional>

namespace {

// The reading buffers of the text and real forms, terminator included.
constexpr std::size_t kTextBuffer = 26000;
// A stored real is cut to 259 bytes before it is parsed.
constexpr std::size_t kRealBuffer = 260;

const std::string kPositionSection = "窗口位置";
const std::string kSizeSection = "窗口尺寸";
// Used for an off-screen position when saving, for a missing key when loading, and for a position
// past the desktop.
constexpr int kDefaultX = 100;
constexpr int kDefaultY = 50;

// Calls `onLine` with every line of the file, without its line ending; false when it cannot be
// read. The listing functions read files themselves, with rules of their own.
bool forEachLine(const std::string& file, const std::function<void(const std::string&)>& onLine) {
    std::string text;
    if (!os::readTextFile(file, text))
        return false;
    // A last line without a line ending is still passed on, a text ending in "\n" gives no empty
    // last line, and an empty file gives no calls; "a\r\nb" yields "a" and then "b".
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t end = text.find('\n', start);
        if (end == std::string::npos)
            end = text.size();
        std::string line = text.substr(start, end - start);
        if (line.ends_with('\r'))
            line.pop_back();
        onLine(line);
        start = end + 1;
    }
    return true;
}

std::string keyPrefix(const ui::Window& window, const std::string& name) {
    // With an empty name, a window whose id is 1001 gets the keys "1001X", "1001Y", "1001Wid" and
    // "1001Hei".
    return name.empty() ? std::to_string(window.id()) : name;
}

} // namespace

std::string CIniFileEx::ReadKey(const std::string& section, const std::string& key, const std::string& def,
                                const std::string& file) {
    const std::string value = os::readProfileString(file, section, key).value_or(def);
    return os::gbkTruncate(value, kTextBuffer - 1);
}

int CIniFileEx::ReadKey(const std::string& section, const std::string& key, int def,
                        const std::string& file) {
    return os::readProfileInt(file, section, key, def);
}

long CIniFileEx::ReadKey(const std::string& section, const std::string& key, long def,
                         const std::string& file) {
    // The host's integer read gives a 32-bit value; a long default keeps its own value when missing.
    const std::optional<std::string> value = os::readProfileString(file, section, key);
    // A key that is present but empty also falls back to the default here, and so does a missing
    // one.
    if (!value || value->empty())
        return def;
    return os::parseInt(*value);
}

double CIniFileEx::ReadKey(const std::string& section, const std::string& key, double def,
                           const std::string& file) {
    // The default takes six decimals, 2.5 becoming "2.500000", and is read back like a stored
    // value, so a default with more decimals comes back rounded.
    const std::string defaultText = os::formatFixed(def, 6);
    const std::optional<std::string> value = os::readProfileString(file, section, key);
    // A default too long for the buffer (a huge value) is given back unchanged rather than cut.
    if (!value && defaultText.size() > kRealBuffer - 1)
        return def;
    return os::parseDouble(os::gbkTruncate(value.value_or(defaultText), kRealBuffer - 1));
}

int CIniFileEx::WriteKey(const std::string& section, const std::string& key, const std::string& value,
                         const std::string& file) {
    // Every WriteKey overload ends here, so all of them give 1 or 0.
    return os::writeProfileString(file, section, key, value) ? 1 : 0;
}

int CIniFileEx::WriteKey(const std::string& section, const std::string& key, int value,
                         const std::string& file) {
    return WriteKey(section, key, std::to_string(value), file);
}

int CIniFileEx::WriteKey(const std::string& section, const std::string& key, long value,
                         const std::string& file) {
    return WriteKey(section, key, std::to_string(value), file);
}

int CIniFileEx::WriteKey(const std::string& section, const std::string& key, double value,
                         const std::string& file) {
    // 0.1234567 is stored as "0.123457".
    return WriteKey(section, key, os::formatFixed(value, 6), file);
}

int CIniFileEx::DeleteSeg(const std::string& file, const std::string& section) {
    return os::deleteProfileSection(file, section) ? 1 : 0;
}

int CIniFileEx::DeleteKey(const std::string& file, const std::string& section, const std::string& key) {
    return os::deleteProfileKey(file, section, key) ? 1 : 0;
}

int CIniFileEx::GetAllSeg(cad::StringArray& sections, const std::string& file) {
    const bool read = forEachLine(file, [&sections](const std::string& line) {
        const std::string_view header = trelmo::services::trimmedView(line);
        // "[]" and shorter lines are skipped, "  [a]  " gives "a", and a name that appears twice
        // is added twice.
        if (header.size() >= 3 && header.front() == '[' && header.back() == ']')
            sections.emplace_back(header.substr(1, header.size() - 2));
    });
    return read ? 1 : 0;
}

int CIniFileEx::GetSegKey(cad::StringArray& keys, const std::string& file, const std::string& section) {
    const std::string header = "[" + section + "]";
    bool inSection = false;
    const bool read = forEachLine(file, [&](const std::string& line) {
        if (!inSection) {
            // A header line may carry more text after its closing bracket; names match exactly.
            inSection = trelmo::services::trimmedView(line).starts_with(header);
            return;
        }
        // Empty lines must be skipped before line.front() is called below, which would be
        // undefined on an empty string.
        if (line.empty())
            return;
        const std::size_t equals = line.find('=');
        // A line such as "=x", with nothing before its equals sign, is not taken as a key.
        if (equals != std::string::npos && equals > 0)
            keys.push_back(line.substr(0, equals));
        // The line that ends the section is not looked at as a header again.
        if (line.front() == '[')
            inSection = false;
    });
    return read ? 1 : 0;
}

int CIniFileEx::GetSegValue(cad::StringArray& keys, cad::StringArray& values, const std::string& file,
                            const std::string& section) {
    // The result of GetSegKey is not checked, and a value is read for every entry of keys,
    // including any it held before the call; keys and values line up index for index only when
    // both arrays start out empty.
    GetSegKey(keys, file, section);
    for (const std::string& key : keys)
        values.push_back(ReadKey(section, key, std::string(), file));
    return 1;
}

int CIniFileEx::SaveWindowPos(ui::Window* window, const std::string& file, const std::string& name,
                              int flag) {
    if (!window)
        return 0;
    const ui::Rect rect = window->windowRect();
    const ui::Rect client = window->clientRect();
    // A window with an empty client area writes nothing and still reports success.
    if (client.width() == 0 || client.height() == 0)
        return 1;
    const std::string prefix = keyPrefix(*window, name);
    // If either coordinate is negative, both are replaced by the defaults.
    const bool offScreen = rect.left < 0 || rect.top < 0;
    WriteKey(kPositionSection, prefix + "X", static_cast<long>(offScreen ? kDefaultX : rect.left), file);
    // Only the result of the last write is returned, so a failed X write goes unreported.
    int result =
        WriteKey(kPositionSection, prefix + "Y", static_cast<long>(offScreen ? kDefaultY : rect.top), file);
    if (flag == 1) {
        WriteKey(kSizeSection, prefix + "Wid", rect.width(), file);
        result = WriteKey(kSizeSection, prefix + "Hei", rect.height(), file);
    }
    return result;
}

int CIniFileEx::LoadWindowPos(ui::Window* window, const std::string& file, const std::string& name,
                              int flag) {
    if (!window)
        return 0;
    const std::string prefix = keyPrefix(*window, name);
    int x = ReadKey(kPositionSection, prefix + "X", kDefaultX, file);
    int y = ReadKey(kPositionSection, prefix + "Y", kDefaultY, file);
    // The default of -1 marks a missing size, and sizes are used only when both are positive.
    const int width = ReadKey(kSizeSection, prefix + "Wid", -1, file);
    const int height = ReadKey(kSizeSection, prefix + "Hei", -1, file);
    const ui::Rect desktop = ui::desktopWindow().windowRect();
    // Only the right and bottom edges of the desktop are checked, so negative coordinates are
    // restored as they were read.
    if (x > desktop.right)
        x = kDefaultX;
    if (y > desktop.bottom)
        y = kDefaultY;
    if (width > 0 && height > 0 && flag)
        return window->setWindowPos(x, y, width, height, ui::AsyncWindowPos) ? 1 : 0;
    // With no flag or no stored size, the window is moved and keeps its current size.
    return window->setWindowPos(x, y, 0, 0, ui::NoSize) ? 1 : 0;
}
