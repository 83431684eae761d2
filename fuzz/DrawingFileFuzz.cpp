// The drawing file reader: the bytes as a drawing file, read into an empty side database.

#include "FuzzSupport.h"

#include "cad/Database.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const fuzz::InputFile file({data, size}, ".dwg");
    cad::Database db(false);
    (void)db.readDwgFile(file.path());
    return 0;
}
