#pragma once
// Runs a Python script with Debian's interpreter, where the independent readers the tests check
// written files with are installed (python3-ezdxf, python3-openpyxl).

#include "testing/Judges.h"
#include "testing/TempFolder.h"

#include <cstdlib>
#include <filesystem>
#include <string>

namespace testsupport {

// Debian's interpreter before any other python3 on the path.
inline std::string debianPython() {
    return std::filesystem::exists("/usr/bin/python3") ? "/usr/bin/python3" : "python3";
}

// Whether the interpreter imports the module; the tests that need it skip themselves without it,
// or fail where CI runs them (Judges.h).
inline bool hasPythonModule(const std::string& module) {
    return judgeIsThere(
        std::system((debianPython() + " -c 'import " + module + "' >/dev/null 2>&1").c_str()) == 0,
        "python3 cannot import " + module + ", the independent reader this test checks with");
}

struct ScriptRun {
    int status = -1;
    // What the script printed, errors included.
    std::string output;
};

// Writes the script to the folder and runs it with the argument (a path in the folder).
inline ScriptRun runPython(const TempFolder& folder, const std::string& script, const std::string& argument) {
    const std::string path = folder.write("script.py", script);
    const std::string output = folder / "output.txt";
    ScriptRun run;
    run.status =
        std::system((debianPython() + " '" + path + "' '" + argument + "' > '" + output + "' 2>&1").c_str());
    run.output = folder.read("output.txt");
    return run;
}

} // namespace testsupport
