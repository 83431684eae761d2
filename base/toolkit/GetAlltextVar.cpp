/*
 * Gathers the visible text of one text entity: a multiline text's fragments joined in order with
 * nothing between them, or a single-line text's string; any other kind of entity gives the empty
 * text.
 */
#include "toolkit/KQTXT.h"

#include "cad/ObjectPtr.h"
#include "cad/entities/MText.h"
#include "cad/entities/MTextFragments.h"
#include "cad/entities/Text.h"

std::string GetAlltextVar(cad::ObjectId id) {
    cad::ObjectPtr<cad::Entity> entity(id, cad::OpenMode::ForRead);
    std::string all;
    if (const auto* mtext = cad::rxCast<cad::MText>(entity.get())) {
        for (const cad::MTextFragment& fragment : cad::explodeFragments(*mtext))
            all += fragment.text;
    } else if (const auto* text = cad::rxCast<cad::Text>(entity.get())) {
        all = text->textString();
    }
    return all;
}
