/*
 * Holds the host's system variables in one process-wide map keyed by upper-case name, filled by
 * defineHostSysVars when instance() is first called. Every lookup folds the caller's name the same
 * way. A variable whose definition has a reader is read and written through its definition's
 * functions, and the rest use the copy stored here. Each write is first converted to the type of
 * the definition's initial value and checked against its range, whichever path it then takes.
 */
#include "hostapp/editor/SysVarTable.h"

#include "cad/Vocabulary.h"
#include "hostapp/editor/HostSysVars.h"
#include "shared/HostServices.h"

#include <utility>

namespace cad {

namespace {

// Only ASCII letters fold, whatever the locale: variable names are ASCII.
std::string upperName(std::string_view name) {
    std::string upper(name);
    for (char& c : upper)
        if (c >= 'a' && c <= 'z')
            c = static_cast<char>(c - 'a' + 'A');
    return upper;
}

} // namespace

bool isInRange(const SysVarValue& value, const std::optional<SysVarRange>& range) {
    if (!range)
        return true;
    double number = 0;
    if (const auto* s = std::get_if<std::int16_t>(&value))
        number = *s;
    else if (const auto* l = std::get_if<std::int32_t>(&value))
        number = *l;
    else if (const auto* d = std::get_if<double>(&value))
        number = *d;
    else
        return true;
    // Integers are widened to double before the comparison. With a range of 0 to 10, a short 10
    // passes and a short 12 fails, because both ends are included.
    return number >= range->min && number <= range->max;
}

SysVarTable& SysVarTable::instance() {
    // Never destroyed: readers of drawing variables may run from other singletons' teardown.
    static SysVarTable* table = new SysVarTable;
    return *table;
}

SysVarTable::SysVarTable() {
    // This runs once, inside the first call of instance(), so the host's variables exist before
    // any lookup can return.
    defineHostSysVars(*this);
}

const SysVarTable::Variable* SysVarTable::find(std::string_view name) const {
    const auto it = m_variables.find(upperName(name));
    return it == m_variables.end() ? nullptr : &it->second;
}

SysVarTable::Variable* SysVarTable::find(std::string_view name) {
    const auto it = m_variables.find(upperName(name));
    return it == m_variables.end() ? nullptr : &it->second;
}

std::optional<SysVarValue> SysVarTable::value(std::string_view name) const {
    const Variable* variable = find(name);
    if (!variable)
        return std::nullopt;
    const SysVarDefinition& definition = variable->definition;
    // A variable with a reader ignores its stored copy, which stays at the initial value. The
    // reader itself may still return nothing.
    return definition.read ? definition.read() : variable->value;
}

int SysVarTable::wholeValue(std::string_view name, int fallback) const {
    const std::optional<SysVarValue> current = value(name);
    // Only the two integer types count. A real variable holding 2.0 gives the fallback, just as an
    // unknown name does.
    if (const auto* s = current ? std::get_if<std::int16_t>(&*current) : nullptr)
        return *s;
    if (const auto* l = current ? std::get_if<std::int32_t>(&*current) : nullptr)
        return *l;
    return fallback;
}

int SysVarTable::getVar(std::string_view name, ResBuf* result) const {
    // A null node skips the lookup altogether, so it is reported the same way as an unknown name.
    const std::optional<SysVarValue> current = result ? value(name) : std::nullopt;
    if (!current)
        return RTERROR;
    storeSysVarValue(*result, *current);
    return RTNORM;
}

int SysVarTable::setVar(std::string_view name, const ResBuf* value) {
    Variable* variable = find(name);
    if (!variable || !value || variable->definition.readOnly)
        return RTERROR;
    const SysVarDefinition& definition = variable->definition;
    // The definition's initial value fixes the target type. An RTSHORT 5 sent to an integer
    // variable becomes a 32-bit 5, while an RTLONG sent to a short variable is refused.
    const std::optional<SysVarValue> converted = sysVarValueFromRb(*value, definition.initial);
    if (!converted || !isInRange(*converted, definition.range))
        return RTERROR;
    // The range check above runs before the writer, so a variable kept elsewhere only ever
    // receives values inside its range.
    if (definition.write)
        return definition.write(*converted) ? RTNORM : RTERROR;
    variable->value = *converted;
    return RTNORM;
}

bool SysVarTable::define(SysVarDefinition definition) {
    std::string key = upperName(definition.name);
    const bool unwritable = definition.read && !definition.readOnly && !definition.write;
    if (key.empty() || unwritable || m_variables.contains(key))
        return false;
    // This is copied out first because Variable is built member by member: the definition is moved
    // into its member before the value member would be initialised from it.
    SysVarValue initial = definition.initial;
    m_variables.emplace(std::move(key), Variable{std::move(definition), std::move(initial)});
    return true;
}

bool SysVarTable::isDefined(std::string_view name) const {
    return find(name) != nullptr;
}

const SysVarDefinition* SysVarTable::definition(std::string_view name) const {
    const Variable* variable = find(name);
    return variable ? &variable->definition : nullptr;
}

void SysVarTable::resetToDefaults() {
    for (auto& [name, variable] : m_variables)
        variable.value = variable.definition.initial;
}

namespace {

// The reset hook goes through instance(), so it builds the table if nothing has used it yet.
[[maybe_unused]] const bool kRegistered = shared::registerHostService({
    .name = "system variables",
    .order = 46,
    .reset = [] { SysVarTable::instance().resetToDefaults(); },
    .snapshot = shared::noSnapshot,
});

} // namespace

} // namespace cad
