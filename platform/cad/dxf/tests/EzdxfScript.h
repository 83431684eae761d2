#pragma once
// Runs a Python script with the independent DXF reader and writer (ezdxf) for the DXF tests.

#include "testing/TempFolder.h"

#include <cstdlib>
#include <string>

namespace testsupport {

// Whether ezdxf is installed (python3-ezdxf); the tests that use it skip themselves without it.
inline bool hasEzdxf() {
    return std::system("/usr/bin/python3 -c 'import ezdxf' 2>/dev/null") == 0;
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
        std::system(("/usr/bin/python3 '" + path + "' '" + argument + "' > '" + output + "' 2>&1").c_str());
    run.output = folder.read("output.txt");
    return run;
}

} // namespace testsupport
