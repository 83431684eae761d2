#pragma once
// Pardel's editor reactor: it keeps the command flags that tell whether a copy or clipboard command
// or a save command is running, and switches the equipment references' dragging of their link lines
// off for the duration of a copy.

#include "cad/session/EditorReactor.h"

#include <string>

namespace pardel {

class CCmdReactor : public cad::EditorReactor {
public:
    void commandWillStart(const std::string& globalName) override;
    void commandEnded(const std::string& globalName) override;
    void commandCancelled(const std::string& globalName) override;
    void commandFailed(const std::string& globalName) override;

    // A copy or clipboard command is running.
    bool copyFlag() const { return m_copy; }
    // A save command is running.
    bool saveFlag() const { return m_save; }

private:
    void commandOver(const std::string& globalName);

    bool m_copy = false;
    bool m_save = false;
};

// The one editor reactor of the module, or null while it is not attached.
CCmdReactor* commandReactor();
// Makes the editor reactor and adds it to the host's editor; once.
void attachCommandReactor();
// Removes the editor reactor from the host's editor and destroys it.
void detachCommandReactor();

} // namespace pardel
