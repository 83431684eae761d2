// KQT's extension-dictionary records: a chain stored on an object under a key, in an xrecord of
// the object's extension dictionary.

#include "toolkit/KQT.h"

#include "cad/Dictionary.h"
#include "cad/ObjectPtr.h"
#include "cad/Xrecord.h"
#include "shared/CommandLine.h"

using cad::ObjectId;
using cad::ObjectPtr;
using cad::OpenMode;
using cad::Status;

namespace {

// Prints the message on the host's command line and gives false, so a failing step reports and
// returns in one statement.
bool fail(const std::string& message) {
    shared::CommandLine::instance().print(message);
    return false;
}

// The record under the key in the open dictionary, created empty when the key is absent.
bool ensureRecord(cad::Dictionary& dictionary, const std::string& key, ObjectId& recordId) {
    // An existing record is reused as it stands; WriteXRecord then replaces its whole content.
    if (dictionary.getAt(key, recordId) == Status::Ok)
        return true;
    auto* record = new cad::Xrecord;
    // The dictionary arrives open for read and is upgraded only when a record has to be added;
    // once setAt succeeds the dictionary owns the record and close only ends this open.
    if (dictionary.upgradeOpen() == Status::Ok && dictionary.setAt(key, record, recordId) == Status::Ok) {
        record->close();
        return true;
    }
    // A record the dictionary refused is still ours.
    if (!record->isDatabaseResident())
        delete record;
    return fail("\n创建新的扩展记录数据失败!");
}

} // namespace

// The object opens first, so an id that does not open gives false silently, while a null key or
// chain is reported.
bool KQT::WriteXRecord(const cad::ResBuf* chain, const ObjectId& id, const char* key) {
    ObjectPtr<cad::DbObject> object(id, OpenMode::ForWrite);
    if (!object)
        return false;
    if (!key || !chain)
        return fail("\n参数为空!");
    // A missing or erased extension dictionary is made anew, and its id is checked again after a
    // successful creation before it is opened.
    if (object->extensionDictionary().isNull() || object->extensionDictionary().isErased()) {
        if (const Status status = object->createExtensionDictionary(); status != Status::Ok)
            return fail("\n创建扩展字典错误:" + int2str(cad::statusNumber(status)) + "!");
        if (object->extensionDictionary().isNull())
            return fail("\n错误: 不能创建扩展字典!");
    }
    ObjectPtr<cad::Dictionary> dictionary(object->extensionDictionary(), OpenMode::ForRead);
    if (!dictionary)
        return fail("\n读方式打开字典失败!");
    ObjectId recordId;
    if (!ensureRecord(*dictionary, key, recordId))
        return false;
    ObjectPtr<cad::Xrecord> record(recordId, OpenMode::ForWrite);
    if (!record)
        return fail("\n写方式打开扩展记录失败");
    // The chain replaces what the record held, so writing under an existing key overwrites rather
    // than appends.
    if (record->setFromRbChain(chain) != Status::Ok)
        return fail("\nsetFromRbChain() 失败!");
    return true;
}

cad::ResBuf* KQT::ReadXRecord(const ObjectId& id, const char* key) {
    ObjectPtr<cad::DbObject> object(id, OpenMode::ForRead);
    // An object without an extension dictionary gives null without a message; a missing entry or
    // record is reported.
    if (!object || object->extensionDictionary().isNull() || object->extensionDictionary().isErased())
        return nullptr;
    ObjectPtr<cad::Dictionary> dictionary(object->extensionDictionary(), OpenMode::ForRead);
    if (!dictionary) {
        fail("\n读方式打开字典失败!");
        return nullptr;
    }
    // A null key is looked up as the empty name.
    const std::string name = key ? key : "";
    ObjectId recordId;
    if (dictionary->getAt(name, recordId) != Status::Ok) {
        fail("\n" + name + ":没有扩展记录!");
        return nullptr;
    }
    ObjectPtr<cad::Xrecord> record(recordId, OpenMode::ForRead);
    if (!record) {
        fail("\n读方式打开扩展记录失败");
        return nullptr;
    }
    return record->rbChain();
}
