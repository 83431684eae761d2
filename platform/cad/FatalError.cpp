#include "cad/FatalError.h"

#include <cstdio>
#include <cstdlib>

namespace cad {

namespace {

void stopProcess(const std::string& message) {
    std::fprintf(stderr, "%s\n", message.c_str());
    std::fflush(stderr);
    std::abort();
}

FatalHook& currentHook() {
    static FatalHook hook = &stopProcess;
    return hook;
}

} // namespace

void fatalError(const std::string& message) {
    currentHook()(message);
}

FatalHook setFatalHook(FatalHook hook) {
    FatalHook previous = currentHook();
    currentHook() = hook ? hook : &stopProcess;
    return previous;
}

} // namespace cad
