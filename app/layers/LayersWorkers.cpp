/*
 * Maps each command name to the function it runs. Each lambda fixes one group and one value for
 * SetLayersOff or SetLayersLock: "on" and "U" pass false, "off" and "LO" pass true. KQMLayCFG and
 * KeepPickedLayerOnly are bound directly.
 */
#include "app/layers/LayersWorkers.h"

#include "app/layers/DLGMLayer.h"
#include "app/layers/LayerFlagSet.h"

#include "app/core/WorkerRegistry.h"

namespace {

// There is no command that switches every layer off or locks every layer.
const BoundWorker kLayersWorkers[] = {
    {"KQMLayCFG", &KQMLayCFG},
    {"kq_all_layer_on", [] { SetLayersOff(LayerGroup::All, false); }},
    {"kq_all_layer_U", [] { SetLayersLock(LayerGroup::All, false); }},
    {"kq_MY_layer_on", [] { SetLayersOff(LayerGroup::System, false); }},
    {"kq_MY_layer_off", [] { SetLayersOff(LayerGroup::System, true); }},
    {"kq_MY_layer_U", [] { SetLayersLock(LayerGroup::System, false); }},
    {"kq_MY_layer_LO", [] { SetLayersLock(LayerGroup::System, true); }},
    {"kq_oth_layer_on", [] { SetLayersOff(LayerGroup::Other, false); }},
    {"kq_oth_layer_off", [] { SetLayersOff(LayerGroup::Other, true); }},
    {"kq_oth_layer_U", [] { SetLayersLock(LayerGroup::Other, false); }},
    {"kq_oth_layer_LO", [] { SetLayersLock(LayerGroup::Other, true); }},
    {"kq_ENT_layer_on", [] { SetLayersOff(LayerGroup::Picked, false); }},
    {"kq_ENT_layer_off", [] { SetLayersOff(LayerGroup::Picked, true); }},
    {"kq_ENT_layer_U", [] { SetLayersLock(LayerGroup::Picked, false); }},
    {"kq_ENT_layer_LO", [] { SetLayersLock(LayerGroup::Picked, true); }},
    {"KQ_s_layer_one", &KeepPickedLayerOnly},
};

} // namespace

void bindLayersWorkers(WorkerRegistry& registry) {
    // The whole table is bound in one call, and the registry finds each command by its name.
    registry.bind(kLayersWorkers);
}
