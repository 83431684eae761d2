// cadhost: the host program. It loads modules from its module folder, starts with one new drawing
// and runs a script (or the same grammar typed at the terminal) through the host's command loop,
// echoing the command line to standard output. See README.md.

#include "hostapp/session/CommandStack.h"
#include "hostapp/session/DocumentManager.h"
#include "hostapp/session/HostLoop.h"
#include "os/Files.h"
#include "shared/CommandLine.h"
#include "shared/HostSettings.h"
#include "shared/InputQueue.h"
#include "shared/ScriptParser.h"

#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <new>
#include <optional>
#include <string>

namespace {

constexpr int kScriptFailed = 1;
constexpr int kUsageError = 2;

struct Options {
    std::string moduleFolder;
    std::string projectFolder;
    std::optional<std::string> script;
};

const char* const kUsage = "usage: cadhost [--modules DIR] [--project DIR] [--script FILE]\n";

// Fills the options; false (with a message printed) when the command line is wrong.
bool parseOptions(int argc, char** argv, Options& options) {
    for (int i = 1; i < argc; ++i) {
        const std::string option = argv[i];
        if (option == "--help" || option == "-h") {
            std::cout << kUsage;
            std::exit(0);
        }
        if (option != "--modules" && option != "--project" && option != "--script") {
            std::cerr << "cadhost: unknown option " << option << "\n" << kUsage;
            return false;
        }
        if (i + 1 == argc) {
            std::cerr << "cadhost: " << option << " needs a value\n" << kUsage;
            return false;
        }
        const std::string value = argv[++i];
        if (option == "--modules")
            options.moduleFolder = value;
        else if (option == "--project")
            options.projectFolder = value;
        else
            options.script = value;
    }
    return true;
}

bool isFolder(const std::string& path) {
    std::error_code error;
    return std::filesystem::is_directory(path, error);
}

// The folder of this executable: modules sit beside the host unless told otherwise.
std::string executableFolder() {
    std::error_code error;
    const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", error);
    return error ? std::string(".") : self.parent_path().string();
}

void reportFailure(const std::string& source, const cad::HostFailure& failure) {
    std::cerr << "cadhost: " << source;
    if (failure.line > 0)
        std::cerr << ":" << failure.line;
    std::cerr << ": " << failure.message << std::endl;
}

int runScript(const std::string& path, cad::HostLoop& loop) {
    std::string text;
    if (!os::readFile(path, text)) {
        std::cerr << "cadhost: cannot read script " << path << std::endl;
        return kUsageError;
    }
    const shared::ParsedScript parsed = shared::parseScript(text);
    if (parsed.error) {
        reportFailure(path, {parsed.error->line, parsed.error->message});
        return kScriptFailed;
    }
    shared::InputQueue::instance().push(parsed.items);
    loop.setEcho(true);
    if (const std::optional<cad::HostFailure> failure = loop.run()) {
        std::cout << std::endl; // ends the transcript's last line before the message
        reportFailure(path, *failure);
        return kScriptFailed;
    }
    std::cout << std::endl;
    return 0;
}

// Reads the script grammar from the terminal, one line whenever the input runs dry; a failing line
// is reported and the session goes on.
int runTerminal(cad::HostLoop& loop) {
    int lineNumber = 0;
    shared::InputQueue::instance().setSource([&lineNumber](shared::InputQueue& queue) {
        if (!cad::CommandStack::instance().isCommandActive())
            std::cout << "\nCommand: " << std::flush;
        std::string line;
        if (!std::getline(std::cin, line))
            return false;
        std::optional<shared::ScriptError> error;
        if (std::optional<shared::InputItem> item = shared::parseScriptLine(line, ++lineNumber, error))
            queue.push(std::move(*item));
        else if (error)
            reportFailure("input", {error->line, error->message});
        return true;
    });
    while (const std::optional<cad::HostFailure> failure = loop.run())
        reportFailure("input", *failure);
    std::cout << std::endl;
    return 0;
}

int runHost(int argc, char** argv) {
    Options options;
    if (!parseOptions(argc, argv, options))
        return kUsageError;
    if (options.moduleFolder.empty())
        options.moduleFolder = executableFolder();
    if (options.projectFolder.empty())
        options.projectFolder = std::filesystem::current_path().string();
    for (const std::string& folder : {options.moduleFolder, options.projectFolder}) {
        if (!isFolder(folder)) {
            std::cerr << "cadhost: no such folder " << folder << std::endl;
            return kUsageError;
        }
    }

    shared::HostSettings& settings = shared::HostSettings::instance();
    settings.setModuleFolder(std::filesystem::absolute(options.moduleFolder).string());
    settings.setOutputFolder(std::filesystem::absolute(options.projectFolder).string());
    shared::CommandLine::instance().setListener(
        [](std::string_view text) { std::cout << text << std::flush; });

    // The host starts with one new drawing, so modules always find a working database.
    cad::DocumentManager::instance().newDocument();
    cad::HostLoop loop;
    return options.script ? runScript(*options.script, loop) : runTerminal(loop);
}

} // namespace

// The loop fails a line that runs out of memory and goes on; only starting the host (before any
// drawing is open) can still run short outside it.
int main(int argc, char** argv) {
    try {
        return runHost(argc, argv);
    } catch (const std::bad_alloc&) {
        std::cerr << "cadhost: there is not enough memory to start" << std::endl;
        return kScriptFailed;
    }
}
