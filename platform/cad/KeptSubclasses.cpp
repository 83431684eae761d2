#include "cad/KeptSubclasses.h"

#include "cad/ResBufCursor.h"

#include <algorithm>
#include <optional>
#include <span>

namespace cad {

namespace {

// The groups of the common entity part and of the record's head.
constexpr short kCommonCodes[] = {5,   6,   8,   48,  60,  62,  67,  102, 284,
                                  330, 347, 360, 370, 390, 410, 420, 430, 440};

// A subclass after a kind's first, and the groups it holds.
struct KeptSubclass {
    std::string_view marker;
    std::span<const short> codes = {};
};

// A kind's subclasses in order: the first holds every group the others do not name. A kind of
// several forms has a row per form: the first whose group `code` holds a value that, masked by
// `mask`, equals `equals` is the record's (code 0: any record).
struct KeptForm {
    std::string_view dxfName;
    std::string_view marker;
    std::span<const KeptSubclass> after = {};
    short code = 0;
    long mask = 0;
    long equals = 0;
};

// 350 a solid's history.
constexpr short kSolidCodes[] = {350};
constexpr KeptSubclass kSolid[] = {{"AcDb3dSolid", kSolidCodes}};

// A dimension's part of its type after the common AcDbDimension: 13 and 14 the definition points of
// a linear or an aligned one, with 50 its direction; 15 and 16 an angular one's further points; 15
// the point on the circle of a radial or a diametric one, with 40 its leader length.
constexpr short kAlignedCodes[] = {13, 14, 50};
constexpr short kAngularCodes[] = {13, 14, 15, 16};
constexpr short kRadialCodes[] = {15, 40};
constexpr short kOrdinateCodes[] = {13, 14};
constexpr KeptSubclass kLinearDimension[] = {{"AcDbAlignedDimension", kAlignedCodes},
                                             {"AcDbRotatedDimension"}};
constexpr KeptSubclass kAlignedDimension[] = {{"AcDbAlignedDimension", kAlignedCodes}};
constexpr KeptSubclass kAngularDimension[] = {{"AcDb2LineAngularDimension", kAngularCodes}};
constexpr KeptSubclass kDiametricDimension[] = {{"AcDbDiametricDimension", kRadialCodes}};
constexpr KeptSubclass kRadialDimension[] = {{"AcDbRadialDimension", kRadialCodes}};
constexpr KeptSubclass kThreePointDimension[] = {{"AcDb3PointAngularDimension", kAngularCodes}};
constexpr KeptSubclass kOrdinateDimension[] = {{"AcDbOrdinateDimension", kOrdinateCodes}};

// A dimension's type: the low bits of its group 70 (the higher ones are flags).
constexpr short kDimensionType = 70;
constexpr long kDimensionTypeBits = 15;

constexpr KeptForm kKeptForms[] = {
    {"3DFACE", "AcDbFace"},
    {"TRACE", "AcDbTrace"},
    {"SHAPE", "AcDbShape"},
    {"VIEWPORT", "AcDbViewport"},
    {"ELLIPSE", "AcDbEllipse"},
    {"SPLINE", "AcDbSpline"},
    {"HATCH", "AcDbHatch"},
    {"XLINE", "AcDbXline"},
    {"RAY", "AcDbRay"},
    {"LEADER", "AcDbLeader"},
    {"MLINE", "AcDbMline"},
    {"TOLERANCE", "AcDbFcf"},
    {"REGION", "AcDbModelerGeometry"},
    {"BODY", "AcDbModelerGeometry"},
    {"3DSOLID", "AcDbModelerGeometry", kSolid},
    {"DIMENSION", "AcDbDimension", kLinearDimension, kDimensionType, kDimensionTypeBits, 0},
    {"DIMENSION", "AcDbDimension", kAlignedDimension, kDimensionType, kDimensionTypeBits, 1},
    {"DIMENSION", "AcDbDimension", kAngularDimension, kDimensionType, kDimensionTypeBits, 2},
    {"DIMENSION", "AcDbDimension", kDiametricDimension, kDimensionType, kDimensionTypeBits, 3},
    {"DIMENSION", "AcDbDimension", kRadialDimension, kDimensionType, kDimensionTypeBits, 4},
    {"DIMENSION", "AcDbDimension", kThreePointDimension, kDimensionType, kDimensionTypeBits, 5},
    {"DIMENSION", "AcDbDimension", kOrdinateDimension, kDimensionType, kDimensionTypeBits, 6},
    {"DIMENSION", "AcDbDimension"},
};

bool selects(const KeptForm& form, const ResBuf* items) {
    if (form.code == 0)
        return true;
    for (const ResBuf* item = items; item; item = item->rbnext)
        if (item->restype == form.code) {
            const std::optional<long> value = integerOf(item);
            return value && (*value & form.mask) == form.equals;
        }
    return false;
}

const KeptForm* formOf(std::string_view dxfName, const ResBuf* items) {
    for (const KeptForm& form : kKeptForms)
        if (form.dxfName == dxfName && selects(form, items))
            return &form;
    return nullptr;
}

bool names(const KeptSubclass& subclass, short code) {
    return std::ranges::find(subclass.codes, code) != subclass.codes.end();
}

// Copies the items of the codes `held` takes after `tail`; gives the new tail.
template <class Held> ResBuf* appendHeld(ResBuf* tail, const ResBuf* items, Held held) {
    for (const ResBuf* item = items; item; item = item->rbnext)
        if (held(item->restype))
            tail = tail->rbnext = copyRbNode(item);
    return tail;
}

ResBuf* appendMarker(ResBuf* tail, std::string_view marker) {
    tail->rbnext = newRb(dxf::kSubclass);
    setRbString(tail->rbnext, marker);
    return tail->rbnext;
}

} // namespace

bool isCommonEntityGroup(short code) {
    return std::ranges::find(kCommonCodes, code) != std::end(kCommonCodes);
}

bool hasSubclassMarkers(const ResBuf* items) {
    for (const ResBuf* item = items; item; item = item->rbnext)
        if (item->restype == dxf::kSubclass)
            return true;
    return false;
}

bool isBuiltInDxfKind(std::string_view dxfName) {
    return std::ranges::any_of(kKeptForms,
                               [dxfName](const KeptForm& form) { return form.dxfName == dxfName; });
}

ResBuf* ownItemsInSubclasses(std::string_view dxfName, const ResBuf* items) {
    const KeptForm* form = formOf(dxfName, items);
    if (!form)
        return copyRbChain(items);
    ResBuf head;
    ResBuf* tail = appendHeld(appendMarker(&head, form->marker), items, [form](short code) {
        return std::ranges::none_of(form->after,
                                    [code](const KeptSubclass& other) { return names(other, code); });
    });
    for (const KeptSubclass& subclass : form->after)
        tail = appendHeld(appendMarker(tail, subclass.marker), items,
                          [&subclass](short code) { return names(subclass, code); });
    return head.rbnext;
}

ResBuf* entityItemsInSubclasses(std::string_view dxfName, const ResBuf* items) {
    ResBuf head;
    ResBuf* tail = appendHeld(appendMarker(&head, "AcDbEntity"), items, isCommonEntityGroup);
    ResBuf own;
    appendHeld(&own, items, [](short code) { return !isCommonEntityGroup(code); });
    tail->rbnext = ownItemsInSubclasses(dxfName, own.rbnext);
    relRb(own.rbnext);
    return head.rbnext;
}

} // namespace cad
