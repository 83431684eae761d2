#include "KindsDrawing.h"

#include "cad/entities/tests/EntityTestSupport.h"

namespace fuzz {

KindsDrawing::KindsDrawing() {
    for (const cad::test::KindCase& kind : cad::test::allKinds())
        entities.push_back(cad::test::addToModelSpace(db, kind.make(db)));
    objects = db.objectIds();
}

} // namespace fuzz
