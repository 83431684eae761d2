// The drawing file reader: the bytes as a drawing file, read into an empty side database. The
// checksum is made to match first, with the writer's own resealing: a mutated input would almost
// always be refused by its checksum before any record is decoded, and it is the records and their
// references that must hold against any bytes.

#include "FuzzSupport.h"

#include "cad/Database.h"
#include "cad/DrawingFile.h"

#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string bytes(reinterpret_cast<const char*>(data), size);
    (void)cad::DrawingFileWriter::reseal(bytes);
    const fuzz::InputFile file({reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()}, ".dwg");
    cad::Database db(false);
    (void)db.readDwgFile(file.path());
    return 0;
}
