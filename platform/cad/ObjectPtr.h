#pragma once
// Opens an object for the life of a scope and closes it on every way out. Closing an object open
// for write tells the database's reactors, which may run out of memory: on the way out that failure
// is kept for the command the scope belongs to (os/CleanupFailure.h), since a destructor must not
// throw.

#include "cad/Database.h"
#include "os/CleanupFailure.h"

namespace cad {

template <class T> class ObjectPtr {
public:
    ObjectPtr(ObjectId id, OpenMode mode, bool openErased = false)
        : m_status(Database::openObject(m_object, id, mode, openErased)) {}
    ~ObjectPtr() {
        os::cleanUp([this] { close(); });
    }
    ObjectPtr(const ObjectPtr&) = delete;
    ObjectPtr& operator=(const ObjectPtr&) = delete;

    Status openStatus() const { return m_status; }
    explicit operator bool() const { return m_object != nullptr; }
    T* get() const { return m_object; }
    T* operator->() const { return m_object; }
    T& operator*() const { return *m_object; }
    // Closes early; the pointer is empty afterwards.
    Status close() {
        Status status = Status::Ok;
        if (m_object)
            status = m_object->close();
        m_object = nullptr;
        return status;
    }

private:
    T* m_object = nullptr;
    Status m_status;
};

} // namespace cad
