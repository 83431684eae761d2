// Setting and reading the host's variables from a script, as a designer does at the command line:
// a variable's name typed as a command, or SETVAR and then the name, asks for the new value with the
// current one; a value out of range or of the wrong type is refused and asked again; Enter keeps the
// value; a read-only variable is shown as such.

#include "EditorTestSupport.h"

#include "hostapp/editor/SysVarTable.h"
#include "hostapp/session/HostLoop.h"
#include "shared/CommandLine.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using cad::SysVarTable;
using cad::SysVarValue;
using testsupport::EditorTest;

struct SetVarCase {
    const char* name;
    std::string script;
    // What the script printed, prompts and messages (commands are not echoed here).
    std::string transcript;
    const char* variable;
    SysVarValue value; // the variable's value afterwards
    std::string failure = {};
};

void PrintTo(const SetVarCase& c, std::ostream* out) {
    *out << c.name;
}

const std::string kPickBoxPrompt = "\nEnter new value for PICKBOX <3>: ";
const std::string kMirrtextPrompt = "\nEnter new value for MIRRTEXT <0>: ";

const SetVarCase kCases[] = {
    {"a name typed as a command sets the variable", "MIRRTEXT\n1\n", kMirrtextPrompt, "MIRRTEXT",
     std::int16_t{1}},
    {"the name in any letter case", "pickbox\n12\n", kPickBoxPrompt, "PICKBOX", std::int16_t{12}},
    {"SETVAR asks for the name first", "SETVAR\nPICKBOX\n50\n", "\nEnter variable name: " + kPickBoxPrompt,
     "PICKBOX", std::int16_t{50}},
    {"Enter keeps the value", "PICKBOX\n\n", kPickBoxPrompt, "PICKBOX", std::int16_t{3}},
    {"a value above the range is refused and asked again", "PICKBOX\n51\n0\n",
     kPickBoxPrompt + "\nPICKBOX must be between 0 and 50." + kPickBoxPrompt, "PICKBOX", std::int16_t{0}},
    {"a value below the range is refused until cancelled", "MIRRTEXT\n-1\n*cancel*\n",
     kMirrtextPrompt + "\nMIRRTEXT must be between 0 and 1." + kMirrtextPrompt, "MIRRTEXT", std::int16_t{0}},
    {"a text for a number is refused", "PICKBOX\nwide\n7\n",
     kPickBoxPrompt + "\nRequires an integer value." + kPickBoxPrompt, "PICKBOX", std::int16_t{7}},
    {"a real for a whole number is refused", "CMDECHO\n0.5\n0\n",
     "\nEnter new value for CMDECHO <1>: \nRequires an integer value.\nEnter new value for CMDECHO <1>: ",
     "CMDECHO", std::int16_t{0}},
    {"a read-only variable shows its value", "ACADVER\n", "\nACADVER = \"16.2s\" (read only)", "ACADVER",
     std::string("16.2s")},
    {"a layer the drawing has becomes current", "(new)\nCLAYER\n0\n",
     "\nEnter new value for CLAYER <\"0\">: ", "CLAYER", std::string("0")},
    {"a layer the drawing lacks is refused", "(new)\nCLAYER\nNOSUCHLAYER\n\n",
     "\nEnter new value for CLAYER <\"0\">: \nCLAYER cannot be set to \"NOSUCHLAYER\"."
     "\nEnter new value for CLAYER <\"0\">: ",
     "CLAYER", std::string("0")},
    {"SETVAR refuses an unknown name", "SETVAR\nNOSUCHVARIABLE\nMIRRTEXT\n1\n",
     "\nEnter variable name: \nUnknown variable name \"NOSUCHVARIABLE\".", "MIRRTEXT", std::int16_t{0},
     "1: command \"SETVAR\" failed"},
};

class SetVarCommandTest : public EditorTest, public ::testing::WithParamInterface<SetVarCase> {};

TEST_P(SetVarCommandTest, ScriptSetsAndReadsTheVariable) {
    const SetVarCase& c = GetParam();
    cad::HostLoop loop;
    EXPECT_EQ(testsupport::runScript(loop, c.script), c.failure);
    EXPECT_EQ(shared::CommandLine::instance().transcript(), c.transcript);
    EXPECT_EQ(SysVarTable::instance().value(c.variable), c.value);
}

INSTANTIATE_TEST_SUITE_P(Variables, SetVarCommandTest, ::testing::ValuesIn(kCases));

} // namespace
