// The LZW expander: the bytes as a compressed file, expanded into another.

#include "FuzzSupport.h"

#include "toolkit/CLZW.h"

#include <cstdio>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const fuzz::InputFile file({data, size}, ".lzw");
    const std::string expanded = fuzz::outputPath(".out");
    (void)CLZW().expand(file.path().c_str(), expanded.c_str());
    std::remove(expanded.c_str());
    return 0;
}
