// Writes the platform's built-in line-type file to the path given: the build puts it as "acad.lin"
// into the application folder, the folder that holds the module folder.

#include "cad/LinetypeFile.h"
#include "os/Files.h"

#include <cstdio>

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s FILE\n", argv[0]);
        return 2;
    }
    if (!os::replaceFile(argv[1], cad::builtInLinetypeFile())) {
        std::fprintf(stderr, "cannot write %s\n", argv[1]);
        return 1;
    }
    return 0;
}
