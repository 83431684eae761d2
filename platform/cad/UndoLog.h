#pragma once
// A drawing's undo history: while a command runs, the state of every object it opens for write is
// recorded once, at its first write open, through the undo filer (the object's own binary filing,
// ids kept as they are), and every object it appends is noted. Undoing a command's group files each
// recorded object back in and sets its erased flag back, and erases the objects it appended.

#include "cad/ObjectId.h"
#include "cad/Status.h"

#include <cstdint>
#include <functional>
#include <string>
#include <unordered_set>
#include <vector>

namespace cad {

class DbObject;

class UndoLog {
public:
    UndoLog() = default;
    ~UndoLog();
    UndoLog(const UndoLog&) = delete;
    UndoLog& operator=(const UndoLog&) = delete;

    // A command starts and ends: between the two every database records what changes in a group of
    // its own named after the command, opened at its first change. Groups that record nothing are
    // dropped at the end.
    static void beginCommand(const std::string& name);
    static void endCommand();
    // A command stops part way (it threw): every database's group for it is undone and dropped
    // rather than kept, so that each drawing is as it was before the command.
    static void abandonCommand();

    // Called by the database as an object is opened for write and as one is appended.
    void recordWriteOpen(const DbObject& object);
    void recordAppended(const DbObject& object);
    // The object whose append was just recorded leaves again: its append throws, and the object is
    // its caller's once more.
    void forgetAppended(const DbObject& object) noexcept;

    // Lets `rewrite` change the recorded state of every object recorded in the history (not those
    // noted as appended), the object of the record's id given as it is now: a module's unload keeps
    // the states of objects of its classes as placeholders' states. A record whose rewrite fails is
    // dropped, so that undoing never files a state the object can no longer read.
    void rewriteStates(const std::function<Status(DbObject&, std::vector<std::uint8_t>&)>& rewrite);

    // Of the objects given (ids sorted), those whose state the history holds: undoing may give
    // them back.
    std::vector<ObjectId> withRecordedStates(const std::vector<ObjectId>& sorted) const;
    // Forgets the objects given (ids sorted) as they leave the database for good: they have no
    // recorded state, and the notes that they were appended go (there is nothing left to erase).
    void forget(const std::vector<ObjectId>& sorted);

    // An undo is filing states back: what it changes is not refused as an edit would be.
    bool undoing() const { return m_undoing; }
    // The number of commands that can be undone.
    std::size_t groupCount() const { return m_groups.size(); }
    // Undoes the last command's group: names the command; NotApplicable when there is none. An
    // object that cannot be opened or read back stays as it is; the first such status is returned
    // after the whole group has been undone.
    Status undoLast(std::string& commandName);

private:
    struct Record {
        ObjectId id;
        bool appended = false;
        bool erased = false;
        std::vector<std::uint8_t> state;
    };
    struct Group {
        std::string command;
        std::vector<Record> records;
        std::unordered_set<const DbObject*> recorded;
    };
    // The open group, made at the first change of a command; null outside commands and while undoing.
    Group* openGroup(const DbObject& object);
    void closeGroup();
    // Closes the open group and undoes it.
    void undoOpenGroup();
    // Ends the command running, `finish` called on each log that opened a group for it.
    static void finishCommand(void (UndoLog::*finish)());
    // What undoing a group does when filing a record back throws (memory running out): goes on with
    // the rest, the throw dropped (a command being abandoned), or takes back what it filed back and
    // throws on (U).
    enum class Failing { GoOn, TakeBack };
    // Files the group's records back, the last first; the first status that is not Ok, after all.
    Status undoGroup(const Group& group, Failing failing);
    static Status restore(const Record& record);
    // The object's state now, as a record that files it back.
    static Record stateOf(const DbObject& object);

    std::vector<Group> m_groups;
    bool m_open = false;
    bool m_undoing = false;
};

} // namespace cad
