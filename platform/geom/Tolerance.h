#pragma once
// The tolerances by which points and vectors count as equal. One process-wide instance is the default
// for every comparison; it stays mutable so commands and tests can tighten or loosen it.

namespace geom {

struct Tolerance {
    double equalPoint = 1e-10;
    double equalVector = 1e-12;

    static Tolerance& global();
};

// The distance within which points count as equal now: the global tolerance's.
inline double pointTolerance() {
    return Tolerance::global().equalPoint;
}

} // namespace geom
