#include "entities/FCHelpers.h"

#include "services/ModuleFolders.h"

#include "os/Paths.h"
#include "shared/CommandLine.h"

#include <string_view>

namespace {

std::string& moduleFolderOverride() {
    static std::string folder;
    return folder;
}

// True when the folder text (separators already "/") stays below the folder it is joined to: not
// absolute, no drive, no ".." step.
bool staysInside(const std::string& folder) {
    if (folder.starts_with('/') || (folder.size() >= 2 && folder[1] == ':'))
        return false;
    std::string_view rest = folder;
    while (!rest.empty()) {
        const std::size_t end = rest.find('/');
        if (rest.substr(0, end) == "..")
            return false;
        rest = end == std::string_view::npos ? std::string_view() : rest.substr(end + 1);
    }
    return true;
}

} // namespace

std::string FCPathArx() {
    // The module's own file: the module that holds this very object.
    const std::string& folder = moduleFolderOverride();
    return trelmo::services::moduleFolderOf(&folder, folder);
}

std::string FCPathApp() {
    return trelmo::services::applicationFolderOf(FCPathArx());
}

std::string FCPathPrj() {
    const std::string app = FCPathApp();
    const std::string line = trelmo::services::projectPointerLine(app);
    if (line.empty())
        return app;
    // The line names the project folder relative to the application folder, often with "\". A line
    // that leads elsewhere would put the project's files outside the installation.
    const std::string folder = os::normalizeSeparators(line);
    if (!staysInside(folder)) {
        cad::CommandLine::instance().print("\n\"Project.rar\" 指向应用程序文件夹以外的位置: " + line +
                                           "，改用应用程序文件夹。");
        return app;
    }
    return os::normalizeSeparators(app + folder + "/");
}

void FCOverrideModuleFolder(const std::string& folder) {
    moduleFolderOverride() = folder;
}
