#pragma once
// Pardel's editor reactor: it keeps the command flags that tell whether a copy or clipboard command
// or a save command is running, switches the equipment references' dragging of their link lines off
// for the duration of a copy, and swaps the module's entities for marked block references while the
// working drawing is written, turning them back after.

#include "entities/lines/swap/SwappedClasses.h"

#include "cad/ObjectId.h"
#include "hostapp/session/EditorReactor.h"

#include <string>
#include <vector>

namespace pardel {

class CCmdReactor : public cad::EditorReactor {
public:
    void commandWillStart(const std::string& globalName) override;
    void commandEnded(const std::string& globalName) override;
    void commandCancelled(const std::string& globalName) override;
    void commandFailed(const std::string& globalName) override;
    // Swaps the working drawing unless its document is read-only, the file written is the
    // automatic save (SAVEFILE), a copy command runs or another drawing is written; then stamps the
    // summary information.
    void beginSave(cad::Database* db, const std::string& intendedName) override;
    // Turns the references of the swap back into entities after a save command's write.
    void saveComplete(cad::Database* db, const std::string& actualName) override;

    // Replaces every equipment reference, tray, broadcast line, leader and connection line of the
    // working drawing by a marked reference, with every layer unlocked and thawed and the current layer kept.
    void SwapOutForSave();
    // Builds the entities again from the references the swap made.
    void RestoreAfterSave();

    // A copy or clipboard command is running.
    bool copyFlag() const { return m_copy; }
    // A save command is running.
    bool saveFlag() const { return m_save; }

private:
    void commandOver(const std::string& globalName);

    bool m_copy = false;
    bool m_save = false;
    bool m_autoSave = false;
    // Per swapped family (in the order of swappedFamilies()): the references the swap made, which the
    // restore turns back.
    std::vector<std::vector<cad::ObjectId>> m_made =
        std::vector<std::vector<cad::ObjectId>>(swappedFamilies().size());
};

// The one editor reactor of the module, or null while it is not attached.
CCmdReactor* commandReactor();
// Makes the editor reactor and adds it to the host's editor; once.
void attachCommandReactor();
// Removes the editor reactor from the host's editor and destroys it.
void detachCommandReactor();

} // namespace pardel
