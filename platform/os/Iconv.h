#pragma once
// Conversions between encodings through iconv, for the os layer's encoding helpers (GBK, the code
// pages of files written elsewhere).

#include <cerrno>
#include <iconv.h>
#include <string>
#include <string_view>

namespace os::detail {

// An iconv converter from one encoding to another; unusable when iconv does not know either.
class Converter {
public:
    Converter(const char* to, const char* from) : m_handle(::iconv_open(to, from)) {}
    ~Converter() {
        if (usable())
            ::iconv_close(m_handle);
    }
    Converter(const Converter&) = delete;
    Converter& operator=(const Converter&) = delete;

    bool usable() const { return m_handle != reinterpret_cast<iconv_t>(-1); }
    iconv_t handle() const { return m_handle; }

private:
    iconv_t m_handle;
};

// One conversion. Input the converter cannot convert is handed to `onBadInput`, which appends what
// stands for it and returns how many input bytes it consumed.
template <typename BadInput>
std::string convert(std::string_view input, Converter& converter, BadInput onBadInput) {
    if (!converter.usable())
        return std::string(input);
    ::iconv(converter.handle(), nullptr, nullptr, nullptr, nullptr);
    std::string output;
    char buffer[4096];
    std::size_t pos = 0;
    while (pos < input.size()) {
        char* in = const_cast<char*>(input.data() + pos);
        std::size_t inLeft = input.size() - pos;
        char* out = buffer;
        std::size_t outLeft = sizeof buffer;
        const std::size_t result = ::iconv(converter.handle(), &in, &inLeft, &out, &outLeft);
        const int error = errno;
        output.append(buffer, out);
        pos = input.size() - inLeft;
        if (result == static_cast<std::size_t>(-1) && error != E2BIG) {
            ::iconv(converter.handle(), nullptr, nullptr, nullptr, nullptr);
            pos += onBadInput(input.substr(pos), output);
        }
    }
    return output;
}

// What stands for bytes that form no character in UTF-8 output: U+FFFD for one byte.
inline std::size_t replacementCharacter(std::string_view, std::string& output) {
    output += "\xEF\xBF\xBD";
    return 1;
}

} // namespace os::detail
