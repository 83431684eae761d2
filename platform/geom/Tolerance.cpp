#include "geom/Tolerance.h"

namespace geom {

Tolerance& Tolerance::global() {
    // A function-local static, built on first call and shared by every later caller.
    static Tolerance tolerance;
    return tolerance;
}

} // namespace geom
