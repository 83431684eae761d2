/*
 * Holds the process-wide command registry as groups in the order they were made. It runs commands
 * through invoke, which keeps the running commands and their outcomes on two stacks that always
 * move together. It also queues the texts sent to execute. invoke pushes both stacks and runs the
 * function, and endCommand pops both before the editor's reactors hear how the command ended; only
 * the outermost command opens and closes a step of changes. noteAnswer and failCommand change the
 * innermost outcome while that command runs. Each sent text goes both to a queue the host loop
 * drains and to a log kept until clearSentLog.
 */
#include "hostapp/session/CommandStack.h"

#include "cad/UndoLog.h"
#include "hostapp/display/DisplayUpdate.h"
#include "hostapp/session/DocumentManager.h"
#include "hostapp/session/EditorReactor.h"
#include "os/CleanupFailure.h"
#include "shared/HostServices.h"

#include <algorithm>
#include <iterator>
#include <utility>

namespace cad {

namespace {

// Only 'a' to 'z' are folded, so every byte outside ASCII letters, UTF-8 bytes of Chinese names
// included, compares exactly.
char foldAscii(char c) {
    return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c;
}

// Command names are matched without regard to ASCII case; other bytes (Chinese names) must match.
bool sameName(std::string_view a, std::string_view b) {
    // ranges::equal also requires equal lengths: "line" matches "LINE", but "LINE" does not match
    // "LINES".
    return std::ranges::equal(a, b, [](char x, char y) { return foldAscii(x) == foldAscii(y); });
}

// A name matches a command when it equals either the global or the local name.
bool hasName(const Command& command, std::string_view name) {
    return sameName(command.globalName, name) || sameName(command.localName, name);
}

} // namespace

CommandStack& CommandStack::instance() {
    // Allocated and never deleted, so the registry is still there for anything that runs during
    // static destruction at exit.
    static CommandStack* stack = new CommandStack;
    return *stack;
}

CommandStack::Group* CommandStack::findGroup(const std::string& name) {
    const auto it =
        std::ranges::find_if(m_groups, [&](const Group& group) { return sameName(group.name, name); });
    // The pointer points into m_groups and stays valid only until a group is added or erased.
    return it == m_groups.end() ? nullptr : &*it;
}

Status CommandStack::addCommand(const std::string& group, const std::string& globalName,
                                const std::string& localName, int flags, CommandFunction function) {
    if (group.empty() || globalName.empty() || localName.empty() || !function)
        return Status::InvalidInput;
    Group* target = findGroup(group);
    // A new group keeps the caller's spelling; a later call that differs only in case finds this
    // group, and its commands record this first spelling.
    if (!target)
        target = &m_groups.emplace_back(Group{group, {}});
    // Duplicates are checked only within the target group; the same name in another group is
    // allowed, and lookup then finds the one in the group made later.
    for (const Command& command : target->commands)
        if (hasName(command, globalName) || hasName(command, localName))
            return Status::DuplicateKey;
    target->commands.push_back({target->name, globalName, localName, flags, function});
    return Status::Ok;
}

Status CommandStack::removeCommand(const std::string& group, const std::string& globalName) {
    Group* target = findGroup(group);
    if (!target)
        return Status::KeyNotFound;
    // Removes every command of the group whose global name matches in any case; the count it
    // returns decides KeyNotFound.
    const auto removed = std::erase_if(
        target->commands, [&](const Command& command) { return sameName(command.globalName, globalName); });
    if (!removed)
        return Status::KeyNotFound;
    // The emptied group is erased by address, so a group of the same name made again goes to the
    // end and is searched first.
    if (target->commands.empty())
        std::erase_if(m_groups, [target](const Group& group) { return &group == target; });
    return Status::Ok;
}

std::vector<std::string> CommandStack::groups() const {
    std::vector<std::string> names;
    for (const Group& group : m_groups)
        names.push_back(group.name);
    return names;
}

Status CommandStack::removeGroup(const std::string& group) {
    const auto removed =
        std::erase_if(m_groups, [&](const Group& candidate) { return sameName(candidate.name, group); });
    return removed ? Status::Ok : Status::KeyNotFound;
}

const Command* CommandStack::lookup(std::string_view name) const {
    // Groups are searched from the last made to the first, and commands within a group in the
    // order they were added.
    for (auto group = m_groups.rbegin(); group != m_groups.rend(); ++group)
        for (const Command& command : group->commands)
            if (hasName(command, name))
                return &command;
    // "_NAME" names the command whose global name is NAME, as the host reads an underscore; a "."
    // asks for the host's own command rather than a redefinition, and no command is redefined here,
    // so it names the same command ("_.NAME", "._NAME", ".NAME").
    bool global = false;
    bool own = false;
    // At most one '_' and one '.' are stripped, in either order, and at least one character is
    // always left. "_.LINE" sets both flags and leaves "LINE"; "__LINE" stops after one '_' and
    // leaves "_LINE"; a lone "_" is looked up as it is.
    while (name.size() > 1 && ((name.front() == '_' && !global) || (name.front() == '.' && !own))) {
        (name.front() == '_' ? global : own) = true;
        name.remove_prefix(1);
    }
    // After an underscore only global names match; a '.' alone matches either name, so ".LINE"
    // finds a command whose local name is LINE.
    if (global || own)
        for (auto group = m_groups.rbegin(); group != m_groups.rend(); ++group)
            for (const Command& command : group->commands)
                if (global ? sameName(command.globalName, name) : hasName(command, name))
                    return &command;
    return nullptr;
}

// A flat copy in group-creation order, which is not lookup's order of preference.
std::vector<Command> CommandStack::commands() const {
    std::vector<Command> result;
    for (const Group& group : m_groups)
        result.insert(result.end(), group.commands.begin(), group.commands.end());
    return result;
}

Status CommandStack::invoke(std::string_view name) {
    const Command* found = lookup(name);
    if (!found)
        return Status::KeyNotFound;
    // A nested command must carry the Transparent bit; a modal one is refused before any reactor
    // hears of it.
    if (isCommandActive() && !(found->flags & CommandFlag::Transparent))
        return Status::NotApplicable;
    // Run a copy: the command may remove itself (or its group) while it runs.
    const Command command = *found;
    EditorEvents::instance().notify(
        [&](EditorReactor& reactor) { reactor.commandWillStart(command.globalName); });
    // What an outermost command changes is one step to undo; transparent commands inside it belong
    // to that step.
    const bool outermost = m_active.empty();
    if (outermost)
        UndoLog::beginCommand(command.globalName);
    m_active.push_back(command);
    // Every command starts as Ended; noteAnswer and failCommand change this entry while the
    // command runs.
    m_outcomes.push_back(CommandOutcome::Ended);
    try {
        command.function();
        // What the command's scopes failed to do on their way out fails it as a throw would.
        os::rethrowCleanupFailure();
    } catch (...) {
        // The pending cleanup failure is dropped, so it cannot fail a later command; the outcome
        // is set to Failed before endCommand pops it.
        os::forgetCleanupFailure();
        m_outcomes.back() = CommandOutcome::Failed;
        endCommand(outermost, false);
        throw;
    }
    endCommand(outermost, true);
    return Status::Ok;
}

int CommandStack::activeBits() const {
    if (m_active.empty())
        return 0;
    // One command running gives 1; a transparent command inside it gives 3, and deeper nesting
    // still gives 3.
    return m_active.size() > 1 ? 1 | 2 : 1;
}

// Takes the innermost command off the stack; the reactors hear how it ended once it is off. What
// they change then is still the command's: one step to undo with it, drawn with it, and undone
// with it when the command, or a reactor hearing of it, stops part way.
void CommandStack::endCommand(bool outermost, bool completed) {
    // Copied before the pop, because pop_back destroys the command that the name belongs to.
    const std::string name = m_active.back().globalName;
    const CommandOutcome outcome = m_outcomes.back();
    m_active.pop_back();
    m_outcomes.pop_back();
    // Set before the reactors are told, so a reactor that calls lastOutcome sees this command's
    // outcome.
    m_lastOutcome = outcome;
    const auto tell = [&] {
        EditorEvents::instance().notify([&](EditorReactor& reactor) {
            switch (outcome) {
            case CommandOutcome::Ended:
                reactor.commandEnded(name);
                break;
            case CommandOutcome::Cancelled:
                reactor.commandCancelled(name);
                break;
            case CommandOutcome::Failed:
                reactor.commandFailed(name);
                break;
            }
        });
    };
    // A transparent command's reactors are told with no closing of changes; what they change stays
    // in the outer command's step, and a throw from them goes straight up through invoke.
    if (!outermost) {
        tell();
        return;
    }
    try {
        tell();
        // A cleanup failure left by a reactor counts as a throw: the changes are closed as not
        // completed and the exception goes on.
        os::rethrowCleanupFailure();
    } catch (...) {
        os::forgetCleanupFailure();
        closeCommandChanges(false);
        throw;
    }
    // completed is false when the command threw, so those changes are closed the same way as after
    // a reactor's throw.
    closeCommandChanges(completed);
}

void CommandStack::noteAnswer(bool cancelled) {
    // Failed cannot be changed back by a later answer; otherwise the last answer alone decides
    // between Ended and Cancelled.
    if (!m_outcomes.empty() && m_outcomes.back() != CommandOutcome::Failed)
        m_outcomes.back() = cancelled ? CommandOutcome::Cancelled : CommandOutcome::Ended;
}

void CommandStack::failCommand() {
    // With no command running, the failure is kept for takeFailedAction and is not tied to any
    // command.
    if (m_outcomes.empty())
        m_actionFailed = true;
    else
        m_outcomes.back() = CommandOutcome::Failed;
}

void CommandStack::afterCommand(std::function<void()> action) {
    if (!action)
        return;
    // Queued actions run later, in the order they were added, when the queue is taken; with no
    // command running there is no queue.
    if (isCommandActive())
        m_afterCommand.push_back(std::move(action));
    else
        action();
}

std::vector<std::function<void()>> CommandStack::takeAfterCommand() {
    return std::exchange(m_afterCommand, {});
}

Status CommandStack::sendStringToExecute(Document* document, std::string text, bool activate,
                                         bool wrapUpInactiveDoc, bool echo) {
    DocumentManager& manager = DocumentManager::instance();
    // The current document may itself be null when none is open; the text is then queued with a
    // null document and skips the check below.
    if (!document)
        document = manager.currentDocument();
    const std::vector<Document*> open = manager.documents();
    // Pointers only are compared, so a document that is already closed is refused without being
    // touched.
    if (document && std::ranges::find(open, document) == open.end())
        return Status::InvalidInput;
    SentString sent{document, std::move(text), activate, wrapUpInactiveDoc, echo};
    // The log gets a copy first, then the original is moved into the queue.
    m_sentLog.push_back(sent);
    m_sent.push_back(std::move(sent));
    return Status::Ok;
}

std::vector<SentString> CommandStack::takeSentStrings() {
    return std::exchange(m_sent, {});
}

void CommandStack::putBackSentStrings(std::vector<SentString> waiting) {
    // The texts put back go first and those sent since go after them, so the original order of
    // sending holds.
    waiting.insert(waiting.end(), std::make_move_iterator(m_sent.begin()),
                   std::make_move_iterator(m_sent.end()));
    m_sent = std::move(waiting);
}

namespace {

[[maybe_unused]] const bool kRegistered = shared::registerHostService({
    .name = "command stack",
    .order = 40,
    .reset =
        [] {
            // Reset empties the queue, the log and the failed-action flag; registered groups and
            // commands stay, and the snapshot lists them.
            CommandStack::instance().takeSentStrings();
            CommandStack::instance().clearSentLog();
            CommandStack::instance().takeFailedAction();
        },
    .snapshot =
        [](shared::ServiceSnapshot& lines) {
            lines["command groups"] = CommandStack::instance().groups();
            for (const Command& command : CommandStack::instance().commands())
                lines["commands"].push_back(command.group + " : " + command.globalName + " / " +
                                            command.localName + ", " + std::to_string(command.flags));
        },
});

} // namespace

} // namespace cad
