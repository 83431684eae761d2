/*
 * Constructing the scope records the layer states, focuses the main window and, while a command
 * runs, queues an escape to the current document. Destruction restores the recorded states through
 * os::cleanUp.
 */
#include "entities/lines/swap/LayerUnlockScope.h"

#include "cad/ResBuf.h"
#include "cad/Vocabulary.h"
#include "hostapp/editor/SysVarTable.h"
#include "hostapp/session/CommandStack.h"
#include "hostapp/session/DocumentManager.h"
#include "hostapp/session/HostWindow.h"
#include "os/CleanupFailure.h"

#include <string>

namespace pardel {

namespace {

// The text that ends a running command before the module's work: one escape while a command runs.
std::string commandBreak() {
    cad::ResBuf value;
    // A nonzero short means a command is running; a failed read or any other type gives the empty
    // text.
    if (cad::SysVarTable::instance().getVar("cmdactive", &value) == cad::RTNORM &&
        value.restype == cad::RTSHORT && value.resval.rint != 0)
        return "\x1b";
    return {};
}

} // namespace

LayerUnlockScope::LayerUnlockScope() {
    RecordLayerStates(m_layers);
    const std::string text = commandBreak();
    cad::focusMainWindow();
    if (cad::Document* current = cad::DocumentManager::instance().currentDocument())
        cad::CommandStack::instance().sendStringToExecute(current, text, true, false, false);
}

LayerUnlockScope::~LayerUnlockScope() {
    os::cleanUp([this] { RestoreLayerStates(m_layers); });
}

} // namespace pardel
