/*
 * Gives entities one colour index under the status bar's progress meter. SetEntities recolours
 * each id and, when that id changed, its attributes. SetBlockContents walks each reference's
 * attributes and then its definition, recursing into nested references; a stack of the definitions
 * being walked is passed down. Both go through colour, which opens each entity for write and
 * leaves alone those already of the colour.
 */
#include "app/tools/EntColorSet.h"

#include "toolkit/CKQBlk.h"
#include "toolkit/CKQBlkAtt.h"
#include "toolkit/CKQEnt.h"

#include "cad/Entity.h"
#include "cad/ObjectPtr.h"
#include "ui/frame/ProgressMeter.h"

#include <algorithm>

namespace {

// Runs `step` on each id with the progress meter showing the label.
template <class Step> void withProgress(const char* label, const cad::ObjectIdArray& ids, Step step) {
    // The meter's range is the id count, and each step sets the position to the steps done: three
    // ids give positions 1, 2 and 3.
    ui::setProgressMeter(label, 0, static_cast<int>(ids.size()));
    for (std::size_t k = 0; k < ids.size(); ++k) {
        step(ids[k]);
        ui::setProgressMeterPos(static_cast<int>(k) + 1);
    }
    ui::restoreStatusBar();
}

} // namespace

bool EntColorSet::colour(cad::ObjectId entity) const {
    cad::ObjectPtr<cad::Entity> open(entity, cad::OpenMode::ForWrite);
    // The entity is opened for write before the comparison, so one already of the colour is still
    // opened for write and then reported as unchanged.
    if (!open || open->colorIndex() == m_colour)
        return false;
    return open->setColorIndex(m_colour) == cad::Status::Ok;
}

void EntColorSet::SetEntities(const cad::ObjectIdArray& ids) const {
    withProgress("正在处理对象...", ids, [this](cad::ObjectId id) {
        // Attributes are visited only when the reference itself changed colour; a reference
        // already of the colour leaves its attributes as they are.
        if (!colour(id))
            return;
        for (cad::ObjectId attribute : CKQBlkAtt::GetAllAttrib(id))
            colour(attribute);
    });
}

void EntColorSet::SetBlockContents(const cad::ObjectIdArray& references) const {
    withProgress("正在处理图块...", references, [this](cad::ObjectId reference) {
        std::vector<cad::ObjectId> walking;
        colourContents(reference, walking);
    });
}

void EntColorSet::colourContents(cad::ObjectId reference, std::vector<cad::ObjectId>& walking) const {
    // The status bar has one meter: the attributes' meter takes it over from the references' one.
    withProgress("正在处理对象...", CKQBlkAtt::GetAllAttrib(reference),
                 [this](cad::ObjectId attribute) { colour(attribute); });
    const cad::ObjectId definition = CKQBlk::GetBlkRecId(reference);
    // Recursion stops at a definition already on the stack. A block A holding a reference to A is
    // walked once, and the inner reference colours only its own attributes.
    if (definition.isNull() || std::ranges::find(walking, definition) != walking.end())
        return;
    walking.push_back(definition);
    for (cad::ObjectId entity : CKQBlk::GetAllEnt(definition)) {
        if (CKQEnt::isINSERT(entity))
            colourContents(entity, walking);
        else
            colour(entity);
    }
    // The definition is popped on the way out, so a definition reached again through a sibling
    // reference is walked again; only cycles are cut.
    walking.pop_back();
}
