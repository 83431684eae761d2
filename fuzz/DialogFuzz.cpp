// The dialog description reader: the bytes as a "DIALOG" resource.

#include "ui/dialog/DialogTemplate.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    (void)ui::parseDialogTemplate({data, size});
    return 0;
}
