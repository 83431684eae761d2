#include "app/tools/ObjectColouring.h"

#include "app/tools/CDLGEntco.h"
#include "app/tools/EntColorSet.h"

#include "app/core/VossikResources.h"

#include "toolkit/CKQEnt.h"
#include "toolkit/FSsget.h"
#include "toolkit/KQLayer.h"

#include "cad/Entity.h"
#include "cad/ResBuf.h"
#include "hostapp/session/DocumentManager.h"
#include "os/Resources.h"
#include "shared/WildcardMatch.h"

namespace {

// The entities KQSZDS colours and the colour they take; none in the hidden mode.
struct Colouring {
    cad::ObjectIdArray entities;
    int colour = 0;
};

// What the dialog's choice colours: the selected objects, or the table's layers (and with ByLayer
// chosen the entities on them). False when the user cancels the selection.
bool chosenColouring(CDLGEntco& dialog, Colouring& colouring) {
    colouring.colour = dialog.m_colour;
    if (dialog.m_mode == CDLGEntco::SelectionMode) {
        FSsget selection;
        return selection.Getss("请选择要修改颜色的对象", "", "", colouring.entities);
    }
    if (dialog.m_mode == CDLGEntco::TableMode) {
        KQLayer::SetLayerCO(dialog.m_layers, cad::DocumentManager::instance().workingDatabase());
        if (dialog.m_byLayer) {
            colouring.colour = cad::kColorByLayer;
            colouring.entities = EntitiesWithOwnColourOn(dialog.m_layers);
        }
    }
    return true;
}

} // namespace

cad::ObjectIdArray EntitiesWithOwnColourOn(const std::vector<layerdata>& layers) {
    // A layer name is a wildcard pattern to the filter; made literal, it matches only that layer.
    std::string names;
    for (const layerdata& layer : layers)
        names += (names.empty() ? "" : ",") + shared::wcLiteral(layer.name);
    const cad::ResBufPtr filter(cad::buildRbChain({{cad::RTDXF0, std::string("*")},
                                                   {cad::dxf::kLayerName, names},
                                                   {cad::dxf::kOperator, std::string("<")},
                                                   {cad::dxf::kColor, short{cad::kColorByLayer}}}));
    cad::ObjectIdArray ids;
    FSsget selection;
    selection.Getxss(filter.get(), ids);
    return ids;
}

void KQSZDS() {
    const os::ResourceScope resources(
        VossikResourcesWith(CDLGEntco::kTemplateId, &entityColourDialogTemplate));
    CDLGEntco dialog;
    if (dialog.doModal() != ui::IdOk)
        return;
    Colouring colouring;
    if (!chosenColouring(dialog, colouring))
        return;
    cad::ObjectIdArray references;
    cad::ObjectIdArray others;
    for (cad::ObjectId id : colouring.entities) {
        if (CKQEnt::isINSERT(id))
            references.push_back(id);
        else if (dialog.m_withTexts || (!CKQEnt::isTEXT(id) && !CKQEnt::isMTEXT(id)))
            others.push_back(id);
    }
    const EntColorSet setter(colouring.colour);
    setter.SetBlockContents(references);
    setter.SetEntities(others);
}
