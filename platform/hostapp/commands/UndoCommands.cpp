// The host's U and UNDO commands, registered with the platform: U undoes the last command of the
// working drawing, UNDO asks how many commands to undo. Each undone command's name is printed;
// when nothing is left to undo the host's message says so.

#include "cad/Database.h"
#include "cad/Vocabulary.h"
#include "hostapp/editor/Editor.h"
#include "hostapp/session/CommandStack.h"
#include "hostapp/session/DocumentManager.h"
#include "shared/CommandLine.h"

namespace cad {

namespace {

void undoCommands(int count) {
    Database* db = DocumentManager::instance().workingDatabase();
    shared::CommandLine& line = shared::CommandLine::instance();
    for (int i = 0; i < count; ++i) {
        std::string name;
        if (!db || db->undoLog().undoLast(name) == Status::NotApplicable) {
            line.print("\nEverything has been undone");
            return;
        }
        line.print("\n" + name);
    }
}

void uCommand() {
    undoCommands(1);
}

void undoCommand() {
    Editor& editor = Editor::instance();
    editor.initGet(InputFlag::NoZero | InputFlag::NoNegative);
    int count = 1;
    const int status = editor.getInteger("\nEnter the number of operations to undo <1>: ", count);
    if (status == RTNONE)
        count = 1;
    else if (status != RTNORM)
        return;
    undoCommands(count);
}

const bool kRegistered =
    CommandStack::instance().addCommand("CADHOST", "U", "U", CommandFlag::Modal, &uCommand) == Status::Ok &&
    CommandStack::instance().addCommand("CADHOST", "UNDO", "UNDO", CommandFlag::Modal, &undoCommand) ==
        Status::Ok;

} // namespace

} // namespace cad
