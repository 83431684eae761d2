/*
 * Walks the working drawing's layers through ForEachLayer, which opens the layer table and hands
 * each layer opened for write to a callback. RecordLayerStates captures each layer's flags before
 * clearing lock and freeze; both restore functions go through restore, which matches records to
 * layers by exact name and differ only in whether the off flag is put back.
 */
#include "toolkit/LayerStates.h"

#include "cad/LayerTable.h"
#include "cad/ObjectPtr.h"
#include "hostapp/session/DocumentManager.h"

#include <algorithm>

namespace {

using cad::LayerTable;
using cad::LayerTableRecord;
using cad::ObjectPtr;
using cad::OpenMode;

void restore(const LayerStateArr& states, bool withOff) {
    // The host refuses to freeze the current layer; the refusal is ignored.
    ForEachLayer([&](LayerTableRecord& layer) {
        // The first record of that name wins; a layer with no record is left alone.
        const auto record = std::ranges::find(states, layer.getName(), &LayerStateData::name);
        if (record == states.end())
            return;
        layer.setIsFrozen(record->frozen);
        layer.setIsLocked(record->locked);
        if (withOff)
            layer.setIsOff(record->off);
    });
}

} // namespace

void ForEachLayer(const std::function<void(LayerTableRecord&)>& visit) {
    const cad::Database* db = cad::DocumentManager::instance().workingDatabase();
    if (!db)
        return;
    ObjectPtr<LayerTable> table(db->layerTableId(), OpenMode::ForRead);
    if (!table)
        return;
    for (cad::ObjectId id : table->recordIds()) {
        ObjectPtr<LayerTableRecord> layer(id, OpenMode::ForWrite);
        if (layer)
            visit(*layer);
    }
}

void RecordLayerStates(LayerStateArr& states) {
    ForEachLayer([&](LayerTableRecord& layer) {
        // The flags are read into the record before they are cleared.
        states.push_back({layer.getName(), layer.isLocked(), layer.isFrozen(), layer.isOff()});
        layer.setIsLocked(false);
        layer.setIsFrozen(false);
    });
}

void RestoreLayerStates(const LayerStateArr& states) {
    restore(states, false);
}

void RestoreLayerStatesAll(const LayerStateArr& states) {
    restore(states, true);
}
