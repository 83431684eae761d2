#pragma once
// Reading the items a placeholder of another program's entity keeps, front to back, by group code:
// what the drawing of its kind (PlaceholderGeometry.h) works from.

#include "cad/ResBufCursor.h"
#include "geom/Point3d.h"

#include <optional>
#include <vector>

namespace cad {

// Reads a kept list front to back: a getter takes the next item when it has the code asked for;
// otherwise it takes nothing and gives none.
class KeptItemReader : public ResBufCursor {
public:
    using ResBufCursor::ResBufCursor;

    std::optional<double> number(short code) {
        const ResBuf* item = take(code);
        if (!item)
            return std::nullopt;
        if (rbStorageOf(code) == RbStorage::Real)
            return item->resval.rreal;
        if (const std::optional<long> whole = integerOf(item))
            return static_cast<double>(*whole);
        return std::nullopt;
    }
    std::optional<geom::Point3d> point(short code) {
        const ResBuf* item = take(code);
        if (!item || rbStorageOf(code) != RbStorage::Point)
            return std::nullopt;
        return rbPoint(item);
    }
    // A count that precedes a repeated group: none for a negative one.
    std::optional<int> count(short code) {
        const std::optional<double> value = number(code);
        if (!value || *value < 0)
            return std::nullopt;
        return static_cast<int>(*value);
    }
    // The first item of the code from here on, wherever it stands; nothing is taken.
    std::optional<geom::Point3d> firstPoint(short code) const {
        KeptItemReader from = *this;
        return from.seek(code) ? from.point(code) : std::nullopt;
    }
    std::optional<double> firstNumber(short code) const {
        KeptItemReader from = *this;
        return from.seek(code) ? from.number(code) : std::nullopt;
    }
    // Every item of the code from here on, in order (the items between are passed over).
    std::vector<geom::Point3d> allPoints(short code) const {
        std::vector<geom::Point3d> points;
        for (KeptItemReader all = *this; all.seek(code);)
            points.push_back(*all.point(code));
        return points;
    }
    std::vector<double> allNumbers(short code) const {
        std::vector<double> numbers;
        for (KeptItemReader all = *this; all.seek(code);)
            numbers.push_back(all.number(code).value_or(0));
        return numbers;
    }
};

} // namespace cad
