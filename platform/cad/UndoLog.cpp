#include "cad/UndoLog.h"

#include "cad/Database.h"
#include "cad/DbObject.h"
#include "cad/Filer.h"
#include "cad/ObjectPtr.h"
#include "cad/ObjectSlot.h"
#include "cad/RoomForOne.h"

#include <algorithm>
#include <exception>

namespace cad {

namespace {

// The command running now (empty outside commands) and the logs that opened a group for it.
struct CommandState {
    bool running = false;
    std::string name;
    std::vector<UndoLog*> openLogs;
};

CommandState& commandState() {
    static CommandState state;
    return state;
}

} // namespace

UndoLog::~UndoLog() {
    auto& logs = commandState().openLogs;
    logs.erase(std::remove(logs.begin(), logs.end(), this), logs.end());
}

void UndoLog::beginCommand(const std::string& name) {
    CommandState& state = commandState();
    state.running = true;
    state.name = name;
}

void UndoLog::endCommand() {
    finishCommand(&UndoLog::closeGroup);
}

void UndoLog::abandonCommand() {
    finishCommand(&UndoLog::undoOpenGroup);
}

void UndoLog::finishCommand(void (UndoLog::*finish)()) {
    CommandState& state = commandState();
    // Undoing opens objects for write, which must record nothing now.
    state.running = false;
    for (UndoLog* log : state.openLogs)
        (log->*finish)();
    state.openLogs.clear();
    state.name.clear();
}

UndoLog::Group* UndoLog::openGroup(const DbObject& object) {
    CommandState& state = commandState();
    if (!state.running || m_undoing)
        return nullptr;
    if (!m_open) {
        // Room for this log first, so that a group made is always a group the command closes.
        makeRoomForOne(state.openLogs);
        m_groups.push_back(Group{state.name, {}, {}});
        m_open = true;
        state.openLogs.push_back(this);
    }
    Group& group = m_groups.back();
    return group.recorded.insert(&object).second ? &group : nullptr;
}

void UndoLog::closeGroup() {
    if (!m_open)
        return;
    m_open = false;
    if (m_groups.back().records.empty())
        m_groups.pop_back();
    else
        m_groups.back().recorded.clear();
}

void UndoLog::recordWriteOpen(const DbObject& object) {
    Group* group = openGroup(object);
    if (!group)
        return;
    try {
        group->records.push_back(stateOf(object));
    } catch (...) {
        // Not recorded (memory ran short): its next write open records it.
        group->recorded.erase(&object);
        throw;
    }
}

void UndoLog::recordAppended(const DbObject& object) {
    Group* group = openGroup(object);
    if (!group)
        return;
    try {
        group->records.push_back({object.objectId(), true, false, {}});
    } catch (...) {
        group->recorded.erase(&object);
        throw;
    }
}

void UndoLog::forgetAppended(const DbObject& object) noexcept {
    if (!m_open)
        return;
    Group& group = m_groups.back();
    if (!group.records.empty() && group.records.back().appended &&
        group.records.back().id == object.objectId())
        group.records.pop_back();
    group.recorded.erase(&object);
}

void UndoLog::rewriteStates(const std::function<Status(DbObject&, std::vector<std::uint8_t>&)>& rewrite) {
    for (Group& group : m_groups)
        std::erase_if(group.records, [&](Record& record) {
            DbObject* object =
                record.appended || record.id.isNull() ? nullptr : record.id.slot()->object.get();
            return object && rewrite(*object, record.state) != Status::Ok;
        });
}

std::vector<ObjectId> UndoLog::withRecordedStates(const std::vector<ObjectId>& sorted) const {
    std::vector<ObjectId> found;
    for (const Group& group : m_groups)
        for (const Record& record : group.records)
            if (!record.appended && std::ranges::binary_search(sorted, record.id))
                found.push_back(record.id);
    std::ranges::sort(found);
    found.erase(std::unique(found.begin(), found.end()), found.end());
    return found;
}

void UndoLog::forget(const std::vector<ObjectId>& sorted) {
    for (Group& group : m_groups)
        std::erase_if(group.records,
                      [&](const Record& record) { return std::ranges::binary_search(sorted, record.id); });
    // The open group knows its objects by address, which a later object may take.
    if (m_open)
        for (ObjectId id : sorted)
            m_groups.back().recorded.erase(objectIn(id));
}

Status UndoLog::restore(const Record& record) {
    ObjectPtr<DbObject> object(record.id, OpenMode::ForWrite, true);
    if (!object)
        return object.openStatus();
    Status status = Status::Ok;
    if (record.appended) {
        if (!object->isErased())
            status = object->erase(true);
    } else {
        SlotIds ids;
        MemoryFiler in(FilerType::Undo, ids, record.state);
        status = object->dwgInFields(in);
        if (status == Status::Ok && object->isErased() != record.erased)
            status = object->erase(record.erased);
    }
    if (const Status closed = object.close(); status == Status::Ok)
        status = closed;
    return status;
}

UndoLog::Record UndoLog::stateOf(const DbObject& object) {
    SlotIds ids;
    MemoryFiler out(FilerType::Undo, ids);
    object.dwgOutFields(out);
    return {object.objectId(), false, object.isErased(), out.bytes()};
}

void UndoLog::undoOpenGroup() {
    if (!m_open)
        return;
    m_open = false;
    const Group group = std::move(m_groups.back());
    m_groups.pop_back();
    undoGroup(group, Failing::GoOn);
}

Status UndoLog::undoGroup(const Group& group, Failing failing) {
    Status first = Status::Ok;
    std::exception_ptr thrown;
    // Taking back: the state each object had before its record was filed back.
    std::vector<Record> before;
    m_undoing = true;
    for (auto record = group.records.rbegin(); record != group.records.rend(); ++record) {
        try {
            if (failing == Failing::TakeBack) {
                const ObjectPtr<DbObject> object(record->id, OpenMode::ForRead, true);
                before.push_back(object ? stateOf(*object) : Record{});
            }
            if (const Status status = restore(*record); status != Status::Ok && first == Status::Ok)
                first = status;
        } catch (...) {
            if (failing == Failing::GoOn)
                continue;
            thrown = std::current_exception();
            break;
        }
    }
    // What was filed back is filed back again as it was; this too can only do what memory allows.
    if (thrown)
        for (auto state = before.rbegin(); state != before.rend(); ++state)
            try {
                restore(*state);
            } catch (...) {
            }
    m_undoing = false;
    if (thrown)
        std::rethrow_exception(thrown);
    return first;
}

Status UndoLog::undoLast(std::string& commandName) {
    if (m_groups.empty() || (m_open && m_groups.size() == 1))
        return Status::NotApplicable;
    // The group of the command running now (U itself) is not one to undo.
    auto last = m_open ? m_groups.end() - 2 : m_groups.end() - 1;
    commandName = last->command;
    // The group goes once it is undone: an undo that runs short is taken back, and the group stays.
    const Status status = undoGroup(*last, Failing::TakeBack);
    m_groups.erase(last);
    return status;
}

} // namespace cad
