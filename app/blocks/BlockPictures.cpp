/*
 * Drives the host's BLOCKICON command and writes or lists block preview icons. kqmakebmp acts only
 * when the working drawing is the library drawing, which it checks by comparing normalised paths.
 */
#include "app/blocks/BlockPictures.h"

#include "app/blocks/BlockLibrary.h"

#include "entities/trays/facades/CKQRef.h"

#include "services/ZBLKBMP.h"
#include "toolkit/CSysVar.h"

#include "cad/Database.h"
#include "cad/ResBuf.h"
#include "hostapp/editor/Editor.h"
#include "hostapp/session/CommandStack.h"
#include "hostapp/session/DocumentManager.h"
#include "os/AsciiCase.h"
#include "os/Paths.h"
#include "shared/CommandLine.h"

#include <filesystem>

namespace {

std::string comparablePath(const std::string& path) {
    // Separators are made uniform, dot segments are removed and ASCII letters are upper-cased, so
    // paths that differ only in these compare equal.
    return os::upperAscii(std::filesystem::path(os::normalizeSeparators(path)).lexically_normal().string());
}

} // namespace

void KQBICON() {
    // CMDECHO is set to 1 afterwards whatever its value was before.
    CSysVar::SetVar("CMDECHO", 0);
    cad::ResBufPtr command(
        cad::buildRbChain({{cad::RTSTR, std::string("BLOCKICON")}, {cad::RTSTR, std::string("*")}}));
    cad::Editor::instance().runCommand(command.get());
    CSysVar::SetVar("CMDECHO", 1);
}

bool SameFilePath(const std::string& a, const std::string& b) {
    return comparablePath(a) == comparablePath(b);
}

void kqmakebmp() {
    cad::Database* drawing = cad::DocumentManager::instance().workingDatabase();
    // A missing drawing, or any drawing other than the library, gives no pictures.
    if (!drawing || !SameFilePath(drawing->filename(), BlockLibraryPath()))
        return;
    KQBICON();
    MakeBlockPictureFolder();
    std::string failed;
    for (const cad::ObjectId block : CKQRef::GetAllNamedBlk(drawing)) {
        const std::string path = BlockPicturePath(CKQRef::GetBlkRecName(block));
        // Only the first failing path is kept; the loop still tries to write every other block.
        if (!ZBLKBMP::OutfileRec(block, path) && failed.empty())
            failed = path;
    }
    if (!failed.empty()) {
        shared::CommandLine::instance().print("\n" + std::string(kPictureNotWritten) + failed);
        cad::CommandStack::instance().failCommand();
    }
}

int AddBlockPicture(cad::ObjectId record, ui::ImageList& images) {
    const int before = images.count();
    ZBLKBMP::AddPicRec(record, images);
    // The new image takes the old count as its index: with 5 images before, the picture is at 5;
    // if nothing was added, the result is -1.
    return images.count() > before ? before : -1;
}
