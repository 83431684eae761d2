/*
 * Registers each basic entity class through its rxInit, in a fixed order, stopping at the first
 * failure.
 */
#include "cad/entities/BasicEntityClasses.h"

#include "cad/entities/AlignedDimension.h"
#include "cad/entities/Arc.h"
#include "cad/entities/AttributeDefinition.h"
#include "cad/entities/AttributeReference.h"
#include "cad/entities/BlockReference.h"
#include "cad/entities/Circle.h"
#include "cad/entities/Line.h"
#include "cad/entities/MText.h"
#include "cad/entities/Point.h"
#include "cad/entities/PolyFaceMesh.h"
#include "cad/entities/PolygonMesh.h"
#include "cad/entities/Polyline.h"
#include "cad/entities/Polyline2d.h"
#include "cad/entities/Polyline3d.h"
#include "cad/entities/Solid.h"
#include "cad/entities/Text.h"

#include <initializer_list>

namespace cad {

Status registerBasicEntityClasses() {
    // Parents come before children, matching the parents named in their CAD_RX_DEFINE lines:
    // BasicEntity before Curve, Curve before Arc, and Text before the two attribute kinds.
    for (Status (*init)() : std::initializer_list<Status (*)()>{
             &BasicEntity::rxInit, &Curve::rxInit, &Line::rxInit, &Circle::rxInit, &Arc::rxInit,
             &Polyline::rxInit, &Polyline2d::rxInit, &Polyline3d::rxInit, &PolylineMesh::rxInit,
             &PolyFaceMesh::rxInit, &PolygonMesh::rxInit, &Point::rxInit, &Text::rxInit, &MText::rxInit,
             &AttributeDefinition::rxInit, &AttributeReference::rxInit, &BlockReference::rxInit,
             &AlignedDimension::rxInit, &Solid::rxInit}) {
        // On a failure, the classes already registered stay registered and the rest are not tried.
        const Status status = init();
        if (status != Status::Ok)
            return status;
    }
    return Status::Ok;
}

} // namespace cad
