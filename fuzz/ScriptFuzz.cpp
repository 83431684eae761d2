// The cadhost script parser, and the same text typed through the keyboard buffer.

#include "shared/ScriptParser.h"

#include <cstddef>
#include <cstdint>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    (void)shared::parseScript(text);
    (void)shared::parseKeyboardText(text);
    return 0;
}
