#include "cad/UndoLog.h"

#include "cad/Database.h"
#include "cad/DbObject.h"
#include "cad/Filer.h"
#include "cad/ObjectSlot.h"

#include <algorithm>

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
    SlotIds ids;
    MemoryFiler out(FilerType::Undo, ids);
    object.dwgOutFields(out);
    group->records.push_back({object.objectId(), false, object.isErased(), out.bytes()});
}

void UndoLog::recordAppended(const DbObject& object) {
    if (Group* group = openGroup(object))
        group->records.push_back({object.objectId(), true, false, {}});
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
    DbObject* object = nullptr;
    if (Status status = Database::openObject(object, record.id, OpenMode::ForWrite, true);
        status != Status::Ok)
        return status;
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
    object->close();
    return status;
}

void UndoLog::undoOpenGroup() {
    if (!m_open)
        return;
    m_open = false;
    const Group group = std::move(m_groups.back());
    m_groups.pop_back();
    undoGroup(group);
}

Status UndoLog::undoGroup(const Group& group) {
    Status first = Status::Ok;
    m_undoing = true;
    for (auto record = group.records.rbegin(); record != group.records.rend(); ++record)
        if (const Status status = restore(*record); status != Status::Ok && first == Status::Ok)
            first = status;
    m_undoing = false;
    return first;
}

Status UndoLog::undoLast(std::string& commandName) {
    if (m_groups.empty() || (m_open && m_groups.size() == 1))
        return Status::NotApplicable;
    // The group of the command running now (U itself) is not one to undo.
    auto last = m_open ? m_groups.end() - 2 : m_groups.end() - 1;
    const Group group = std::move(*last);
    m_groups.erase(last);
    commandName = group.command;
    return undoGroup(group);
}

} // namespace cad
