#include "toolkit/VYKTXT.h"

#include "cad/LayerTable.h"
#include "cad/entities/Text.h"
#include "hostapp/session/DocumentManager.h"
#include "toolkit/CKQTable.h"
#include "toolkit/CTextStyle.h"
#include "toolkit/KQT.h"

// The text is placed by its alignment point alone: with the plain alignment (left, base line),
// which places a text by its position, it stays at the origin. A layer or style the drawing lacks
// leaves the default; a mode the host does not know leaves the default mode.
cad::ObjectId VYKTXT::add() {
    cad::Database* db = cad::DocumentManager::instance().workingDatabase();
    auto* entity = new cad::Text;
    entity->setHorizontalMode(static_cast<cad::TextHorzMode>(horizontalMode));
    entity->setVerticalMode(static_cast<cad::TextVertMode>(verticalMode));
    entity->setTextString(text);
    // The text is in no drawing yet: its layer is found in the drawing it is going to.
    cad::ObjectId layerId;
    if (CKQTable::nameToSymbolId(cad::LayerTableRecord::desc(), layer.c_str(), layerId, db) ==
        cad::Status::Ok)
        entity->setLayer(layerId);
    entity->setAlignmentPoint(point);
    entity->setHeight(height);
    entity->setRotation(rotation);
    cad::ObjectId styleId;
    double widthFactor = 1;
    if (!style.empty() && CTextStyle::GetTextStyleSC(style, styleId, widthFactor)) {
        entity->setTextStyle(styleId);
        entity->setWidthFactor(widthFactor);
    }
    if (colour >= 0)
        entity->setColorIndex(colour);
    // The host works out the position from the alignment point when such a text is closed.
    entity->adjustAlignment();
    return KQT::AddToModelSpaceAndClonse(entity, db);
}
