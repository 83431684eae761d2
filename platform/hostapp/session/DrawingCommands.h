#pragma once
// Opening and making drawings the one way the host does it, for the OPEN and NEW commands and the
// script's (open "file") and (new) directives alike: the document is made, its drawing read, made
// current and working, and the document manager's reactors are told (see DocManagerReactor.h).

#include "cad/Status.h"

#include <string>
#include <string_view>

namespace cad {

class Document;

// The drawing's file as found on disk: a path that does not start with a separator (`/` or `\`)
// lies inside the output folder of the host's settings, and names match existing files and folders
// in any letter case.
std::string drawingPath(const std::string& path);
// The drawing file a name typed at a prompt names: ".dwg" added when the name has no extension, then
// taken as drawingPath takes it.
std::string typedDrawingPath(std::string typed);

// Opens the drawing at `path` (taken as drawingPath does) into a new document; on failure no
// document is made and the reader's status is returned. `resolved` gets the path opened.
Status openDrawing(const std::string& path, std::string& resolved);
// The same, and a drawing that cannot be opened says so on the command line, as OPEN does.
Status openDrawingReporting(const std::string& path);
// Makes the open drawing of that file (taken as drawingPath does) current; KeyNotFound when no open
// drawing has that file. `resolved` gets the path looked for.
Status activateDrawing(const std::string& path, std::string& resolved);
// What a status of reading or writing a drawing's file means to the user, with its number, to
// follow a message: ": the file is not there (status 76)"; a status without a plain meaning gives
// its number alone: " (status 22)".
std::string fileStatusText(Status status);
// A new default drawing, made current.
Document* newDrawing();

} // namespace cad
