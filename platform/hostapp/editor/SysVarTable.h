#pragma once
// The host's system variables: named, typed values that commands and modules read and set. Names
// are matched without regard to case. Most variables are kept here, process-wide, starting at the
// host's defaults; those that belong to a drawing (its current layer, its view) are read from and
// written to where the drawing keeps them. The host's variables are defined on first use.

#include "cad/ResBuf.h"
#include "hostapp/editor/SysVarValue.h"

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace cad {

// The smallest and largest value a numeric variable takes, both included.
struct SysVarRange {
    double min;
    double max;
};

// Whether a number lies in the range (both ends included); values of other types and variables
// without a range always do.
bool isInRange(const SysVarValue& value, const std::optional<SysVarRange>& range);

struct SysVarDefinition {
    std::string name;
    // Fixes the variable's type; for a variable the table keeps, also its default.
    SysVarValue initial;
    std::optional<SysVarRange> range;
    bool readOnly = false;
    // For a variable kept elsewhere: its current value, or nothing when it cannot be read now (no
    // drawing); and the writer, false when the value is refused. A kept-elsewhere variable that is
    // not read-only needs both.
    std::function<std::optional<SysVarValue>()> read;
    std::function<bool(const SysVarValue&)> write;
};

class SysVarTable {
public:
    static SysVarTable& instance();

    // The variable's value into the caller's node (see storeSysVarValue). RTNORM; RTERROR for an
    // unknown name, a variable that cannot be read now, or no node.
    int getVar(std::string_view name, ResBuf* result) const;
    // The variable's value now; nothing for an unknown name or a variable that cannot be read now.
    std::optional<SysVarValue> value(std::string_view name) const;
    // The value of a variable of whole numbers (short or integer); `fallback` when it cannot be read.
    int wholeValue(std::string_view name, int fallback) const;
    // Sets the variable from the node (its type converted as sysVarValueFromRb allows). RTNORM;
    // RTERROR, with the variable unchanged, for an unknown name, a read-only variable, a value of
    // the wrong type or outside the range, a value the drawing refuses, or no node.
    int setVar(std::string_view name, const ResBuf* value);

    // Adds a variable; false when the name is empty or taken (the first definition stays), or when a
    // variable kept elsewhere that is not read-only has no writer.
    bool define(SysVarDefinition definition);
    bool isDefined(std::string_view name) const;
    // The variable's definition (its name as defined, type, range, whether it is read-only); null
    // for an unknown name.
    const SysVarDefinition* definition(std::string_view name) const;
    // Gives every variable the table keeps its default again.
    void resetToDefaults();

private:
    struct Variable {
        SysVarDefinition definition;
        SysVarValue value;
    };

    SysVarTable();
    const Variable* find(std::string_view name) const;
    Variable* find(std::string_view name);

    std::map<std::string, Variable> m_variables; // by upper-case name
};

} // namespace cad
