/*
 * Builds the paths of the library drawing and of the picture folder by appending fixed names to
 * the project folder path, and makes that folder on demand.
 */
#include "app/blocks/BlockLibrary.h"

#include "config/CKQPath.h"

#include "os/Files.h"

namespace {

constexpr const char* kLibraryFile = "ZARADODI.dwg";
constexpr const char* kPictureFolder = "blkbmp";

} // namespace

std::string BlockLibraryPath() {
    return CKQPath::PathPrj() + kLibraryFile;
}

std::string BlockPictureFolder() {
    return CKQPath::PathPrj() + kPictureFolder;
}

std::string BlockPicturePath(const std::string& blockName) {
    return BlockPictureFolder() + "/" + blockName + ".bmp";
}

bool MakeBlockPictureFolder() {
    const std::string folder = BlockPictureFolder();
    // An existing folder is not created again. Otherwise the result is whether creating it
    // succeeded.
    return os::isFolder(folder) || os::createFolder(folder);
}
