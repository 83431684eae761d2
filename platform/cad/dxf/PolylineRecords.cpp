/*
 * Shared helpers for the DXF records of the POLYLINE family: the head items a POLYLINE writes, the
 * VERTEX and SEQEND records that follow it, taking a vertex's point on reading, and choosing the
 * polyline class that a record's flags call for. The polyline and mesh classes call the write
 * helpers from dxfOutFields and dxfOutFollowing. They call readsAsAnotherPolylineKind first in
 * dxfInFields, before reading any of their own items.
 */
#include "cad/dxf/PolylineRecords.h"

#include "cad/ResBufCursor.h"
#include "cad/entities/PolyFaceMesh.h"
#include "cad/entities/PolygonMesh.h"
#include "cad/entities/Polyline2d.h"
#include "cad/entities/Polyline3d.h"

#include <string>

namespace cad {

void writeSequenceEnd(DxfFiler& filer, const Entity& owner) {
    writeDxfHead(filer, "SEQEND", owner.handle());
    filer.writeSubclass("AcDbEntity");
    filer.writeItem(dxf::kLayerName, owner.layer());
}

// A missing SEQEND is accepted: nothing is read, and the next record is left for the caller.
void readSequenceEnd(DxfFiler& filer) {
    if (nextDxfRecordIs(filer, "SEQEND"))
        readDxfRun(filer, DxfRunEnd::Record);
}

void writePolylineHead(DxfFiler& filer, const char* marker, double elevation, std::int16_t flags) {
    filer.writeSubclass(marker);
    // Group 66 = 1 says that VERTEX records follow; the head's point carries only the elevation,
    // in z.
    filer.writeInt(66, 1);
    filer.writePoint(dxf::kXCoord, {0, 0, elevation});
    filer.writeInt(dxf::kInt16, flags);
}

void writeVertexHead(DxfFiler& filer, const Entity& polyline, std::initializer_list<const char*> markers) {
    writeDxfHead(filer, "VERTEX", polyline.handle());
    filer.writeSubclass("AcDbEntity");
    filer.writeItem(dxf::kLayerName, polyline.layer());
    for (const char* marker : markers)
        filer.writeSubclass(marker);
}

bool takeVertexPoint(DxfFiler& filer, const ResBuf* items, std::size_t start,
                     std::vector<geom::Point3d>& vertices, std::string_view kind) {
    // Only the first group 10 counts; any later point in the record is ignored.
    for (const ResBuf* rb = items; rb; rb = rb->rbnext)
        if (rb->restype == dxf::kXCoord) {
            vertices.push_back(rbPoint(rb));
            return true;
        }
    filer.refuseValue(filer.recordItem(start, dxf::kXCoord),
                      "is a vertex of a " + std::string(kind) + " that has no point (group 10)");
    return false;
}

bool readsAsAnotherPolylineKind(DxfFiler& filer, const RxClass* own) {
    // The run is read only to peek at the flags and is rewound, so the record's items are left for
    // whichever class reads them.
    const std::size_t start = filer.mark();
    ResBufPtr run = readDxfRun(filer);
    filer.rewind(start);
    int flags = 0;
    for (const ResBuf* rb = run.get(); rb; rb = rb->rbnext)
        if (rb->restype == dxf::kInt16) {
            flags = rb->resval.rint;
            break;
        }
    // When several bits are set, the 3-D flag wins, then the polygon mesh's, then the polyface's;
    // flags 0, or no group 70 at all, mean a 2-D polyline.
    const RxClass* kind = (flags & Polyline3d::kPolyline3dFlag)     ? Polyline3d::desc()
                          : (flags & PolygonMesh::kPolygonMeshFlag) ? PolygonMesh::desc()
                          : (flags & PolyFaceMesh::kPolyFaceFlag)   ? PolyFaceMesh::desc()
                                                                    : Polyline2d::desc();
    if (kind == own)
        return false;
    // True tells the caller that the record is handed to another class, so it reads nothing
    // itself.
    filer.readAs(kind);
    return true;
}

} // namespace cad
