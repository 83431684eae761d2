#pragma once
// CKQBlkAtt: reads and writes the attributes of block references by tag, lists the attribute
// definitions of blocks, hides and turns attributes, and moves them singly or lays them out in
// columns and rows. A class of static functions only; nothing is printed. A reference's attributes
// are taken in the order the reference holds them; tags match exactly except in HidTag.

#include "cad/Vocabulary.h"
#include "toolkit/CBlkAttData.h"
#include "toolkit/KQBlockAttXY.h"

#include <map>
#include <string>
#include <vector>

namespace cad {
class AttributeReference;
}

class CKQBlkAtt {
public:
    CKQBlkAtt() = delete;

    // Reading. An id that is no block reference reads as one without attributes; attributes that do
    // not open are passed over.

    static cad::ObjectIdArray GetAllAttrib(const cad::ObjectId& ref);
    // Only the attributes whose text is not empty.
    static cad::ObjectIdArray GetAllAttribuse(const cad::ObjectId& ref);
    // Appends every attribute's tag; 1.
    static int GetAllTag(cad::ObjectId ref, cad::StringArray& tags);
    // Empty when the id is no attribute.
    static std::string GetTagname(cad::ObjectId att);
    // For the block table record's attribute definitions that are not constant, in the record's
    // order: appends tag and prompt, or one record each (tag, default text, prompt, position, id).
    static void GetAllTagPrm(cad::ObjectId block, cad::StringArray& tags, cad::StringArray& prompts);
    static void GetAllTagPrm(cad::ObjectId block, std::vector<CBlkAttData>& defs);
    // Tag to text of every attribute (a later attribute of a tag wins); 1.
    static int GetAttText(cad::ObjectId ref, std::map<std::string, std::string>& map);
    // Appends tag and text of every attribute; 1.
    static int GetAttText(cad::ObjectId ref, cad::StringArray& tags, cad::StringArray& texts);
    // The text of the first attribute with the tag: 1, or 0 with the text left as it was.
    static int GetAttText(cad::ObjectId ref, std::string tag, std::string& text);
    // Appends one record per attribute: tag, text and id; 1.
    static int GetAttText(cad::ObjectId ref, std::vector<CBlkAttData>& atts);

    // Writing. Attributes are opened for write; those that do not open are passed over.

    // Every attribute whose tag is a key gets the mapped text; 1.
    static int SetAttText(cad::ObjectId ref, std::map<std::string, std::string>& map);
    // Tag i gets text i, the empty text where the texts run out; a tag given twice takes its later
    // text; 1.
    static int SetAttText(cad::ObjectId ref, cad::StringArray& tags, cad::StringArray& texts);
    // Each record's tag gets the record's text (later records win); 1.
    static int SetAttText(cad::ObjectId ref, std::vector<CBlkAttData>& atts);
    // The first attribute with the tag: 1, or 0 when there is none.
    static int SetAttText(cad::ObjectId ref, std::string tag, std::string text);
    // Makes invisible every attribute whose tag is in the list, ignoring case; 1.
    static int HidTag(cad::ObjectId ref, cad::StringArray& tags);
    // When the reference is turned strictly between pi/2 and 3pi/2 (so its texts would read upside
    // down), turns every attribute to the reference's rotation less pi.
    static void RoteAllTag(cad::ObjectId ref);

    // Moving (CKQBlkAttLayout.cpp). The pointer forms work on an attribute the caller has open for
    // write.

    // Moves the position, and the alignment point too unless the attribute is left- and
    // baseline-aligned (where the alignment point plays no part).
    static void MoveTag(cad::AttributeReference* att, geom::Vector3d v);
    // Puts the alignment point at p, or the position when the attribute is left-aligned.
    static void MoveTag(cad::AttributeReference* att, geom::Point3d p);
    static void MoveTag(cad::AttributeReference* att, double dx, double dy);
    static void MoveTag(cad::ObjectId att, geom::Vector3d v);
    static void MoveTag(cad::ObjectId att, double dx, double dy);
    // Lays the attributes with a text out group by group: a column growing down (mode 2) or up
    // (other even modes), a right-aligned row growing leftwards (mode 1) or a left-aligned row
    // growing rightwards (other positive odd modes); negative odd modes lay out nothing. 0 when the
    // layout is empty or the id is no block reference, else 1.
    static int MoveAllTag(cad::ObjectId ref, std::vector<KQBlockAttXY>& layout);
    // The layout written as texts, one group each: the mode and the tags separated by "*" (a final
    // "*" is optional); empty texts are skipped.
    static int MoveAllTag(cad::ObjectId ref, cad::StringArray& specs);
};
