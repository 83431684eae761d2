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
// Told when a class's application name is asked for a save: it may put another name in place.
using AppNameChangeFn = void (*)(const RxClass* cls, std::string& appName, int saveVersion);

// How a class is registered: the values the host records for custom classes.
struct RxClassInfo {
    std::string name;
    std::string dxfName;
    std::string appName;
    int dwgVersion = 0;
    int maintenanceVersion = 0;
    int proxyFlags = 0;
    RxFactory factory = nullptr;
    AppNameChangeFn appNameCallback = nullptr;

    // Two registrations describe one class when every value is the same.
    bool operator==(const RxClassInfo&) const = default;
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
    AppNameChangeFn appNameCallback() const { return m_info.appNameCallback; }
    // The application name a save of that version records: the registered one, as the class's
    // callback (when it has one) changes it.
    std::string appNameForSave(int saveVersion) const;
    const RxClassInfo& info() const { return m_info; }
    RxObject* create() const { return m_info.factory ? m_info.factory() : nullptr; }
    bool isDerivedFrom(const RxClass* other) const;
    // True for the platform's own classes; false for classes a module registered.
    bool isBuiltIn() const { return m_builtIn; }

    // Protocol extensions: one object per protocol class, owned by the caller.
    void addX(const RxClass* protocol, RxObject* extension);
    RxObject* delX(const RxClass* protocol);
    RxObject* getX(const RxClass* protocol) const;   // this class only
    RxObject* queryX(const RxClass* protocol) const; // this class, then its parents
    // The protocol classes this class has an extension for, with the extensions.
    const std::map<const RxClass*, RxObject*>& extensions() const { return m_extensions; }

private:
    friend class ClassRegistry;
    RxClassInfo m_info;
    RxClass* m_parent;
    // The parent's name, by which rebuilding the hierarchy finds it again.
    std::string m_parentName;
    bool m_builtIn = false;
    std::map<const RxClass*, RxObject*> m_extensions;
};

// The process-wide class registry.
class ClassRegistry {
public:
    static ClassRegistry& instance();
    // Registers a class under its name. Registering an equal class again (the same values and
    // parent) gives the existing one and changes nothing. A different class under a registered name
    // is a fatal error of the host ("Class mismatch"); when the fatal hook returns, it is refused
    // (null, DuplicateKey).
    RxClass* registerClass(RxClassInfo info, RxClass* parent, Status* status = nullptr);
    // Removes a class registered by a module; objects of it already in drawings stay as they are.
    Status removeClass(const std::string& name);
    // Removes that class object only when it is the one registered under its name (KeyNotFound
    // otherwise), so a module never removes another module's class of the same name.
    Status removeClass(const RxClass* cls);
    // Links every class to the class registered now under its parent's name, so classes whose
    // parent was removed and registered again derive from the new one. A class whose parent's name
    // is not registered keeps the parent it has.
    void rebuildHierarchy();
    RxClass* find(const std::string& name) const;
    RxClass* findByDxfName(const std::string& dxfName) const;
    std::vector<RxClass*> classes() const;
    // Marks every class registered so far as the platform's own: the database and the host each call
    // it once their classes are registered, as the platform loads, before any module does.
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
#define CAD_RX_DECLARE(Class)                                                                                \
public:                                                                                                      \
    static cad::RxClass* desc();                                                                             \
    cad::RxClass* isA() const override;                                                                      \
    static cad::RxObject* createObject();                                                                    \
    static cad::Status rxInit();                                                                             \
    static cad::Status rxInit(cad::AppNameChangeFn appNameCallback);                                         \
    static void rxUninit();                                                                                  \
                                                                                                             \
private:                                                                                                     \
    static cad::RxClass* s_desc;                                                                             \
                                                                                                             \
public:

// Defines them. `abstract` classes get no factory. rxInit registers the class (its parent must be
// registered first), the second form with the callback that may change its application name for a
// save; registering it again does nothing. rxUninit removes it again, as a module does at unload;
// objects made from it keep it as their class (the registry keeps removed classes alive), so they
// can still be told apart and turned into placeholders.
#define CAD_RX_DEFINE_FULL(Class, Parent, dxfNameText, appNameText, version, maintVersion, flags, factoryFn) \
    cad::RxClass* Class::s_desc = nullptr;                                                                   \
    cad::RxClass* Class::desc() {                                                                            \
        return s_desc;                                                                                       \
    }                                                                                                        \
    cad::RxClass* Class::isA() const {                                                                       \
        return s_desc;                                                                                       \
    }                                                                                                        \
    cad::RxObject* Class::createObject() {                                                                   \
        return factoryFn;                                                                                    \
    }                                                                                                        \
    cad::Status Class::rxInit() {                                                                            \
        return rxInit(nullptr);                                                                              \
    }                                                                                                        \
    cad::Status Class::rxInit(cad::AppNameChangeFn appNameCallback) {                                        \
        if (s_desc && cad::ClassRegistry::instance().find(#Class) == s_desc)                                 \
            return cad::Status::Ok;                                                                          \
        cad::Status status = cad::Status::Ok;                                                                \
        cad::RxClass* cls = cad::ClassRegistry::instance().registerClass(                                    \
            {#Class, dxfNameText, appNameText, version, maintVersion, flags, &Class::createObject,           \
             appNameCallback},                                                                               \
            Parent::desc(), &status);                                                                        \
        if (cls)                                                                                             \
            s_desc = cls;                                                                                    \
        return status;                                                                                       \
    }                                                                                                        \
    void Class::rxUninit() {                                                                                 \
        if (s_desc)                                                                                          \
            cad::ClassRegistry::instance().removeClass(s_desc);                                              \
    }

#define CAD_RX_DEFINE(Class, Parent, dxfNameText)                                                            \
    CAD_RX_DEFINE_FULL(Class, Parent, dxfNameText, "", 0, 0, 0, new Class)
#define CAD_RX_DEFINE_ABSTRACT(Class, Parent, dxfNameText)                                                   \
    CAD_RX_DEFINE_FULL(Class, Parent, dxfNameText, "", 0, 0, 0, nullptr)
