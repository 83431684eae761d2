#pragma once
// The host's registered commands: groups of commands with global and local names, flags and a
// function, looked up without regard to case; the commands running now (a command may start while
// another runs only when it is transparent); and the texts sent to execute in a document, which the
// host loop types, in the order they were sent, once the running command or notification returns.

#include "cad/Status.h"

#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace cad {

class Document;

// One text sent to execute, with the options of the call.
struct SentString {
    Document* document = nullptr; // the document the text is typed in (null: none was open)
    std::string text;
    bool activate = true;           // the document is made current before its text is typed
    bool wrapUpInactiveDoc = false; // kept for the record: the host lets an inactive document finish
    bool echo = true;               // the typed commands are shown on the transcript
};

using CommandFunction = void (*)();

// Command flags; they combine with |.
namespace CommandFlag {
inline constexpr int Modal = 0;
inline constexpr int Transparent = 1;
inline constexpr int UsePickSet = 2;
inline constexpr int Redraw = 4;
} // namespace CommandFlag

// How a command ended, as the editor's reactors are told: ended, cancelled (its last prompt was
// answered with a cancel) or failed (it reported a failure, or threw).
enum class CommandOutcome { Ended, Cancelled, Failed };

struct Command {
    std::string group;
    std::string globalName;
    std::string localName;
    int flags = CommandFlag::Modal;
    CommandFunction function = nullptr;
};

class CommandStack {
public:
    static CommandStack& instance();

    // Adds a command to its group (made on first use). A name already used by a command of the same
    // group, as a global or local name, is refused (DuplicateKey); across groups the group added
    // last is found first. An empty name or a null function is refused (InvalidInput).
    Status addCommand(const std::string& group, const std::string& globalName, const std::string& localName,
                      int flags, CommandFunction function);
    // Removes one command of a group, named by its global name (KeyNotFound when there is none). A
    // group whose last command goes goes with it, so a module that adds its commands and removes
    // them again leaves the groups as they were (a group made again is found first, as a new one).
    Status removeCommand(const std::string& group, const std::string& globalName);
    // Removes a group and all its commands (KeyNotFound when there is no such group).
    Status removeGroup(const std::string& group);

    // The command with this global or local name, case ignored, or "_" and its global name; a "."
    // before or after the "_" (the host's own command) changes nothing. Null when there is none.
    // The pointer stays valid until commands are added or removed.
    const Command* lookup(std::string_view name) const;
    std::vector<Command> commands() const;
    // The names of the command groups, in the order they were made.
    std::vector<std::string> groups() const;

    // Runs a command now: KeyNotFound for an unknown name, NotApplicable for a command that is not
    // transparent while another one runs. The editor's reactors hear it start (commandWillStart) and
    // how it ended (commandEnded, commandCancelled or commandFailed), by its global name, transparent
    // commands included; an exception is reported as a failure and passed on, and what the
    // outermost command had changed of any drawing is undone (UndoLog::abandonCommand).
    Status invoke(std::string_view name);
    // The outcome of the command that returned last.
    CommandOutcome lastOutcome() const { return m_lastOutcome; }
    // Each prompt's answer is noted for the innermost running command (nothing while none runs): a
    // command whose last answer was a cancel has been cancelled.
    void noteAnswer(bool cancelled);
    // The innermost running command failed. With none running, what failed is the user's action on
    // a palette or a modeless dialog being taken: the host fails its line (takeFailedAction).
    void failCommand();
    // Whether an action taken while no command ran failed since the last call; clears it.
    bool takeFailedAction() { return std::exchange(m_actionFailed, false); }
    // Work that must wait until the running command has returned and released its drawing (closing
    // that drawing); the host loop runs it. Run at once while no command runs.
    void afterCommand(std::function<void()> action);
    std::vector<std::function<void()>> takeAfterCommand();
    // The commands running now, the outermost first.
    const std::vector<Command>& activeCommands() const { return m_active; }
    bool isCommandActive() const { return !m_active.empty(); }

    // Bits of CMDACTIVE: 1 while a command runs, 2 while a transparent one runs inside it.
    int activeBits() const;

    // Queues a text to be typed in a document (null: the current one, or none while no document is
    // open) after the running command or notification returns, behind the texts sent before it
    // (escape characters cancel, each line is one entry). InvalidInput for a document not open.
    // Every call is recorded with its options (sentLog) until clearSentLog.
    Status sendStringToExecute(Document* document, std::string text, bool activate = true,
                               bool wrapUpInactiveDoc = false, bool echo = true);
    Status sendStringToExecute(std::string text) { return sendStringToExecute(nullptr, std::move(text)); }
    // The host loop takes the texts waiting, oldest first.
    std::vector<SentString> takeSentStrings();
    // Puts back texts the host loop cannot type yet (their document is not current), ahead of
    // those sent since.
    void putBackSentStrings(std::vector<SentString> waiting);
    const std::vector<SentString>& sentLog() const { return m_sentLog; }
    void clearSentLog() { m_sentLog.clear(); }

private:
    CommandStack() = default;
    struct Group {
        std::string name;
        std::vector<Command> commands;
    };
    Group* findGroup(const std::string& name);
    // `completed`: false when the command threw.
    void endCommand(bool outermost, bool completed);

    std::vector<Group> m_groups; // in the order they were made
    std::vector<Command> m_active;
    std::vector<SentString> m_sent;
    std::vector<SentString> m_sentLog;
    std::vector<CommandOutcome> m_outcomes; // beside m_active: how each running command stands
    CommandOutcome m_lastOutcome = CommandOutcome::Ended;
    bool m_actionFailed = false;
    std::vector<std::function<void()>> m_afterCommand;
};

} // namespace cad
