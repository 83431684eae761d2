#include "toolkit/DrawingStrings.h"

#include "cad/Dictionary.h"
#include "cad/ObjectPtr.h"
#include "cad/Xrecord.h"
#include "hostapp/session/DocumentManager.h"
#include "os/Files.h"
#include "toolkit/CCrypt.h"

#include <algorithm>

using cad::ObjectId;
using cad::ObjectPtr;
using cad::OpenMode;
using cad::ResBuf;
using cad::ResBufPtr;
using cad::Status;

namespace {

// The dictionary of the named-object dictionary that holds the records.
const std::string kStringsDictionary = "JTLRYZWJVWSK";
// The scrambler's key for drawing strings: drawings written with another key could not be read.
constexpr unsigned short kDrawingStringKey = 0x4B51;
constexpr std::size_t kLettersPerGroup = 1024;
constexpr std::size_t kBytesPerGroup = 100;

cad::Database* workingDrawing() {
    return cad::DocumentManager::instance().workingDatabase();
}

// The strings dictionary of the working drawing; null when there is none.
ObjectId stringsDictionary() {
    cad::Database* db = workingDrawing();
    if (!db)
        return {};
    ObjectPtr<cad::Dictionary> named(db->namedObjectsDictionaryId(), OpenMode::ForRead);
    ObjectId id;
    return named && named->getAt(kStringsDictionary, id) == Status::Ok ? id : ObjectId();
}

// The record under the key; null when the dictionary or the key is missing.
ObjectId recordOf(const std::string& key) {
    ObjectPtr<cad::Dictionary> dictionary(stringsDictionary(), OpenMode::ForRead);
    ObjectId id;
    return dictionary && dictionary->getAt(key, id) == Status::Ok ? id : ObjectId();
}

// Puts a new object under the name in an open dictionary; an object the dictionary refuses is
// deleted. The object is closed again.
bool enter(cad::Dictionary& dictionary, const std::string& name, cad::DbObject* object, ObjectId& id) {
    if (dictionary.setAt(name, object, id) != Status::Ok) {
        if (!object->isDatabaseResident())
            delete object;
        return false;
    }
    object->close();
    return true;
}

// Makes sure the strings dictionary exists and holds a record under the key, creating an empty one
// when it is missing. True when the record is there; an empty key never gets one (the dictionary
// may have been made all the same).
bool modemakerec(const std::string& key) {
    cad::Database* db = workingDrawing();
    if (!db)
        return false;
    ObjectId dictionaryId = stringsDictionary();
    if (dictionaryId.isNull()) {
        ObjectPtr<cad::Dictionary> named(db->namedObjectsDictionaryId(), OpenMode::ForWrite);
        if (!named || !enter(*named, kStringsDictionary, new cad::Dictionary, dictionaryId))
            return false;
    }
    ObjectPtr<cad::Dictionary> dictionary(dictionaryId, OpenMode::ForWrite);
    if (!dictionary)
        return false;
    ObjectId recordId;
    return dictionary->has(key) || enter(*dictionary, key, new cad::Xrecord, recordId);
}

// Appends a node after `tail`, which moves on to it; the first node becomes the head.
void append(ResBuf*& head, ResBuf*& tail, ResBuf* node) {
    (tail ? tail->rbnext : head) = node;
    tail = node;
}

// Replaces the record's groups under the key by the scrambled letters in text groups of 1024
// letters. No letters give one empty group when `emptyGroup` is set, else keep the record's groups.
bool writeLetters(const std::string& key, const std::string& letters, bool emptyGroup) {
    if (!modemakerec(key))
        return false;
    ObjectPtr<cad::Xrecord> record(recordOf(key), OpenMode::ForWrite);
    if (!record)
        return false;
    if (letters.empty() && !emptyGroup)
        return true;
    ResBuf* head = nullptr;
    ResBuf* tail = nullptr;
    std::size_t at = 0;
    do {
        append(head, tail, cad::newRb(cad::dxf::kXdAsciiString));
        cad::setRbString(tail, std::string_view(letters).substr(at, kLettersPerGroup));
        at += kLettersPerGroup;
    } while (at < letters.size());
    const ResBufPtr chain(head);
    return record->setFromRbChain(chain.get()) == Status::Ok;
}

} // namespace

bool modewritestr(const std::string& key, const std::string& text) {
    return writeLetters(key, CCrypt::Encrypt(text, kDrawingStringKey), false);
}

bool modewriteemptystr(const std::string& key) {
    return writeLetters(key, std::string(), true);
}

bool modereadstr(const std::string& key, std::string& text) {
    ObjectPtr<cad::Xrecord> record(recordOf(key), OpenMode::ForRead);
    const ResBufPtr chain(record ? record->rbChain() : nullptr);
    if (!chain)
        return false;
    std::string letters;
    for (const ResBuf* rb = chain.get(); rb; rb = rb->rbnext)
        if (rb->restype == cad::dxf::kXdAsciiString && rb->resval.rstring)
            letters += rb->resval.rstring;
    text = CCrypt::Decrypt(letters, kDrawingStringKey);
    return true;
}

bool modeinfile(const std::string& key, const std::string& filePath) {
    if (!modemakerec(key))
        return false;
    ObjectPtr<cad::Xrecord> record(recordOf(key), OpenMode::ForWrite);
    if (!record)
        return false;
    std::string bytes;
    if (!os::readFile(filePath, bytes))
        return true;
    ResBuf* head = nullptr;
    ResBuf* tail = nullptr;
    for (std::size_t at = 0; at < bytes.size(); at += kBytesPerGroup) {
        const std::size_t length = std::min(kBytesPerGroup, bytes.size() - at);
        append(head, tail, cad::newRb(cad::dxf::kXdBinaryChunk));
        cad::setRbBinary(tail, bytes.data() + at, static_cast<int>(length));
    }
    const ResBufPtr chain(head);
    return record->setFromRbChain(chain.get()) == Status::Ok;
}

bool modeoutfile(const std::string& key, const std::string& filePath) {
    ObjectPtr<cad::Xrecord> record(recordOf(key), OpenMode::ForRead);
    if (!record)
        return false;
    const ResBufPtr chain(record->rbChain());
    if (!chain)
        return true;
    std::string bytes;
    for (const ResBuf* rb = chain.get(); rb; rb = rb->rbnext)
        if (rb->restype == cad::dxf::kXdBinaryChunk && rb->resval.rbinary.clen > 0)
            bytes.append(rb->resval.rbinary.buf, static_cast<std::size_t>(rb->resval.rbinary.clen));
    // The file is written whole or not at all, and a file that could not be written is reported.
    return os::replaceFile(filePath, bytes);
}
