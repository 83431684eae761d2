// CXData's registration, writers, removal, copying and readers.

#include "toolkit/CXData.h"

#include "cad/Entity.h"
#include "cad/ObjectPtr.h"
#include "cad/SymbolTable.h"
#include "cad/entities/EntityListAccess.h"
#include "hostapp/session/DocumentManager.h"
#include "toolkit/KQRbList.h"
#include "toolkit/XDataGroup.h"

using cad::ObjectId;
using cad::ObjectPtr;
using cad::OpenMode;
using cad::ResBuf;
using cad::ResBufPtr;
using cad::Status;

namespace {

// [1001 app] followed by the items (taken over).
ResBufPtr groupWith(const std::string& app, ResBuf* items) {
    // The head node holds the application name and the caller's items hang after it, so the
    // returned pointer owns the whole chain.
    ResBuf* head = cad::newRb(cad::dxf::kRegAppName);
    cad::setRbString(head, app);
    head->rbnext = items;
    return ResBufPtr(head);
}

ResBuf* textItem(const std::string& text) {
    ResBuf* item = cad::newRb(cad::dxf::kXdAsciiString);
    cad::setRbString(item, text);
    return item;
}

// Registers the name in the object's drawing, opens the object for write and replaces the group.
Status writeGroup(ObjectId id, const std::string& app, ResBuf* items) {
    // The group is built before the checks so the items are owned, and freed, on every return path
    // including the early ones.
    const ResBufPtr group = groupWith(app, items);
    if (id.isNull())
        return Status::NullObjectId;
    if (const Status status = CXData::RegApp(app, id.database()); status != Status::Ok)
        return status;
    ObjectPtr<cad::DbObject> object(id, OpenMode::ForWrite);
    if (!object)
        return object.openStatus();
    return object->setXData(group.get());
}

bool isTextItem(const ResBuf* rb) {
    // Items read back may carry either the xdata string code or RTSTR; both count as text.
    return rb->restype == cad::dxf::kXdAsciiString || rb->restype == cad::RTSTR;
}

} // namespace

Status CXData::RegApp(const std::string& app, cad::Database* db) {
    if (!db)
        return Status::NoDatabase;
    // Most calls find the name there: the table is only read then, and stays unmodified.
    if (ObjectPtr<cad::SymbolTable> known(db->regAppTableId(), OpenMode::ForRead); known && known->has(app))
        return Status::Ok;
    // The table is reopened for write and checked again before a record is added.
    ObjectPtr<cad::SymbolTable> apps(db->regAppTableId(), OpenMode::ForWrite);
    if (!apps)
        return apps.openStatus();
    if (apps->has(app))
        return Status::Ok;
    auto* record = new cad::RegAppTableRecord;
    Status status = record->setName(app);
    if (status == Status::Ok)
        status = apps->add(record);
    // On failure the record never joined the table and is deleted here; on success the table owns
    // it and it is only closed.
    if (status != Status::Ok) {
        delete record;
        return status;
    }
    record->close();
    return Status::Ok;
}

Status CXData::GetAllAppName(cad::StringArray& names, cad::Database* db) {
    if (!db)
        return Status::NoDatabase;
    ObjectPtr<cad::SymbolTable> apps(db->regAppTableId(), OpenMode::ForRead);
    if (!apps)
        return apps.openStatus();
    Status status = Status::Ok;
    // Records that do not open add no name; names are appended to whatever the array already held.
    for (ObjectId recordId : apps->recordIds()) {
        ObjectPtr<cad::SymbolTableRecord> record(recordId, OpenMode::ForRead);
        status = record.openStatus();
        if (record)
            names.push_back(record->getName());
    }
    return status;
}

int CXData::GetXDataAppName(ObjectId id, cad::StringArray& names) {
    // The entity list is read with the wildcard application list, so every group's name node is in
    // it; no xdata start marker means RTERROR with names untouched.
    KQRbList list(cad::entityListOf(id, {"*"}));
    if (!list.GetNode(cad::dxf::kXdataStart))
        return cad::RTERROR;
    names.clear();
    std::string name;
    // n counts occurrences from 1, so each pass fetches the next name node until the lookup fails.
    for (int n = 1; list.GetNodeValue(cad::dxf::kRegAppName, name, n) == cad::RTNORM; ++n)
        names.push_back(name);
    return cad::RTNORM;
}

Status CXData::SetXData(ObjectId id, const std::string& app, const std::string& text) {
    return writeGroup(id, app, textItem(text));
}

Status CXData::SetXData(ObjectId id, const std::string& app, const char* text) {
    return SetXData(id, app, std::string(text ? text : ""));
}

Status CXData::SetXData(ObjectId id, const std::string& app, const cad::StringArray& texts) {
    ResBuf* items = nullptr;
    // Walking from the back and pushing onto the front keeps the order: {"a","b"} gives a then b.
    // An empty array leaves the name alone.
    for (auto it = texts.rbegin(); it != texts.rend(); ++it) {
        ResBuf* item = textItem(*it);
        item->rbnext = items;
        items = item;
    }
    return writeGroup(id, app, items);
}

Status CXData::SetXData(ObjectId id, const std::string& app, double value) {
    ResBuf* item = cad::newRb(cad::dxf::kXdReal);
    item->resval.rreal = value;
    return writeGroup(id, app, item);
}

Status CXData::SetXData(ObjectId id, const std::string& app, bool flag) {
    // The flag is stored as the text "1" or "0", so it reads back through the string getters.
    return SetXData(id, app, std::string(flag ? "1" : "0"));
}

void CXData::SetXData(cad::ObjectIdArray ids, const std::string& app, const std::string& text) {
    for (ObjectId id : ids)
        SetXData(id, app, text);
}

void CXData::SetXData(cad::ObjectIdArray ids, const std::string& app, double value) {
    for (ObjectId id : ids)
        SetXData(id, app, value);
}

// A side database made working has no document to lock; the write then goes ahead without one.
int CXData::AddXData(ObjectId id, const std::string& app, const ResBuf* chain) {
    if (app.empty())
        return cad::RTNONE;
    cad::DocumentManager& documents = cad::DocumentManager::instance();
    cad::Database* working = documents.workingDatabase();
    if (!working)
        return cad::RTERROR;
    cad::Document* document = documents.documentOf(working);
    // A document that exists must lock for write first; a failed lock returns before anything
    // changes.
    if (document && document->lock(cad::DocLockMode::Write) != Status::Ok)
        return cad::RTERROR;
    RegApp(app, id.database());
    int result = cad::RTERROR;
    if (ResBuf* list = cad::entityListOf(id)) {
        ResBufPtr owned(list);
        // The xdata start marker, then a copy of the caller's chain headed by the name, are
        // appended after the last node of the entity list; the caller's chain stays theirs.
        ResBuf* marker = cad::lastRb(list)->rbnext = cad::newRb(cad::dxf::kXdataStart);
        marker->rbnext = groupWith(app, cad::copyRbChain(chain)).release();
        result = cad::modifyFromEntityList(list) == Status::Ok ? cad::RTNORM : cad::RTERROR;
    }
    // The lock is released on both the success and failure paths, after the list has been freed.
    if (document)
        document->unlock();
    return result;
}

int CXData::DelXData(ObjectId id, const std::string& app) {
    ObjectPtr<cad::DbObject> object(id, OpenMode::ForWrite);
    // The group handed over holds the application name and no items.
    return object && object->setXData(groupWith(app, nullptr).get()) == Status::Ok ? 1 : 0;
}

int CXData::DelAllXData(ObjectId id) {
    cad::StringArray apps;
    // The names come from the database's application table, not from the object; the first refusal
    // returns 0 and groups already removed stay removed.
    if (GetAllAppName(apps, id.database()) != Status::Ok)
        return 0;
    for (const std::string& app : apps)
        if (DelXData(id, app) == 0)
            return 0;
    return 1;
}

// The names are registered in the target's drawing, where the write needs them (the working
// drawing in every copy the modules make).
Status CXData::CopyXData(ObjectId source, ObjectId target) {
    ObjectPtr<cad::DbObject> from(source, OpenMode::ForRead);
    if (!from)
        return from.openStatus();
    ObjectPtr<cad::DbObject> to(target, OpenMode::ForWrite);
    if (!to)
        return to.openStatus();
    cad::StringArray apps;
    // Applications that fail to register or have no group are skipped; result keeps the first
    // status other than Ok that setXData returns, else Ok.
    GetAllAppName(apps, source.database());
    Status result = Status::Ok;
    for (const std::string& app : apps) {
        if (RegApp(app, target.database()) != Status::Ok)
            continue;
        const ResBufPtr group = trelmo::xdata::groupOf(*from, app);
        if (!group)
            continue;
        const Status status = to->setXData(group.get());
        if (result == Status::Ok)
            result = status;
    }
    return result;
}

std::string CXData::GetXData(ObjectId id, const std::string& app) {
    ObjectPtr<cad::DbObject> object(id, OpenMode::ForRead);
    // An object that does not open and a group without a text item both give an empty string.
    return object ? trelmo::xdata::firstText(*object, app).value_or("") : std::string();
}

int CXData::GetXData(ObjectId id, const std::string& app, cad::StringArray& texts) {
    texts.clear();
    ObjectPtr<cad::DbObject> object(id, OpenMode::ForRead);
    const ResBufPtr group = object ? trelmo::xdata::groupOf(*object, app) : nullptr;
    if (!group)
        return 0;
    for (const ResBuf* item = group->rbnext; item; item = item->rbnext)
        if (isTextItem(item))
            texts.emplace_back(item->resval.rstring ? item->resval.rstring : "");
    // Non-text items are skipped; 0 also when the group has no text item, with texts left empty.
    return texts.empty() ? 0 : 1;
}

int CXData::GetXData(double& value, ObjectId id, const std::string& app) {
    ObjectPtr<cad::DbObject> object(id, OpenMode::ForRead);
    const ResBufPtr group = object ? trelmo::xdata::groupOf(*object, app) : nullptr;
    const ResBuf* item = group ? group->rbnext : nullptr;
    // Only the first item after the name is looked at, and it must be a real.
    if (!item || item->restype != cad::dxf::kXdReal)
        return 0;
    value = item->resval.rreal;
    return 1;
}

// The caller opened the entity and closes it: this form never closes it.
std::string CXData::GetXData(const cad::Entity* entity, const std::string& app) {
    return entity ? trelmo::xdata::firstText(*entity, app).value_or("") : std::string();
}

int CXData::IsXData(ObjectId id, const std::string& app) {
    ObjectPtr<cad::DbObject> object(id, OpenMode::ForRead);
    return object && trelmo::xdata::firstText(*object, app) ? 1 : 0;
}

ResBuf* CXData::GetXDataRb(ObjectId id, const std::string& app) {
    if (app.empty() || id.isNull())
        return nullptr;
    KQRbList list(cad::entityListOf(id, {app}));
    // For the first name node equal to app, the nodes from after it through the last node are
    // detached so they are not freed with the list; an empty app or null id gives null.
    for (ResBuf* node = list.GetNode(cad::dxf::kRegAppName); node;
         node = list.GetNextNode(cad::dxf::kRegAppName))
        if (node->resval.rstring && app == node->resval.rstring)
            return node->rbnext ? list.DetachList(node->rbnext, list.GetLastNode()) : nullptr;
    return nullptr;
}

int CXData::GetAllXData(ObjectId id, cad::StringArray& names, cad::StringArray& values) {
    cad::StringArray apps;
    GetAllAppName(apps, id.database());
    for (const std::string& app : apps) {
        const std::string value = GetXData(id, app);
        // Applications whose first text is empty or missing are skipped; the arrays are appended
        // to, and 1 comes back whatever was found.
        if (value.empty())
            continue;
        names.push_back(app);
        values.push_back(value);
    }
    return 1;
}

int CXData::GetXData(ObjectId id, std::map<std::string, std::string>& values) {
    cad::StringArray apps;
    // Existing keys are overwritten and other entries kept; 1 comes back always.
    GetAllAppName(apps, id.database());
    for (const std::string& app : apps)
        if (std::string value = GetXData(id, app); !value.empty())
            values[app] = value;
    return 1;
}
