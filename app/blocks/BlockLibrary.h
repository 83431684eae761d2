#pragma once
// The project's files about its equipment blocks: the library drawing "ZARADODI.dwg" and the folder
// "blkbmp" of block pictures, both in the project folder.

#include <string>

std::string BlockLibraryPath();
std::string BlockPictureFolder();
// The picture file of a block: "NAME.bmp" in the picture folder.
std::string BlockPicturePath(const std::string& blockName);
// Makes the picture folder when it is missing; false when there is none afterwards.
bool MakeBlockPictureFolder();
// Said before the path of a picture file that could not be written.
inline constexpr const char* kPictureNotWritten = "无法写入文件:";
