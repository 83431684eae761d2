// The PNG reader.

#include "gfx/PngFile.h"

#include <cstddef>
#include <cstdint>

// Passes each input whole to readPng and discards the result; only crashes or sanitizer reports
// count.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    (void)gfx::readPng({data, size});
    // libFuzzer expects zero here; -1 would keep the input out of the corpus.
    return 0;
}
