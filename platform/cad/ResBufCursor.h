#pragma once
// Reads a chain of result buffers front to back, an item at a time, each taken only when it has
// the group code the reader expects next; and the values of single items (a whole number, a point)
// that such readers take.

#include "cad/ResBuf.h"
#include "geom/Point3d.h"

#include <optional>

namespace cad {

// The whole number an item of a 16- or 32-bit integer code holds; none for an item of another type.
inline std::optional<long> integerOf(const ResBuf* item) {
    switch (rbStorageOf(item->restype)) {
    case RbStorage::Short:
        return item->resval.rint;
    case RbStorage::Long:
        return item->resval.rlong;
    default:
        return std::nullopt;
    }
}

// The point an item of a point code holds, and setting it.
inline geom::Point3d rbPoint(const ResBuf* item) {
    return {item->resval.rpoint[0], item->resval.rpoint[1], item->resval.rpoint[2]};
}
inline void setRbPoint(ResBuf* item, const geom::Point3d& point) {
    item->resval.rpoint[0] = point.x;
    item->resval.rpoint[1] = point.y;
    item->resval.rpoint[2] = point.z;
}

// Reads the items from `items` up to `end` (not read; null: to the chain's end).
class ResBufCursor {
public:
    explicit ResBufCursor(const ResBuf* items, const ResBuf* end = nullptr) : m_next(items), m_end(end) {}

    // The next item when it has the code, taken; null, with nothing taken, otherwise.
    const ResBuf* take(short code) {
        if (atEnd() || m_next->restype != code)
            return nullptr;
        const ResBuf* item = m_next;
        m_next = m_next->rbnext;
        return item;
    }
    // Passes over the items before the next one of the code; false, at the end, when there is none.
    bool seek(short code) {
        while (!atEnd() && m_next->restype != code)
            m_next = m_next->rbnext;
        return !atEnd();
    }

private:
    bool atEnd() const { return !m_next || m_next == m_end; }

    const ResBuf* m_next;
    const ResBuf* m_end;
};

} // namespace cad
