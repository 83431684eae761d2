#include "entities/lines/swap/LayerUnlockScope.h"

#include "cad/LayerTable.h"
#include "cad/ObjectPtr.h"
#include "cad/ResBuf.h"
#include "cad/Vocabulary.h"
#include "hostapp/editor/SysVarTable.h"
#include "hostapp/session/CommandStack.h"
#include "hostapp/session/DocumentManager.h"
#include "hostapp/session/HostWindow.h"

namespace pardel {

namespace {

std::vector<cad::ObjectId> layerIds(cad::Database* db) {
    if (!db)
        return {};
    cad::ObjectPtr<cad::LayerTable> table(db->layerTableId(), cad::OpenMode::ForRead);
    if (!table)
        return {};
    return table->recordIds();
}

// The text that ends a running command before the module's work: one escape while a command runs.
std::string commandBreak() {
    cad::ResBuf value;
    if (cad::SysVarTable::instance().getVar("cmdactive", &value) == cad::RTNORM &&
        value.restype == cad::RTSHORT && value.resval.rint != 0)
        return "\x1b";
    return {};
}

} // namespace

LayerUnlockScope::LayerUnlockScope() {
    cad::DocumentManager& documents = cad::DocumentManager::instance();
    for (cad::ObjectId id : layerIds(documents.workingDatabase())) {
        cad::ObjectPtr<cad::LayerTableRecord> layer(id, cad::OpenMode::ForWrite);
        if (!layer)
            continue;
        m_layers.push_back({layer->getName(), layer->isLocked(), layer->isFrozen()});
        layer->setIsLocked(false);
        layer->setIsFrozen(false);
    }
    const std::string text = commandBreak();
    cad::focusMainWindow();
    if (cad::Document* current = documents.currentDocument())
        cad::CommandStack::instance().sendStringToExecute(current, text, true, false, false);
}

LayerUnlockScope::~LayerUnlockScope() {
    for (cad::ObjectId id : layerIds(cad::DocumentManager::instance().workingDatabase())) {
        cad::ObjectPtr<cad::LayerTableRecord> layer(id, cad::OpenMode::ForWrite);
        if (!layer)
            continue;
        for (const LayerState& state : m_layers) {
            if (state.name != layer->getName())
                continue;
            layer->setIsFrozen(state.frozen);
            layer->setIsLocked(state.locked);
            break;
        }
    }
}

} // namespace pardel
