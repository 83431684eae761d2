#include "hostapp/editor/SetVarCommand.h"

#include "cad/Vocabulary.h"
#include "hostapp/editor/Editor.h"
#include "hostapp/editor/SysVarTable.h"
#include "hostapp/session/CommandStack.h"
#include "os/NumberText.h"
#include "shared/CommandLine.h"

#include <cmath>
#include <limits>
#include <optional>
#include <utility>

namespace cad {

namespace {

// The variable whose name was typed as a command; empty when SETVAR is to ask for one.
std::string g_typedVariable;

void print(const std::string& text) {
    shared::CommandLine::instance().print(text);
}

std::string realText(double value) {
    return os::formatFixed(value, 4);
}

// A value as the host shows it between angle brackets: texts quoted, reals with four decimals.
std::string valueText(const SysVarValue& value) {
    return std::visit(
        SysVarVisitor{
            [](std::int16_t v) { return std::to_string(v); },
            [](std::int32_t v) { return std::to_string(v); },
            [](double v) { return realText(v); },
            [](const std::string& v) { return "\"" + v + "\""; },
            [](const geom::Point2d& v) { return realText(v.x) + "," + realText(v.y); },
            [](const geom::Point3d& v) { return realText(v.x) + "," + realText(v.y) + "," + realText(v.z); },
        },
        value);
}

// A whole number for an integer variable, asked as a real (the integer prompt stops at 16 bits).
int askLong(const std::string& prompt, std::int32_t& value) {
    double typed = 0;
    for (int attempt = 0; attempt < Editor::kMaxInvalidAnswers; ++attempt) {
        const int status = Editor::instance().getReal(prompt, typed);
        if (status != RTNORM)
            return status;
        if (typed == std::trunc(typed) && std::abs(typed) <= std::numeric_limits<std::int32_t>::max()) {
            value = static_cast<std::int32_t>(typed);
            return RTNORM;
        }
        print("\nRequires an integer value.");
    }
    return RTERROR;
}

// Asks for a value of the type of `like` with the editor's prompt for that type: RTNORM with the
// value, RTNONE for Enter (an empty text too), else the prompt's result.
int askValueLike(const SysVarValue& like, const std::string& prompt, SysVarValue& value) {
    Editor& editor = Editor::instance();
    return std::visit(SysVarVisitor{
                          [&](std::int16_t) {
                              int typed = 0;
                              const int status = editor.getInteger(prompt, typed);
                              value = static_cast<std::int16_t>(typed);
                              return status;
                          },
                          [&](std::int32_t) {
                              std::int32_t typed = 0;
                              const int status = askLong(prompt, typed);
                              value = typed;
                              return status;
                          },
                          [&](double) {
                              double typed = 0;
                              const int status = editor.getReal(prompt, typed);
                              value = typed;
                              return status;
                          },
                          [&](const std::string&) {
                              std::string typed;
                              const int status = editor.getString(true, prompt, typed);
                              value = typed;
                              return status == RTNORM && typed.empty() ? RTNONE : status;
                          },
                          [&](const geom::Point2d&) {
                              geom::Point3d typed;
                              const int status = editor.getPoint(prompt, typed);
                              value = typed.convert2d();
                              return status;
                          },
                          [&](const geom::Point3d&) {
                              geom::Point3d typed;
                              const int status = editor.getPoint(prompt, typed);
                              value = typed;
                              return status;
                          },
                      },
                      like);
}

// Names the variable and its range, for a value outside it.
std::string rangeRefusal(const SysVarDefinition& definition) {
    return "\n" + definition.name + " must be between " + os::formatShortest(definition.range->min) +
           " and " + os::formatShortest(definition.range->max) + ".";
}

// "Enter new value for NAME <current>: " until a value is taken, Enter keeps the current one, or
// the prompt is cancelled.
void askNewValue(const SysVarDefinition& definition) {
    SysVarTable& table = SysVarTable::instance();
    for (int attempt = 0; attempt < Editor::kMaxInvalidAnswers; ++attempt) {
        const std::optional<SysVarValue> current = table.value(definition.name);
        if (!current) {
            print("\n" + definition.name + " cannot be read now.");
            return;
        }
        SysVarValue typed;
        const int status = askValueLike(
            definition.initial,
            "\nEnter new value for " + definition.name + " <" + valueText(*current) + ">: ", typed);
        if (status != RTNORM)
            return;
        if (!isInRange(typed, definition.range)) {
            print(rangeRefusal(definition));
            continue;
        }
        const ResBufPtr node(newRb(RTNONE_TYPE));
        storeSysVarValue(*node, typed);
        if (table.setVar(definition.name, node.get()) == RTNORM)
            return;
        print("\n" + definition.name + " cannot be set to " + valueText(typed) + ".");
    }
}

void setVarCommand() {
    std::string name = std::exchange(g_typedVariable, {});
    if (name.empty() &&
        (Editor::instance().getString(false, "\nEnter variable name: ", name) != RTNORM || name.empty()))
        return;
    const SysVarDefinition* definition = SysVarTable::instance().definition(name);
    if (!definition) {
        print("\nUnknown variable name \"" + name + "\".");
        CommandStack::instance().failCommand();
        return;
    }
    if (definition->readOnly) {
        const std::optional<SysVarValue> current = SysVarTable::instance().value(name);
        print("\n" + definition->name + " = " + (current ? valueText(*current) : "(none)") + " (read only)");
        return;
    }
    askNewValue(*definition);
}

// The platform's own commands exist as soon as the platform is loaded, as a host's do.
const bool kRegistered =
    CommandStack::instance().addCommand("CADHOST", kSetVarCommand, kSetVarCommand, CommandFlag::Transparent,
                                        &setVarCommand) == Status::Ok;

} // namespace

VariableTypedAsCommand::VariableTypedAsCommand(std::string name) {
    g_typedVariable = std::move(name);
}

VariableTypedAsCommand::~VariableTypedAsCommand() {
    g_typedVariable.clear();
}

} // namespace cad
