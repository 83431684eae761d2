/*
 * Two string helpers with no state: one strips the folders from a file name, and the other
 * shortens a label by its length in GBK bytes.
 */
#include "tabbar/TabLabel.h"

#include "os/Gbk.h"

namespace {

constexpr std::size_t kLongestWholeLabel = 29;
constexpr std::size_t kShortenedHead = 26;

} // namespace

std::string TabLabelOfFileName(std::string_view fileName) {
    const std::size_t separator = fileName.find_last_of("\\/");
    // For example, "C:\d\a.dwg" gives "a.dwg", and a name ending in a separator gives an empty
    // label.
    return std::string(separator == std::string_view::npos ? fileName : fileName.substr(separator + 1));
}

std::string ShortenTabLabel(std::string_view label) {
    if (os::gbkLength(label) <= kLongestWholeLabel)
        return std::string(label);
    return os::gbkTruncate(label, kShortenedHead) + "...";
}
