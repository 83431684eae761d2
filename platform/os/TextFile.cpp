#include "os/TextFile.h"

#include "os/Files.h"
#include "os/Gbk.h"
#include "os/Utf8.h"

namespace os {

std::string decodeProjectText(std::string_view bytes) {
    constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
    if (bytes.starts_with(kByteOrderMark))
        bytes.remove_prefix(kByteOrderMark.size());
    if (isValidUtf8(bytes))
        return std::string(bytes);
    return gbkToUtf8(bytes);
}

bool readTextFile(std::string_view path, std::string& text) {
    std::string bytes;
    if (!readFile(path, bytes))
        return false;
    text = decodeProjectText(bytes);
    return true;
}

} // namespace os
