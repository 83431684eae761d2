/*
 * Adds one entity per case of the shared kinds table, then takes every object id afterwards.
 */
#include "KindsDrawing.h"

#include "testing/Drawing.h"
#include "testing/EntityKinds.h"

namespace fuzz {

KindsDrawing::KindsDrawing() {
    for (const testsupport::KindCase& kind : testsupport::allKinds())
        entities.push_back(testsupport::addEntity(db, kind.make(db)));
    objects = db.objectIds();
}

} // namespace fuzz
