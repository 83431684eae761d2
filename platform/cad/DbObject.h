#pragma once
// The base of every object a drawing database holds: identity and owner, the open/close protocol,
// erasure, extended data, the extension dictionary and binary filing.

#include "cad/Filer.h"
#include "cad/ObjectId.h"
#include "cad/RareFields.h"
#include "cad/ResBuf.h"
#include "cad/RxClass.h"
#include "cad/Status.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace cad {

class Database;
class DxfFiler;
class FieldVisitor;

enum class OpenMode { ForRead, ForWrite, ForNotify };

// The host's limits on extended data, in bytes of the host's code page (GBK): a text counts one
// byte per ASCII character and two per other character, whatever its UTF-8 length.
inline constexpr int kMaxXDataBytes = 16383;
inline constexpr int kMaxXDataStringBytes = 255;
inline constexpr int kMaxXDataChunkBytes = 127;

class DbObject : public RxObject {
    CAD_RX_DECLARE(DbObject)
public:
    DbObject();
    DbObject(const DbObject&) = delete;
    DbObject& operator=(const DbObject&) = delete;
    ~DbObject() override;

    // Objects made while a drawing is read are made in the drawing's arena (ObjectArena), others on
    // the heap; a deleted object's memory goes back where it came from.
    static void* operator new(std::size_t size);
    static void operator delete(void* memory, std::size_t size);

    // How many objects exist in the process, in databases or not: a test shows that what a failed
    // operation made was deleted.
    static std::size_t liveCount();

    ObjectId objectId() const;
    Handle handle() const;
    // The database the object belongs to; null until it is added to one.
    Database* database() const;
    ObjectId ownerId() const { return m_ownerId; }
    Status setOwnerId(ObjectId owner);

    bool isErased() const { return m_erased; }
    bool isReadEnabled() const { return m_readers > 0 || m_writeOpen; }
    bool isWriteEnabled() const { return m_writeOpen; }
    bool isDatabaseResident() const { return m_slot != nullptr; }
    int readerCount() const { return m_readers; }

    // Open protocol. close() ends one read or the write open; a write close reports the change.
    Status close();
    Status upgradeOpen();
    Status downgradeOpen();
    // Erases (true) or un-erases (false); the object must be open for write.
    Status erase(bool erasing = true);

    // Extended data. xData gives a new chain the caller frees: the group of one application, or
    // every group when the name is empty; null when there is none.
    ResBuf* xData(const std::string& appName = {}) const;
    // Replaces the groups of the applications the chain names; a group holding only its 1001 item
    // removes that application's data. Names must be registered in the database; a write over the
    // host's limits is refused and the old data stays.
    Status setXData(const ResBuf* chain);
    std::vector<std::string> xDataApplications() const;

    // Persistent reactors: objects of the drawing that follow this one (a group follows each of its
    // members), in the order they were added. They are filed with the object, carried by cloning
    // only where the reactor is cloned too, and checked after a drawing file is read. Adding and
    // removing need a write open; adding one already there, or removing one that is not, changes
    // nothing (Ok). A null id is refused (NullObjectId).
    const std::vector<ObjectId>& persistentReactors() const { return m_attachments.get().reactors; }
    Status addPersistentReactor(ObjectId reactor);
    Status removePersistentReactor(ObjectId reactor);

    ObjectId extensionDictionary() const { return m_attachments.get().extensionDictionary; }
    Status createExtensionDictionary();
    // Removes the extension dictionary when it is empty.
    Status releaseExtensionDictionary();
    // Makes a dictionary of the object's database, which a file names as the object's extension
    // dictionary, its extension dictionary, as a file reader does: the dictionary may not have come
    // yet (its id's slot is still empty), so what it is and that it names the object as its owner
    // are checked with the object's other references once the file is read (referencesHold).
    // AlreadyInDb when the object has one, WrongDatabase for an id of another database.
    Status attachExtensionDictionary(ObjectId dictionary);

    // Declares the stored fields the class adds to its base's, once, in the order of its entity list
    // (see FieldVisitor.h); a class that derives from a declaring class declares its base's first.
    // Binary filing, the entity list and the reference checks walk the declaration. Visitors that
    // file out or list only read through the references they are given. DbObject declares none.
    virtual void fields(FieldVisitor& visitor);

    // Binary filing: what DbObject keeps of every object, then the declared fields. A class that
    // files by hand instead calls its parent first.
    virtual Status dwgOutFields(DwgFiler& filer) const;
    virtual Status dwgInFields(DwgFiler& filer);

    // After a drawing file is read: whether each reference the object holds names an object of the
    // kind it expects and each object it owns names it as its owner. The reader refuses a file with
    // an object for which this is false. The declared references are checked here; classes with
    // references of their own outside the declaration extend it.
    virtual bool referencesHold() const;

    // DXF filing of what follows the object's head (0 DXF name, 5 handle, 330 owner, which the DXF
    // writer and reader handle) and comes before its extended data. The default writes or reads the
    // declared fields; a class that files more overrides them and calls its base. A reader that
    // cannot read its object returns MakeMePlaceholder or sets that status on the filer (the
    // object is then kept as a placeholder), or sets an error on the filer.
    virtual Status dxfOutFields(DxfFiler& filer) const;
    virtual Status dxfInFields(DxfFiler& filer);
    // The records that follow the object's own in a DXF file and belong to it, after its extended
    // data (a polyline's vertices, a reference's attributes, each sequence ended by SEQEND). The
    // default has none.
    virtual Status dxfOutFollowing(DxfFiler& filer) const;
    virtual Status dxfInFollowing(DxfFiler& filer);

    // The object's entity list (-1 name, 0 DXF name, 5 handle, 330 owner, then its declared fields),
    // optionally followed by the -3 extended-data section; the caller frees it.
    virtual ResBuf* entityList(bool withXData = false) const;
    // The items the drawing dump shows of the object (cadhost's `(dump)`), appended after `tail`: by
    // default its declared fields as its entity list gives them. A class with items of its own outside
    // its declaration overrides it and calls its base.
    virtual void dumpItems(ResBuf*& tail) const;

    // A new, empty object of this object's kind for a clone to be read into.
    virtual DbObject* newCloneTarget() const;

    // The DXF name the drawing file records for this object (its class's, or a placeholder's own).
    virtual std::string dxfName() const;
    // The class name the drawing file records (its class's, or a placeholder's own).
    virtual std::string className() const;

protected:
    // Called while erase runs, before the flag changes; a non-Ok status stops the erase.
    virtual Status subErase(bool erasing);
    // Called by close() when the object was open for write; the database reports the change.
    virtual void subClose() {}
    // The one check every change of the object's state goes through: NotOpenForWrite for an object
    // of a database that is not open for write (the setter then changes nothing), Ok for an object
    // open for write or not yet in a database. What a write open changed is reported once, when the
    // write open ends (close or downgrade), so setters record nothing themselves.
    Status checkWritable() const;
    // A setter's body: checks the open state, refuses an invalid value (InvalidInput), assigns.
    template <class T> Status assign(T& field, const T& value, bool valid = true) {
        if (const Status status = checkWritable(); status != Status::Ok)
            return status;
        if (!valid)
            return Status::InvalidInput;
        field = value;
        return Status::Ok;
    }
    // The same for a field kept among the object's rarely set fields.
    template <class Fields, class T>
    Status assign(RareFields<Fields>& rare, T Fields::*field, const T& value, bool valid = true) {
        if (const Status status = checkWritable(); status != Status::Ok)
            return status;
        if (!valid)
            return Status::InvalidInput;
        rare.edit().*field = value;
        rare.settle();
        return Status::Ok;
    }
    // Binary filing of what DbObject keeps of every object (owner, extension dictionary, extended
    // data), and of the declared fields: classes that add their own filing between the two (Entity)
    // call them in turn.
    void writeHead(DwgFiler& filer) const;
    void readHead(DwgFiler& filer);
    void writeDeclared(DwgFiler& filer) const;
    void readDeclared(DwgFiler& filer);
    // The -1 node and the common head of the entity list; appends the declared fields.
    ResBuf* listHead() const;
    void listDeclared(ResBuf*& tail) const;
    // Appends the common head of the entity list after its -1 node (0, 330 and 5, with the
    // extension dictionary's items when there is one).
    void appendListHead(ResBuf*& tail) const;
    // Appends the -3 marker and the extended data, when there is any.
    void appendXDataSection(ResBuf*& tail) const;

private:
    friend class Database;
    friend class Dictionary;
    friend class Group;
    friend class DrawingFileReader;
    friend class Cloner;
    ObjectSlot* m_slot = nullptr;
    ObjectId m_ownerId;
    // A group changes its members' reactor lists whatever their open state (a member may be open for
    // read by the caller, or on a locked layer), as the host's notify open does; the undo log
    // records the member first, so undoing the group's change undoes the member's too.
    void changeReactorInPlace(ObjectId reactor, bool adding);
    // Keeps only the reactors that are among the given objects, sorted (the clones of one cloning).
    void keepReactorsAmong(const std::vector<ObjectId>& sortedObjects);

    // What few objects have, kept out of the object until it has one of them.
    struct Attachments {
        ObjectId extensionDictionary;
        std::vector<ObjectId> reactors;
        ResBufPtr xdata;
        bool operator==(const Attachments&) const = default;
    };
    RareFields<Attachments> m_attachments;
    // At most kMaxReaders.
    std::uint16_t m_readers = 0;
    bool m_writeOpen = false;
    bool m_erased = false;
};

// The object in an id's slot whatever its open state; null for a null id or an empty slot.
const DbObject* objectIn(ObjectId id);
// A null id, or one naming an object of that class.
bool isNullOrKind(ObjectId id, const RxClass* kind);

} // namespace cad
