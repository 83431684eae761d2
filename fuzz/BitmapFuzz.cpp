// The bitmap readers: the bytes as a packed device-independent bitmap and as a bitmap file.

#include "gfx/BmpFile.h"
#include "gfx/Dib.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::span<const std::uint8_t> bytes(data, size);
    (void)gfx::readPackedDib(bytes);
    (void)gfx::readBmp(bytes);
    return 0;
}
