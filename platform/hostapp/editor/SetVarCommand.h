#pragma once
// The host's SETVAR command, and a system variable's name typed as a command: the user sets and
// reads the host's variables at the command line. SETVAR asks "Enter variable name: " and then, as
// a variable's name typed alone does at once, "Enter new value for NAME <current>: " (Enter keeps
// the value). A value the variable refuses (out of its range, of another type, refused by the
// drawing) is named and the value asked again; a read-only variable is shown as such.

#include <string>

namespace cad {

inline constexpr const char* kSetVarCommand = "SETVAR";

// While it lives, the next SETVAR takes this variable, typed as a command, and asks only its value.
class VariableTypedAsCommand {
public:
    explicit VariableTypedAsCommand(std::string name);
    ~VariableTypedAsCommand();
    VariableTypedAsCommand(const VariableTypedAsCommand&) = delete;
    VariableTypedAsCommand& operator=(const VariableTypedAsCommand&) = delete;
};

} // namespace cad
