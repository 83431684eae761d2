#pragma once
// The common file dialogs, answered from the one ordered input stream: the open-file dialog (one
// file or several), the save-file dialog and the folder browser. Each takes the next item when it
// is one of its answers:
//   @dlg file choose PATH        the file (or folder) chosen; an open dialog that allows several
//                                files takes several paths separated by "|"
//   @dlg ok click                confirms the proposed name (cancels when there is none)
//   *cancel*                     cancels
// Any other item, or the end of the stream, cancels the dialog and stays in the stream. Every
// dialog shown is recorded with its answer, for the tests of those who show them.

#include <string>
#include <vector>

namespace ui {

class Window;

// The host's flags of the file dialogs that change what the user can answer.
enum FileDialogFlag : unsigned {
    OfnOverwritePrompt = 0x0002,
    OfnHideReadOnly = 0x0004,
    OfnAllowMultiSelect = 0x0200,
    OfnFileMustExist = 0x1000,
};

enum class FileDialogKind { Open, Save, Folder };

class FileDialog {
public:
    // An open (`open` true) or save dialog. The filter is the host's ("Excel File|*.xls|"); a chosen
    // name without an extension gets the default extension, when there is one.
    FileDialog(bool open, std::string defaultExtension, std::string fileName, unsigned flags,
               std::string filter, Window* parent = nullptr);

    // IdOk with the chosen paths, or IdCancel.
    int doModal();
    // The first chosen path, and all of them.
    std::string pathName() const { return m_paths.empty() ? std::string{} : m_paths.front(); }
    const std::vector<std::string>& pathNames() const { return m_paths; }

private:
    FileDialogKind m_kind;
    std::string m_defaultExtension;
    std::string m_fileName;
    unsigned m_flags;
    std::string m_filter;
    std::vector<std::string> m_paths;
};

// The folder browser with its title: the chosen folder, or the empty text when cancelled.
std::string browseForFolder(const std::string& title, Window* parent = nullptr);

struct ShownFileDialog {
    FileDialogKind kind = FileDialogKind::Open;
    std::string title; // the filter of a file dialog, the title of the folder browser
    std::string proposedName;
    std::vector<std::string> chosen; // empty when cancelled
};
const std::vector<ShownFileDialog>& shownFileDialogs();
void clearShownFileDialogs();

} // namespace ui
