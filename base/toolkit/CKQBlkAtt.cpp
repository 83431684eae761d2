/*
 * Builds CKQBlkAtt's reading, writing, hiding and turning of attributes on two walkers.
 * forEachAttribute opens the ids that GetAllAttrib gives for a reference, one at a time, and stops
 * when the callback returns false; the single-tag forms use that to end at the first match.
 * forEachPromptedDefinition walks a block table record's entities for non-constant attribute
 * definitions. The array and record forms of SetAttText fold their input into a tag-to-text map
 * and hand it to the map form, so duplicate tags are resolved there.
 */
#include "toolkit/CKQBlkAtt.h"

#include "cad/BlockTable.h"
#include "cad/ObjectPtr.h"
#include "cad/entities/AttributeDefinition.h"
#include "cad/entities/AttributeReference.h"
#include "cad/entities/BlockReference.h"
#include "geom/Angles.h"
#include "toolkit/KQT.h"

#include <functional>

namespace {

using cad::AttributeReference;
using cad::ObjectId;
using cad::ObjectPtr;
using cad::OpenMode;

// Calls `use` on every attribute of the reference that opens in the mode, in the reference's order,
// until it returns false.
void forEachAttribute(ObjectId ref, OpenMode mode, const std::function<bool(AttributeReference&)>& use) {
    // Each attribute is held open only for its own callback and is closed before the next one
    // opens; one that fails to open is skipped without ending the walk.
    for (ObjectId id : CKQBlkAtt::GetAllAttrib(ref)) {
        ObjectPtr<AttributeReference> att(id, mode);
        if (att && !use(*att))
            return;
    }
}

// Calls `use` on every attribute definition of the block that is not constant, in the block's order.
void forEachPromptedDefinition(ObjectId block,
                               const std::function<void(const cad::AttributeDefinition&)>& use) {
    // A record that does not open leaves the caller's arrays as they were.
    ObjectPtr<cad::BlockTableRecord> record(block, OpenMode::ForRead);
    if (!record)
        return;
    for (ObjectId id : record->entityIds()) {
        ObjectPtr<cad::AttributeDefinition> def(id, OpenMode::ForRead);
        if (def && !def->isConstant())
            use(*def);
    }
}

} // namespace

cad::ObjectIdArray CKQBlkAtt::GetAllAttrib(const ObjectId& ref) {
    ObjectPtr<cad::BlockReference> reference(ref, OpenMode::ForRead);
    return reference ? reference->attributeIds() : cad::ObjectIdArray();
}

cad::ObjectIdArray CKQBlkAtt::GetAllAttribuse(const ObjectId& ref) {
    cad::ObjectIdArray used;
    forEachAttribute(ref, OpenMode::ForRead, [&](AttributeReference& att) {
        if (!att.textString().empty())
            used.push_back(att.objectId());
        return true;
    });
    return used;
}

int CKQBlkAtt::GetAllTag(ObjectId ref, cad::StringArray& tags) {
    forEachAttribute(ref, OpenMode::ForRead, [&](AttributeReference& att) {
        tags.push_back(att.tag());
        return true;
    });
    // The result is 1 even for an id that is no block reference, and the tags are appended to
    // whatever the array already holds.
    return 1;
}

std::string CKQBlkAtt::GetTagname(ObjectId att) {
    ObjectPtr<AttributeReference> attribute(att, OpenMode::ForRead);
    return attribute ? attribute->tag() : std::string();
}

void CKQBlkAtt::GetAllTagPrm(ObjectId block, cad::StringArray& tags, cad::StringArray& prompts) {
    forEachPromptedDefinition(block, [&](const cad::AttributeDefinition& def) {
        tags.push_back(def.tag());
        prompts.push_back(def.prompt());
    });
}

void CKQBlkAtt::GetAllTagPrm(ObjectId block, std::vector<CBlkAttData>& defs) {
    forEachPromptedDefinition(block, [&](const cad::AttributeDefinition& def) {
        defs.push_back({def.tag(), def.textString(), def.prompt(), def.position(), def.objectId()});
    });
}

int CKQBlkAtt::GetAttText(ObjectId ref, std::map<std::string, std::string>& map) {
    forEachAttribute(ref, OpenMode::ForRead, [&](AttributeReference& att) {
        // The map is not cleared first, so keys for tags this reference lacks keep their earlier
        // values.
        map[att.tag()] = att.textString();
        return true;
    });
    return 1;
}

int CKQBlkAtt::GetAttText(ObjectId ref, cad::StringArray& tags, cad::StringArray& texts) {
    forEachAttribute(ref, OpenMode::ForRead, [&](AttributeReference& att) {
        tags.push_back(att.tag());
        texts.push_back(att.textString());
        return true;
    });
    return 1;
}

int CKQBlkAtt::GetAttText(ObjectId ref, std::string tag, std::string& text) {
    int found = 0;
    forEachAttribute(ref, OpenMode::ForRead, [&](AttributeReference& att) {
        if (att.tag() != tag)
            return true;
        text = att.textString();
        found = 1;
        // Returning false ends the walk, so later attributes with the same tag are neither opened
        // nor read.
        return false;
    });
    return found;
}

int CKQBlkAtt::GetAttText(ObjectId ref, std::vector<CBlkAttData>& atts) {
    forEachAttribute(ref, OpenMode::ForRead, [&](AttributeReference& att) {
        // Prompt and position stay default, since only tag, text and id are read from the
        // reference.
        atts.push_back({att.tag(), att.textString(), {}, {}, att.objectId()});
        return true;
    });
    return 1;
}

int CKQBlkAtt::SetAttText(ObjectId ref, std::map<std::string, std::string>& map) {
    forEachAttribute(ref, OpenMode::ForWrite, [&](AttributeReference& att) {
        // Keys that match no attribute are ignored, and attributes whose tag is not a key keep
        // their text.
        if (auto it = map.find(att.tag()); it != map.end())
            att.setTextString(it->second);
        return true;
    });
    return 1;
}

int CKQBlkAtt::SetAttText(ObjectId ref, cad::StringArray& tags, cad::StringArray& texts) {
    std::map<std::string, std::string> map;
    // With tags {A, B, A} and texts {x}, A first gets x and B gets the empty text; the third entry
    // then gives A the empty text, so both end up cleared.
    for (std::size_t i = 0; i < tags.size(); ++i)
        map[tags[i]] = i < texts.size() ? texts[i] : std::string();
    return SetAttText(ref, map);
}

int CKQBlkAtt::SetAttText(ObjectId ref, std::vector<CBlkAttData>& atts) {
    std::map<std::string, std::string> map;
    for (const CBlkAttData& att : atts)
        map[att.tag] = att.text;
    return SetAttText(ref, map);
}

int CKQBlkAtt::SetAttText(ObjectId ref, std::string tag, std::string text) {
    int found = 0;
    forEachAttribute(ref, OpenMode::ForWrite, [&](AttributeReference& att) {
        if (att.tag() != tag)
            return true;
        // Only the first attribute with the tag is written; any duplicates after it keep their
        // text.
        att.setTextString(text);
        found = 1;
        return false;
    });
    return found;
}

int CKQBlkAtt::HidTag(ObjectId ref, cad::StringArray& tags) {
    forEachAttribute(ref, OpenMode::ForWrite, [&](AttributeReference& att) {
        // A nonnegative index means the tag was found; unlisted attributes keep their visibility,
        // so this never shows a hidden attribute.
        if (KQT::FindInArr(att.tag(), tags) >= 0)
            att.setInvisible(true);
        return true;
    });
    return 1;
}

void CKQBlkAtt::RoteAllTag(ObjectId ref) {
    // The bounds are the system's own constants, so a reference turned by exactly a quarter turn
    // either way keeps its attributes as they are.
    constexpr double kQuarterTurn = 1.5707963267948966;
    constexpr double kThreeQuarterTurns = 4.71238898038469;
    double rotation = 0;
    {
        // The reference is held in its own scope, so it is closed before its attributes are opened
        // for write.
        ObjectPtr<cad::BlockReference> reference(ref, OpenMode::ForRead);
        if (!reference)
            return;
        rotation = reference->rotation();
    }
    // A rotation of pi gives the attributes 0, and a rotation of 2.0 gives about -1.14; negative
    // rotations fall under the first bound and are left alone.
    if (rotation <= kQuarterTurn || rotation >= kThreeQuarterTurns)
        return;
    forEachAttribute(ref, OpenMode::ForWrite, [&](AttributeReference& att) {
        // The attribute's rotation is replaced rather than adjusted, so any turn of its own is
        // lost.
        att.setRotation(rotation - geom::kPi);
        return true;
    });
}
