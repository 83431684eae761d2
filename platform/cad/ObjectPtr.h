#pragma once
// Opens an object for the life of a scope and closes it on every way out.

#include "cad/Database.h"

namespace cad {

template <class T> class ObjectPtr {
public:
    ObjectPtr(ObjectId id, OpenMode mode, bool openErased = false)
        : m_status(Database::openObject(m_object, id, mode, openErased)) {}
    ~ObjectPtr() { close(); }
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
