/*
 * Implements run-time class identity, protocol-extension lookup and the process-wide class
 * registry. The registry owns every RxClass in a map keyed by name, seeded with the root
 * "RxObject". registerClass links each new class to a parent pointer, and removeClass moves a
 * class to a retired list so its pointer stays valid. rebuildHierarchy relinks classes by the
 * parent names they recorded. Type tests and extension queries walk the m_parent chain upward from
 * a class.
 */
#include "cad/RxClass.h"

#include "cad/FatalError.h"
#include "shared/HostServices.h"

#include <algorithm>
#include <sstream>
#include <string>
#include <vector>

namespace cad {

namespace {
// Looked up once, on the first call; the registry's constructor has already registered "RxObject"
// by then, so the cached pointer is the root class it built.
RxClass* rootClass() {
    static RxClass* root = ClassRegistry::instance().find("RxObject");
    return root;
}
} // namespace

RxClass* RxObject::desc() {
    return rootClass();
}
RxClass* RxObject::isA() const {
    return rootClass();
}

// Both pointers must be non-null, and a class counts as a kind of itself because isDerivedFrom
// starts its walk at this class.
bool RxObject::isKindOf(const RxClass* cls) const {
    const RxClass* mine = isA();
    return mine && cls && mine->isDerivedFrom(cls);
}

RxObject* RxObject::queryX(const RxClass* protocol) const {
    const RxClass* mine = isA();
    return mine ? mine->queryX(protocol) : nullptr;
}

// Walks parents until a null one; for a chain C -> B -> RxObject, C->isDerivedFrom(B) meets B on
// the second step.
bool RxClass::isDerivedFrom(const RxClass* other) const {
    for (const RxClass* cls = this; cls; cls = cls->m_parent)
        if (cls == other)
            return true;
    return false;
}

// Replaces any extension already stored for the protocol without deleting it; only the raw pointer
// is kept.
void RxClass::addX(const RxClass* protocol, RxObject* extension) {
    m_extensions[protocol] = extension;
}

// Hands the removed extension back to its owner; only this class is searched, not its parents.
RxObject* RxClass::delX(const RxClass* protocol) {
    auto it = m_extensions.find(protocol);
    if (it == m_extensions.end())
        return nullptr;
    RxObject* extension = it->second;
    m_extensions.erase(it);
    return extension;
}

RxObject* RxClass::getX(const RxClass* protocol) const {
    auto it = m_extensions.find(protocol);
    return it == m_extensions.end() ? nullptr : it->second;
}

// The callback edits a copy, so the registered application name never changes.
std::string RxClass::appNameForSave(int saveVersion) const {
    std::string name = m_info.appName;
    if (m_info.appNameCallback)
        m_info.appNameCallback(this, name, saveVersion);
    return name;
}

// The first class up the chain with an extension wins, so a subclass's extension hides its
// parent's for the same protocol.
RxObject* RxClass::queryX(const RxClass* protocol) const {
    for (const RxClass* cls = this; cls; cls = cls->m_parent)
        if (RxObject* extension = cls->getX(protocol))
            return extension;
    return nullptr;
}

ClassRegistry::ClassRegistry() {
    RxClassInfo root;
    root.name = "RxObject";
    m_classes.emplace("RxObject", std::make_unique<RxClass>(std::move(root), nullptr));
}

ClassRegistry& ClassRegistry::instance() {
    static ClassRegistry registry;
    return registry;
}

RxClass* ClassRegistry::registerClass(RxClassInfo info, RxClass* parent, Status* status) {
    auto setStatus = [status](Status s) {
        if (status)
            *status = s;
    };
    // Only the constructor ever makes a parentless class, since a null parent is refused here.
    if (info.name.empty() || !parent) {
        setStatus(Status::InvalidInput);
        return nullptr;
    }
    auto it = m_classes.find(info.name);
    if (it != m_classes.end()) {
        RxClass* existing = it->second.get();
        // Equality covers every info field, including the factory and callback pointers.
        if (existing->info() == info && existing->parent() == parent) {
            setStatus(Status::Ok);
            return existing;
        }
        // Another class claims a registered name: objects of the two could not be told apart.
        fatalError("Class mismatch");
        // Reached only when the fatal-error hook returns.
        setStatus(Status::DuplicateKey);
        return nullptr;
    }
    std::string name = info.name;
    auto cls = std::make_unique<RxClass>(std::move(info), parent);
    // Recorded so rebuildHierarchy can relink to whichever class holds that name later.
    cls->m_parentName = parent->name();
    RxClass* registered = cls.get();
    m_classes.emplace(name, std::move(cls));
    setStatus(Status::Ok);
    return registered;
}

Status ClassRegistry::removeClass(const std::string& name) {
    auto it = m_classes.find(name);
    if (it == m_classes.end())
        return Status::KeyNotFound;
    // A class object may still be referred to by objects created from it; keep its memory alive
    // but take it out of the lookup so the name can be registered again.
    m_retired.push_back(std::move(it->second));
    m_classes.erase(it);
    return Status::Ok;
}

Status ClassRegistry::removeClass(const RxClass* cls) {
    // Compared by pointer, so a retired class whose name was registered again by another class is
    // refused.
    if (!cls || find(cls->name()) != cls)
        return Status::KeyNotFound;
    return removeClass(cls->name());
}

void ClassRegistry::rebuildHierarchy() {
    // The root's parent name is empty and never registered, so it is skipped; the self check keeps
    // a class from becoming its own parent.
    for (const auto& [name, cls] : m_classes)
        if (RxClass* parent = find(cls->m_parentName); parent && parent != cls.get())
            cls->m_parent = parent;
}

RxClass* ClassRegistry::find(const std::string& name) const {
    auto it = m_classes.find(name);
    return it == m_classes.end() ? nullptr : it->second.get();
}

// Scans in name order, so when several classes share a DXF name such as "TABLE", the first by name
// wins, e.g. RegAppTable before UcsTable.
RxClass* ClassRegistry::findByDxfName(const std::string& dxfName) const {
    for (const auto& [name, cls] : m_classes)
        if (cls->dxfName() == dxfName)
            return cls.get();
    return nullptr;
}

std::vector<RxClass*> ClassRegistry::classes() const {
    std::vector<RxClass*> all;
    for (const auto& [name, cls] : m_classes)
        all.push_back(cls.get());
    return all;
}

// Only classes in the map now are flagged; later registrations stay not built-in.
void ClassRegistry::markBuiltIn() {
    for (const auto& [name, cls] : m_classes)
        cls->m_builtIn = true;
}

namespace {

std::string nameOf(const RxClass* cls) {
    return cls ? cls->name() : "(none)";
}

// The classes the platform defines stay; those of modules go when the modules unload.
[[maybe_unused]] const bool kRegistered = shared::registerHostService({
    .name = "class registry",
    .order = 90,
    .reset = shared::nothingToReset,
    .snapshot =
        [](shared::ServiceSnapshot& lines) {
            std::vector<std::string>& extensions = lines["protocol extensions"];
            for (const RxClass* cls : ClassRegistry::instance().classes()) {
                std::ostringstream line;
                line << cls->name() << " : " << nameOf(cls->parent()) << ", " << cls->dxfName() << ", "
                     << cls->appName() << ", " << cls->dwgVersion() << "." << cls->maintenanceVersion()
                     << ", " << cls->proxyFlags();
                lines["classes"].push_back(line.str());
                for (const auto& [protocol, extension] : cls->extensions())
                    extensions.push_back(cls->name() + " : " + nameOf(protocol) + " @ " +
                                         shared::snapshotAddress(extension));
            }
            // Each class's extension map is ordered by protocol pointer address, so sorting the
            // joined lines gives an order independent of addresses; the class lines already come
            // in name order.
            std::ranges::sort(extensions);
        },
});

} // namespace

} // namespace cad
