#include "cad/RxClass.h"

namespace cad {

namespace {
RxClass* rootClass() {
    static RxClass* root = ClassRegistry::instance().find("RxObject");
    return root;
}
} // namespace

RxClass* RxObject::desc() { return rootClass(); }
RxClass* RxObject::isA() const { return rootClass(); }

bool RxObject::isKindOf(const RxClass* cls) const {
    const RxClass* mine = isA();
    return mine && cls && mine->isDerivedFrom(cls);
}

RxObject* RxObject::queryX(const RxClass* protocol) const {
    const RxClass* mine = isA();
    return mine ? mine->queryX(protocol) : nullptr;
}

bool RxClass::isDerivedFrom(const RxClass* other) const {
    for (const RxClass* cls = this; cls; cls = cls->m_parent)
        if (cls == other)
            return true;
    return false;
}

void RxClass::addX(const RxClass* protocol, RxObject* extension) { m_extensions[protocol] = extension; }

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
    if (info.name.empty() || !parent) {
        setStatus(Status::InvalidInput);
        return nullptr;
    }
    auto it = m_classes.find(info.name);
    if (it != m_classes.end()) {
        RxClass* existing = it->second.get();
        bool same = existing->factory() == info.factory && existing->parent() == parent;
        setStatus(same ? Status::Ok : Status::DuplicateKey);
        return same ? existing : nullptr;
    }
    std::string name = info.name;
    RxClass* cls = m_classes.emplace(name, std::make_unique<RxClass>(std::move(info), parent)).first->second.get();
    setStatus(Status::Ok);
    return cls;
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

RxClass* ClassRegistry::find(const std::string& name) const {
    auto it = m_classes.find(name);
    return it == m_classes.end() ? nullptr : it->second.get();
}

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

void ClassRegistry::markBuiltIn() {
    for (const auto& [name, cls] : m_classes)
        cls->m_builtIn = true;
}

} // namespace cad
