#include "app/tools/OutlineGrouping.h"

#include "toolkit/CKQEnt.h"
#include "toolkit/CKQGeo.h"
#include "toolkit/CKQLineInfo.h"
#include "toolkit/FSsget.h"
#include "toolkit/KQGroup.h"
#include "toolkit/VYKMTXT.h"

#include "cad/ObjectPtr.h"
#include "cad/ResBuf.h"
#include "cad/entities/Text.h"

#include <cmath>
#include <optional>

namespace {

// Outlines of a symbol match when their areas and their lengths differ by no more than this.
constexpr double kShapeTolerance = 1.0;
// A text matches when its distance from the first vertex differs by less than this.
constexpr double kPlaceTolerance = 20.0;

// An outline as the symbols are compared: its vertices (z 0), their count, the area they enclose,
// the length of the open path through them, and the first of them.
struct Outline {
    cad::Point3dArray vertices;
    double area = 0;
    double length = 0;
    geom::Point3d first;

    explicit Outline(cad::ObjectId polyline = {}) {
        if (polyline.isNull())
            return;
        vertices = CKQLineInfo(polyline).m_arptLine;
        area = CKQGeo::GetArea(vertices, geom::Vector3d::kZAxis);
        length = CKQGeo::Getleng(vertices);
        if (!vertices.empty())
            first = vertices.front();
    }

    bool sameShapeAs(const Outline& other) const {
        return vertices.size() == other.vertices.size() && std::abs(area - other.area) <= kShapeTolerance &&
               std::abs(length - other.length) <= kShapeTolerance;
    }
};

// The single-line texts among the ids, measured from the outline's first vertex; multiline texts
// are passed over.
std::vector<OutlineText> describeTexts(const cad::ObjectIdArray& ids, const geom::Point3d& first) {
    std::vector<OutlineText> texts;
    for (cad::ObjectId id : ids) {
        geom::Point3d position;
        {
            cad::ObjectPtr<cad::Text> text(id, cad::OpenMode::ForRead);
            if (!text)
                continue;
            position = text->position();
        }
        texts.push_back({CKQGeo::Distance(first, position), VYKMTXT(id).Getuntext(), id});
    }
    return texts;
}

// The candidate's texts that stand for the source's, in the source's order: for each source text,
// every candidate text of the same text at nearly the same distance (one may be taken twice).
// Nothing when the candidate holds another number of texts or the count collected differs.
std::optional<std::vector<OutlineText>> matchingTexts(const std::vector<OutlineText>& source,
                                                      const std::vector<OutlineText>& candidate) {
    if (candidate.size() != source.size())
        return std::nullopt;
    std::vector<OutlineText> collected;
    for (const OutlineText& wanted : source)
        for (const OutlineText& text : candidate)
            if (text.text == wanted.text && std::abs(text.distance - wanted.distance) < kPlaceTolerance)
                collected.push_back(text);
    if (collected.size() != source.size())
        return std::nullopt;
    return collected;
}

// The texts lying inside the outline.
cad::ObjectIdArray textsInside(const Outline& outline) {
    const cad::ResBufPtr filter(cad::buildRbChain({{cad::dxf::kStart, std::string("MTEXT,TEXT")}}));
    cad::ObjectIdArray ids;
    FSsget().GetxssPts(outline.vertices, filter.get(), ids);
    return ids;
}

} // namespace

void KQCRblk() {
    cad::ObjectIdArray selected;
    if (!FSsget().Getss("请选择原始的图块对象", "*", "", selected))
        return;
    Outline source;
    cad::ObjectIdArray sourceTextIds;
    for (cad::ObjectId id : selected) {
        const std::string type = CKQEnt::gettype(id);
        if (type == "LWPOLYLINE")
            source = Outline(id);
        else if (type == "MTEXT" || type == "TEXT")
            sourceTextIds.push_back(id);
    }
    const std::vector<OutlineText> sourceTexts = describeTexts(sourceTextIds, source.first);

    cad::ObjectIdArray candidates;
    FSsget().Getlinexss("", candidates);
    for (cad::ObjectId candidate : candidates) {
        const Outline outline(candidate);
        if (!outline.sameShapeAs(source))
            continue;
        const cad::ObjectIdArray inside = textsInside(outline);
        if (inside.empty())
            continue;
        const auto texts = matchingTexts(sourceTexts, describeTexts(inside, outline.first));
        if (!texts)
            continue;
        cad::ObjectIdArray members{candidate};
        for (const OutlineText& text : *texts)
            members.push_back(text.id);
        KQGroup::CreateGroup(members, "");
    }
}
