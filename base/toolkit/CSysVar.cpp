/*
 * Wraps the host's system-variable table behind typed reads and writes, each of which builds or
 * reads a result-buffer node and checks the host's RTNORM answer. A CSysVar object saves the
 * current value in m_saved before setting a new one, and m_name is set only when both steps
 * succeed, so an empty name marks an object with nothing to restore. Release and the destructor
 * hand m_saved back, and a successful restore clears m_restore so it happens once.
 */
#include "toolkit/CSysVar.h"

#include "hostapp/editor/SysVarTable.h"
#include "os/CleanupFailure.h"

#include <limits>
#include <optional>

namespace {

using cad::ResBuf;
using cad::ResBufPtr;

int hostGet(const std::string& name, ResBuf* value) {
    return cad::SysVarTable::instance().getVar(name, value);
}

int hostSet(const std::string& name, const ResBuf* value) {
    return cad::SysVarTable::instance().setVar(name, value);
}

// The variable's value, when the host reads it and it has the given type.
ResBufPtr readAs(const std::string& name, std::initializer_list<short> types) {
    // The node starts as RTNONE_TYPE and the host overwrites its type and value; a node of a type
    // outside the list is freed and null comes back, so an RTREAL variable read as int gives 0.
    ResBufPtr value(cad::newRb(cad::RTNONE_TYPE));
    if (hostGet(name, value.get()) != cad::RTNORM)
        return nullptr;
    for (short type : types)
        if (value->restype == type)
            return value;
    return nullptr;
}

ResBufPtr pointNode(short type, double x, double y, double z) {
    ResBufPtr node(cad::newRb(type));
    node->resval.rpoint[0] = x, node->resval.rpoint[1] = y, node->resval.rpoint[2] = z;
    return node;
}

// A 16-bit node of the value; none when the value does not fit, so that it is refused rather than
// cut to a different number.
ResBufPtr shortNode(int value) {
    // For example 40000 is above 32767 and gives null, which accepted turns into 0 without calling
    // the host.
    if (value < std::numeric_limits<short>::min() || value > std::numeric_limits<short>::max())
        return nullptr;
    ResBufPtr node(cad::newRb(cad::RTSHORT));
    node->resval.rint = static_cast<short>(value);
    return node;
}

ResBufPtr realNode(double value) {
    ResBufPtr node(cad::newRb(cad::RTREAL));
    node->resval.rreal = value;
    return node;
}

ResBufPtr textNode(const std::string& value) {
    ResBufPtr node(cad::newRb(cad::RTSTR));
    cad::setRbString(node.get(), value);
    return node;
}

int accepted(const std::string& name, const ResBufPtr& value) {
    // A null node counts as refused, so the host is only called with a node that was actually
    // built.
    return value && hostSet(name, value.get()) == cad::RTNORM ? 1 : 0;
}

} // namespace

CSysVar::CSysVar(const std::string& name, const std::string& value, int restore) : m_restore(restore) {
    Change(name, textNode(value).get());
}

CSysVar::CSysVar(const std::string& name, const ResBuf* value, int restore) : m_restore(restore) {
    Change(name, value);
}

CSysVar::CSysVar(const std::string& name, int value, int restore) : m_restore(restore) {
    Change(name, shortNode(value).get());
}

CSysVar::CSysVar(const std::string& name, double value, int restore) : m_restore(restore) {
    Change(name, realNode(value).get());
}

CSysVar::CSysVar(const std::string& name, double x, double y, double z, int restore) : m_restore(restore) {
    Change(name, pointNode(cad::RTPOINT, x, y, z).get());
}

CSysVar::CSysVar(const std::string& name, const geom::Point3d& value, int restore) : m_restore(restore) {
    Change(name, pointNode(cad::RTPOINT, value.x, value.y, value.z).get());
}

// The saved node is copied deeply, so each copy owns its own and, with the restore flag set, each
// destroyed copy hands the old value back.
CSysVar::CSysVar(const CSysVar& other)
    : m_restore(other.m_restore), m_name(other.m_name), m_saved(cad::copyRbNode(other.m_saved.get())) {}

CSysVar& CSysVar::operator=(const CSysVar& other) {
    if (this != &other) {
        m_restore = other.m_restore;
        m_name = other.m_name;
        m_saved.reset(cad::copyRbNode(other.m_saved.get()));
    }
    return *this;
}

CSysVar::~CSysVar() {
    // The restore runs inside os::cleanUp; the flag is cleared only after the host accepts the old
    // value, so a failed restore leaves it set.
    os::cleanUp([this] {
        if (m_restore && !m_name.empty() && hostSet(m_name, m_saved.get()) == cad::RTNORM)
            m_restore = 0;
    });
}

void CSysVar::Change(const std::string& name, const ResBuf* value) {
    ResBufPtr saved(cad::newRb(cad::RTNONE_TYPE));
    // The old value must be read before the new one is set, since the set would overwrite it; when
    // either call fails m_name and m_saved are left as they were.
    if (hostGet(name, saved.get()) != cad::RTNORM || hostSet(name, value) != cad::RTNORM)
        return;
    m_name = name;
    m_saved = std::move(saved);
}

int CSysVar::Release() {
    if (m_name.empty() || hostSet(m_name, m_saved.get()) != cad::RTNORM)
        return 0;
    // Clearing the flag keeps the destructor from restoring a second time.
    m_restore = 0;
    return 1;
}

int CSysVar::Get(const std::string& name, ResBuf*& value) {
    return GetVar(name, value);
}
int CSysVar::Get(const std::string& name, int& value) {
    return GetVar(name, value);
}
int CSysVar::Get(const std::string& name, double& value) {
    return GetVar(name, value);
}
int CSysVar::Get(const std::string& name, double& x, double& y, double& z) {
    return GetVar(name, x, y, z);
}
int CSysVar::Get(const std::string& name, geom::Point3d& value) {
    return GetVar(name, value);
}
int CSysVar::Get(const std::string& name, std::string& value) {
    return GetVar(name, value);
}

int CSysVar::GetVar(const std::string& name, ResBuf*& value) {
    // The host writes the node only when it reads the variable.
    return value && hostGet(name, value) == cad::RTNORM ? 1 : 0;
}

int CSysVar::GetVar(const std::string& name, int& value) {
    const ResBufPtr read = readAs(name, {cad::RTSHORT});
    if (!read)
        return 0;
    // Only RTSHORT passes readAs, and its value is widened to int.
    value = read->resval.rint;
    return 1;
}

int CSysVar::GetVar(const std::string& name, double& value) {
    const ResBufPtr read = readAs(name, {cad::RTREAL});
    if (!read)
        return 0;
    value = read->resval.rreal;
    return 1;
}

int CSysVar::GetVar(const std::string& name, double& x, double& y, double& z) {
    // Both 2-D and 3-D point types are taken, and all three coordinates are copied either way.
    const ResBufPtr read = readAs(name, {cad::RTPOINT, cad::RT3DPOINT});
    if (!read)
        return 0;
    x = read->resval.rpoint[0], y = read->resval.rpoint[1], z = read->resval.rpoint[2];
    return 1;
}

int CSysVar::GetVar(const std::string& name, geom::Point3d& value) {
    return GetVar(name, value.x, value.y, value.z);
}

int CSysVar::GetVar(const std::string& name, std::string& value) {
    const ResBufPtr read = readAs(name, {cad::RTSTR});
    if (!read)
        return 0;
    // A string node without text gives an empty string and still returns 1.
    value = read->resval.rstring ? read->resval.rstring : "";
    return 1;
}

int CSysVar::SetVar(const std::string& name, ResBuf*& value) {
    // The caller's node goes to the host with no type check and is not freed here.
    return hostSet(name, value) == cad::RTNORM ? 1 : 0;
}

int CSysVar::SetVar(const std::string& name, int value) {
    return accepted(name, shortNode(value));
}

int CSysVar::SetVar(const std::string& name, double value) {
    return accepted(name, realNode(value));
}

int CSysVar::SetVar(const std::string& name, double x, double y, double z) {
    return accepted(name, pointNode(cad::RT3DPOINT, x, y, z));
}

int CSysVar::SetVar(const std::string& name, const geom::Point3d& value) {
    return SetVar(name, value.x, value.y, value.z);
}

int CSysVar::SetVar(const std::string& name, const std::string& value) {
    return accepted(name, textNode(value));
}
