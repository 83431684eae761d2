#pragma once
// The blocks' preview icons and the picture files made from them ("blkbmp/NAME.bmp" of the project
// folder), which the block palette and the block configuration dialog show.

#include "cad/ObjectId.h"
#include "ui/controls/ImageList.h"

#include <string>

// KQBICON: the host's BLOCKICON for every block ("*"), run with CMDECHO 0 and CMDECHO 1 afterwards.
void KQBICON();

// Whether the two paths name the same file as the host matches them: separators normalised, letter
// case ignored.
bool SameFilePath(const std::string& a, const std::string& b);

// kqmakebmp: only when the working drawing is the project's library drawing, regenerates the icons
// (as KQBICON) and writes each named block's icon as its picture file, making the picture folder
// when it is missing. A block without an icon gets no file; nothing is reported. A picture that
// cannot be written (the first one) is named on the command line and fails the command.
void kqmakebmp();

// Adds the block's preview icon to the image list (the placeholder for a block without one): its
// index in the list, or -1 when nothing was added.
int AddBlockPicture(cad::ObjectId record, ui::ImageList& images);
