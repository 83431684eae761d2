#pragma once
// Run-time classes: every object of the platform and every custom class of a module carries a class
// object with its name, parent, DXF name and factory. Classes are found by name in one registry per
// process; protocol extensions hang off a class and are looked up through its parents.

#include "cad/Status.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace cad {

class RxClass;

class RxObject {
public:
    virtual ~RxObject() = default;
    static RxClass* desc();
    virtual RxClass* isA() const;
    bool isKindOf(const RxClass* cls) const;
    // The protocol extension of the given protocol class registered on this object's class or the
    // nearest parent that has one; null when none.
    RxObject* queryX(const RxClass* protocol) const;
};

using RxFactory = RxObject* (*)();

// How a class is registered: the values the host records for custom classes.
struct RxClassInfo {
    std::string name;
    std::string dxfName;
    std::string appName;
    int dwgVersion = 0;
    int maintenanceVersion = 0;
    int proxyFlags = 0;
    RxFactory factory = nullptr;
};

class RxClass {
public:
    RxClass(RxClassInfo info, RxClass* parent) : m_info(std::move(info)), m_parent(parent) {}
    const std::string& name() const { return m_info.name; }
    const std::string& dxfName() const { return m_info.dxfName; }
    const std::string& appName() const { return m_info.appName; }
    int dwgVersion() const { return m_info.dwgVersion; }
    int maintenanceVersion() const { return m_info.maintenanceVersion; }
    int proxyFlags() const { return m_info.proxyFlags; }
    RxClass* parent() const { return m_parent; }
    RxFactory factory() const { return m_info.factory; }
    RxObject* create() const { return m_info.factory ? m_info.factory() : nullptr; }
    bool isDerivedFrom(const RxClass* other) const;
    // True for the platform's own classes; false for classes a module registered.
    bool isBuiltIn() const { return m_builtIn; }

    // Protocol extensions: one object per protocol class, owned by the caller.
    void addX(const RxClass* protocol, RxObject* extension);
    RxObject* delX(const RxClass* protocol);
    RxObject* getX(const RxClass* protocol) const; // this class only
    RxObject* queryX(const RxClass* protocol) const; // this class, then its parents

private:
    friend class ClassRegistry;
    RxClassInfo m_info;
    RxClass* m_parent;
    bool m_builtIn = false;
    std::map<const RxClass*, RxObject*> m_extensions;
};

// The process-wide class registry.
class ClassRegistry {
public:
    static ClassRegistry& instance();
    // Registers a class under its name. Registering the same name again with the same factory and
    // parent gives the existing class; with a different class it is refused (null, DuplicateKey).
    RxClass* registerClass(RxClassInfo info, RxClass* parent, Status* status = nullptr);
    // Removes a class registered by a module; objects of it already in drawings stay as they are.
    Status removeClass(const std::string& name);
    RxClass* find(const std::string& name) const;
    RxClass* findByDxfName(const std::string& dxfName) const;
    std::vector<RxClass*> classes() const;
    // Marks every class registered so far as the platform's own: the platform calls it once its
    // classes are registered, before any module loads.
    void markBuiltIn();

private:
    ClassRegistry();
    std::map<std::string, std::unique_ptr<RxClass>> m_classes;
    std::vector<std::unique_ptr<RxClass>> m_retired;
};

template <class T> T* rxCast(RxObject* obj) {
    return obj && obj->isKindOf(T::desc()) ? static_cast<T*>(obj) : nullptr;
}
template <class T> const T* rxCast(const RxObject* obj) {
    return obj && obj->isKindOf(T::desc()) ? static_cast<const T*>(obj) : nullptr;
}

} // namespace cad

// Declares the run-time class members of a class derived from RxObject.
#define CAD_RX_DECLARE(Class)                                                                               \
public:                                                                                                    \
    static cad::RxClass* desc();                                                                            \
    cad::RxClass* isA() const override;                                                                     \
    static cad::RxObject* createObject();                                                                   \
    static cad::Status rxInit();                                                      \
    static void rxUninit();                                                                                 \
                                                                                                           \
private:                                                                                                   \
    static cad::RxClass* s_desc;                                                                            \
                                                                                                           \
public:

// Defines them. `abstract` classes get no factory. rxInit registers the class (its parent must be
// registered first); rxUninit removes it again, as a module does at unload.
#define CAD_RX_DEFINE_FULL(Class, Parent, dxfNameText, appNameText, version, maintVersion, flags, factoryFn) \
    cad::RxClass* Class::s_desc = nullptr;                                                                  \
    cad::RxClass* Class::desc() { return s_desc; }                                                          \
    cad::RxClass* Class::isA() const { return s_desc; }                                                     \
    cad::RxObject* Class::createObject() { return factoryFn; }                                              \
    cad::Status Class::rxInit() {                                                               \
        cad::Status status = cad::Status::Ok;                                                               \
        cad::RxClass* cls = cad::ClassRegistry::instance().registerClass(                                   \
            {#Class, dxfNameText, appNameText, version, maintVersion, flags, &Class::createObject},          \
            Parent::desc(), &status);                                                                       \
        if (cls)                                                                                            \
            s_desc = cls;                                                                                   \
        return status;                                                                                      \
    }                                                                                                       \
    void Class::rxUninit() {                                                                                \
        if (s_desc)                                                                                         \
            cad::ClassRegistry::instance().removeClass(#Class);                                             \
        s_desc = nullptr;                                                                                   \
    }

#define CAD_RX_DEFINE(Class, Parent, dxfNameText)                                                          \
    CAD_RX_DEFINE_FULL(Class, Parent, dxfNameText, "", 0, 0, 0, new Class)
#define CAD_RX_DEFINE_ABSTRACT(Class, Parent, dxfNameText)                                                 \
    CAD_RX_DEFINE_FULL(Class, Parent, dxfNameText, "", 0, 0, 0, nullptr)
