#pragma once
// The host's command loop: while no command runs it takes the next item of the input queue. A typed
// line runs the command of that name with the current document locked for write, and the texts the
// command (or a notification) sent to execute are typed next, in the order sent; Enter and cancel
// do nothing; a directive creates, opens, saves or closes a drawing or loads or unloads a module.
// Work a command left for after it (closing its drawing) runs once it has returned; QUIT ends the
// loop. Drawing paths that are not absolute are taken inside the output folder of the host's
// settings; `\` separates as `/` does, and names match existing files and folders in any letter case.

#include "shared/InputQueue.h"

#include <optional>
#include <string>

namespace cad {

struct HostFailure {
    int line = 0; // the script line of the item that failed; 0 when it came from elsewhere
    std::string message;
};

class HostLoop {
public:
    // With echo, each command and directive taken is printed to the command line as
    // "\nCommand: <item>", so a transcript shows what the script did.
    void setEcho(bool echo) { m_echo = echo; }

    // Runs until the input is exhausted (no failure), an item fails, or a step of the input is
    // refused (shared::InputQueue::refuse: a dialog action no dialog could take), which fails the
    // refused step's line; a further call goes on with the item after the one that failed, or with
    // the items the refusal left untaken.
    std::optional<HostFailure> run();

    // Ends the loop after the item that runs now (QUIT); `run` returns as though the input ended.
    static void requestQuit();
    // Whether the last run ended on a request to quit.
    static bool quitRequested() { return s_quit; }

private:
    std::optional<HostFailure> runNext(shared::InputQueue& queue, shared::InputItem& item, bool& more);
    static std::string workOf(const shared::InputItem& item);
    std::optional<std::string> runItem(const shared::InputItem& item);
    std::optional<std::string> runItemWork(const shared::InputItem& item);
    std::optional<std::string> runCommand(const std::string& name);
    std::optional<std::string> runLocked(const std::string& name);
    std::optional<std::string> runDirective(const shared::InputItem& item);
    void typeSentStrings();

    bool m_echo = false;
    static bool s_quit;
};

} // namespace cad
