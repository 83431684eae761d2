// The DXF reader: the bytes as DXF text, read into a new drawing.

#include "FuzzSupport.h"

#include "cad/dxf/DxfFile.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::unique_ptr<cad::Database> db;
    std::string message;
    (void)cad::readDxfText({reinterpret_cast<const char*>(data), size}, db, message);
    return 0;
}
