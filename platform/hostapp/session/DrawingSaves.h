#pragma once
// Where the host's saves write: drawing paths named in scripts and at prompts, and the automatic
// save file. The save commands (SAVE, QSAVE, SAVEAS and their underscore forms, CLOSE, QUIT) live
// in SaveCommands.cpp and are registered with the platform.

#include "cad/Status.h"

#include <string>

namespace cad {

class Document;

// How the last save of a save command (SAVE, QSAVE, SAVEAS, or CLOSE and QUIT answered Yes) went:
// Ok when it wrote the file, else the write's status.
Status lastCommandSaveStatus();
void setLastCommandSaveStatus(Status status);

// The host's question before a modified drawing closes, "Save changes to <file name>?": Yes saves it
// as SAVE does, No leaves it, Cancel keeps it open (inside a command, the command counts as
// cancelled; a failed save fails it). True when the drawing may close; an unmodified drawing asks
// nothing.
bool askToSaveChanges(Document& document);

// The automatic save file of a document (the system variable SAVEFILE): its drawing's name with the
// extension ".sv$" in the user's temporary folder.
std::string autoSaveFileName(const Document& document);

// Writes the document's drawing to its automatic save file: the save is told to the reactors
// (begin save with that name, save complete), no command runs, and the document keeps its name
// and its modified state, its database its file name.
Status autoSave(Document& document);

} // namespace cad
