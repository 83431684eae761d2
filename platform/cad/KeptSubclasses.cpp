/*
 * Rebuilds a record's items with subclass markers in the order its kind's row gives.
 * entityItemsInSubclasses splits off the common groups under AcDbEntity and hands the remaining
 * items to ownItemsInSubclasses. That function picks the row's first form that selects the record.
 * It then puts the kind's own marker before every item that no later subclass claims, and each
 * later marker before the items whose codes it names. Every result is a new chain of copies, and
 * items keep their chain order within each subclass.
 */
#include "cad/KeptSubclasses.h"

#include "cad/KeptKinds.h"
#include "cad/ResBufCursor.h"

#include <algorithm>
#include <optional>
#include <span>

namespace cad {

namespace {

// The groups of the common entity part and of the record's head.
constexpr short kCommonCodes[] = {5,   6,   8,   48,  60,  62,  67,  102, 284,
                                  330, 347, 360, 370, 390, 410, 420, 430, 440};

// A form of code 0 selects every record. Otherwise only the first item of that code decides, and a
// value that is not an integer never selects; e.g. mask 2, equals 2 selects a value of 6, since 6
// & 2 is 2.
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

// The subclasses after the kind's first that a record of the kind takes: those of its first form
// that selects it; none where no form does.
std::span<const KeptSubclass> subclassesAfter(const KeptKind& kind, const ResBuf* items) {
    // Forms are tried in row order, so an earlier form wins over a later one that would also
    // select.
    for (const KeptForm& form : kind.forms)
        if (selects(form, items))
            return form.after;
    return {};
}

bool names(const KeptSubclass& subclass, short code) {
    return std::ranges::find(subclass.codes, code) != subclass.codes.end();
}

// Copies the items of the codes `held` takes after `tail`; gives the new tail.
template <class Held> ResBuf* appendHeld(ResBuf* tail, const ResBuf* items, Held held) {
    // The whole chain is walked for each call, so an item whose code two subclasses name is copied
    // under each of them.
    for (const ResBuf* item = items; item; item = item->rbnext)
        if (held(item->restype))
            tail = tail->rbnext = copyRbNode(item);
    return tail;
}

// Links a new group-100 item holding the marker after `tail` and returns it as the new tail.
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
    const KeptKind* kind = keptKind(dxfName);
    return kind && !kind->subclass.empty();
}

ResBuf* ownItemsInSubclasses(std::string_view dxfName, const ResBuf* items) {
    const KeptKind* kind = keptKind(dxfName);
    // A kind with no row, or a row without subclasses, gets a plain copy with no markers added.
    if (!kind || kind->subclass.empty())
        return copyRbChain(items);
    const std::span<const KeptSubclass> after = subclassesAfter(*kind, items);
    RbChainHead head;
    // The first subclass takes every code no later subclass names, so codes the row does not list
    // still go out, under the kind's own marker.
    ResBuf* tail = appendHeld(appendMarker(&head, kind->subclass), items, [after](short code) {
        return std::ranges::none_of(after, [code](const KeptSubclass& other) { return names(other, code); });
    });
    for (const KeptSubclass& subclass : after)
        tail = appendHeld(appendMarker(tail, subclass.marker), items,
                          [&subclass](short code) { return names(subclass, code); });
    return head.take();
}

ResBuf* entityItemsInSubclasses(std::string_view dxfName, const ResBuf* items) {
    RbChainHead head;
    ResBuf* tail = appendHeld(appendMarker(&head, "AcDbEntity"), items, isCommonEntityGroup);
    RbChainHead own;
    appendHeld(&own, items, [](short code) { return !isCommonEntityGroup(code); });
    // The own items, now in their subclasses, follow the common part in the result.
    tail->rbnext = ownItemsInSubclasses(dxfName, own.rbnext);
    return head.take();
}

} // namespace cad
