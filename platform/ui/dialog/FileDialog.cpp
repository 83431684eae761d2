/*
 * Answers the open, save and folder dialogs from the shared input queue without showing any
 * window. takeAnswer only peeks at the next item and pops it just when it is a cancel, a `file
 * choose` or an `ok click` action. doModal decides whether several paths may come back and adds
 * the default extension to names that lack one. Each dialog, with its answer, is appended to one
 * list that lives for the whole program, and clearShownFileDialogs, registered as a host-service
 * reset, empties it.
 */
#include "ui/dialog/FileDialog.h"

#include "os/AsciiCase.h"
#include "shared/HostServices.h"
#include "shared/InputQueue.h"
#include "ui/dialog/Dialog.h"

namespace ui {

namespace {

// Allocated on first use and never freed, so the list outlives static destruction.
std::vector<ShownFileDialog>& shown() {
    static auto* dialogs = new std::vector<ShownFileDialog>;
    return *dialogs;
}

// Splits at each '|' and drops empty pieces, so "a.dwg||b.dwg|" gives a.dwg and b.dwg.
std::vector<std::string> splitPaths(const std::string& value, bool several) {
    if (!several)
        return value.empty() ? std::vector<std::string>{} : std::vector<std::string>{value};
    std::vector<std::string> paths;
    std::size_t start = 0;
    for (;;) {
        const std::size_t bar = value.find('|', start);
        // When no bar is left, bar - start is huge and substr takes the rest of the value.
        if (const std::string path = value.substr(start, bar - start); !path.empty())
            paths.push_back(path);
        if (bar == std::string::npos)
            return paths;
        start = bar + 1;
    }
}

bool isAction(const shared::InputItem& item, const char* control, const char* action) {
    return item.kind == shared::InputKind::DialogAction && item.args.size() >= 2 &&
           os::equalsIgnoringCase(item.args[0], control) && os::equalsIgnoringCase(item.args[1], action);
}

// Takes the user's answer from the stream: the chosen paths, or none when cancelled.
std::vector<std::string> takeAnswer(const std::string& proposedName, bool several) {
    shared::InputQueue& queue = shared::InputQueue::instance();
    // Only a peek, so an item that is not an answer stays queued for the next reader.
    const shared::InputItem* item = queue.peek();
    if (!item)
        return {};
    if (item->kind == shared::InputKind::Cancel) {
        queue.pop();
        return {};
    }
    if (isAction(*item, "file", "choose")) {
        const shared::InputItem answer = queue.pop();
        // A choose with no path argument yields no paths, which doModal reports as IdCancel.
        return splitPaths(answer.args.size() > 2 ? answer.args[2] : std::string{}, several);
    }
    if (isAction(*item, "ok", "click")) {
        queue.pop();
        return proposedName.empty() ? std::vector<std::string>{} : std::vector<std::string>{proposedName};
    }
    return {};
}

// Whether the last name of the path has an extension.
bool hasExtension(const std::string& path) {
    // A dot only counts after the last slash or backslash: "dir.v2/plan" has none, "plan.dwg" has
    // one.
    const std::size_t name = path.find_last_of("/\\");
    const std::size_t dot = path.rfind('.');
    return dot != std::string::npos && (name == std::string::npos || dot > name);
}

} // namespace

FileDialog::FileDialog(bool open, std::string defaultExtension, std::string fileName, unsigned flags,
                       std::string filter, Window*)
    : m_kind(open ? FileDialogKind::Open : FileDialogKind::Save),
      m_defaultExtension(std::move(defaultExtension)), m_fileName(std::move(fileName)), m_flags(flags),
      m_filter(std::move(filter)) {}

int FileDialog::doModal() {
    // Only an open dialog splits; a save dialog with OfnAllowMultiSelect takes the whole value as
    // one path, bars included.
    const bool several = m_kind == FileDialogKind::Open && (m_flags & OfnAllowMultiSelect);
    m_paths = takeAnswer(m_fileName, several);
    // With default "dwg", "C:/a/plan" becomes "C:/a/plan.dwg", while "plan.v1" stays as it is.
    if (!m_defaultExtension.empty())
        for (std::string& path : m_paths)
            if (!hasExtension(path))
                path += "." + m_defaultExtension;
    shown().push_back({m_kind, m_filter, m_fileName, m_paths});
    return m_paths.empty() ? IdCancel : IdOk;
}

std::string browseForFolder(const std::string& title, Window*) {
    // No proposed name and no splitting, so an ok click cancels the browser and a path with '|' is
    // kept whole.
    const std::vector<std::string> chosen = takeAnswer({}, false);
    shown().push_back({FileDialogKind::Folder, title, {}, chosen});
    return chosen.empty() ? std::string{} : chosen.front();
}

const std::vector<ShownFileDialog>& shownFileDialogs() {
    return shown();
}

void clearShownFileDialogs() {
    shown().clear();
}

namespace {

[[maybe_unused]] const bool kRegistered = shared::registerHostService({
    .name = "file dialogs shown",
    .order = 101,
    .reset = clearShownFileDialogs,
    .snapshot = shared::noSnapshot,
});

} // namespace

} // namespace ui
