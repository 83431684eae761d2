/*
 * Keeps the process-wide command table: named groups of commands, looked up by either name without
 * regard to ASCII case, and runs them one at a time or transparently inside another. Each group's
 * name and each command's two names are unique only within their group, and a lookup prefers the
 * group added last. invoke pushes a copy of the command onto the active stack, opens an undo step
 * for the outermost command only, and closes it and redraws changed entities when that command
 * returns or throws. Strings sent for execution are only queued here until taken.
 */
#include "cad/session/CommandStack.h"

#include "cad/UndoLog.h"
#include "cad/graphics/DisplayUpdate.h"

#include <algorithm>
#include <utility>

namespace cad {

namespace {

// Upper-cases only 'a' to 'z' ('b' becomes 'B'), so bytes of multibyte names pass through
// unchanged.
char foldAscii(char c) {
    return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c;
}

// Command names are matched without regard to ASCII case; other bytes (Chinese names) must match.
bool sameName(std::string_view a, std::string_view b) {
    // Names of different lengths never match; "line" and "LINE" do.
    return std::ranges::equal(a, b, [](char x, char y) { return foldAscii(x) == foldAscii(y); });
}

// A command answers to its global name and to its local name alike.
bool hasName(const Command& command, std::string_view name) {
    return sameName(command.globalName, name) || sameName(command.localName, name);
}

} // namespace

CommandStack& CommandStack::instance() {
    // Allocated once and never deleted, so the table outlives every static destructor that might
    // still look up commands.
    static CommandStack* stack = new CommandStack;
    return *stack;
}

CommandStack::Group* CommandStack::findGroup(const std::string& name) {
    const auto it =
        std::ranges::find_if(m_groups, [&](const Group& group) { return sameName(group.name, name); });
    // The pointer stays valid only until m_groups next grows or loses a group.
    return it == m_groups.end() ? nullptr : &*it;
}

Status CommandStack::addCommand(const std::string& group, const std::string& globalName,
                                const std::string& localName, int flags, CommandFunction function) {
    // Empty names and an empty function are rejected before any group is created.
    if (group.empty() || globalName.empty() || localName.empty() || !function)
        return Status::InvalidInput;
    Group* target = findGroup(group);
    // A group named only by this call is created even though the command may still be refused as a
    // duplicate below.
    if (!target)
        target = &m_groups.emplace_back(Group{group, {}});
    // A clash is any overlap between the new command's names and an existing command's names,
    // global or local, within this group only; other groups may reuse the names.
    for (const Command& command : target->commands)
        if (hasName(command, globalName) || hasName(command, localName))
            return Status::DuplicateKey;
    // The command takes the group's stored spelling, not the caller's, so the group name keeps the
    // case it was first added with.
    target->commands.push_back({target->name, globalName, localName, flags, function});
    return Status::Ok;
}

Status CommandStack::removeCommand(const std::string& group, const std::string& globalName) {
    Group* target = findGroup(group);
    if (!target)
        return Status::KeyNotFound;
    // Matching by global name only; the local name cannot remove a command.
    const auto removed = std::erase_if(
        target->commands, [&](const Command& command) { return sameName(command.globalName, globalName); });
    return removed ? Status::Ok : Status::KeyNotFound;
}

Status CommandStack::removeGroup(const std::string& group) {
    const auto removed =
        std::erase_if(m_groups, [&](const Group& candidate) { return sameName(candidate.name, group); });
    return removed ? Status::Ok : Status::KeyNotFound;
}

const Command* CommandStack::lookup(std::string_view name) const {
    // Walking groups from last to first lets a later group's command hide an earlier one with the
    // same name.
    for (auto group = m_groups.rbegin(); group != m_groups.rend(); ++group)
        for (const Command& command : group->commands)
            if (hasName(command, name))
                return &command;
    return nullptr;
}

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
    // A transparent command may run while another is active; any other command is refused while
    // one is running.
    if (isCommandActive() && !(found->flags & CommandFlag::Transparent))
        return Status::NotApplicable;
    // Run a copy: the command may remove itself (or its group) while it runs.
    const Command command = *found;
    // What an outermost command changes is one step to undo; transparent commands inside it belong
    // to that step.
    const bool outermost = m_active.empty();
    if (outermost)
        UndoLog::beginCommand(command.globalName);
    m_active.push_back(command);
    // The destructor runs on a normal return and on an exception alike, so the active stack, the
    // undo step and the redraw stay balanced either way.
    struct Finish {
        std::vector<Command>& active;
        bool outermost;
        ~Finish() {
            active.pop_back();
            if (outermost) {
                UndoLog::endCommand();
                // Redraws once per outermost command, after its undo step is closed, not after
                // each transparent command.
                drawChangedEntities();
            }
        }
    } finish{m_active, outermost};
    command.function();
    return Status::Ok;
}

void CommandStack::sendStringToExecute(std::string text) {
    m_sent.push_back(std::move(text));
}

std::vector<std::string> CommandStack::takeSentStrings() {
    // Hands back every queued string and leaves the queue empty, so each string is taken once.
    return std::exchange(m_sent, {});
}

} // namespace cad
