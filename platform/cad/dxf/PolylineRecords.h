#pragma once
// The records of the DXF name POLYLINE, which stands for the 2-D and 3-D polylines and the polyface
// and polygon meshes: the head each writes after its common items, the VERTEX records that follow
// it, and the SEQEND that ends them (as it ends a block reference's ATTRIB records).

#include "cad/Entity.h"
#include "cad/dxf/DxfFields.h"
#include "cad/dxf/DxfFiler.h"
#include "cad/dxf/DxfRecords.h"

#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <string_view>
#include <vector>

namespace cad {

class RxClass;

void writeSequenceEnd(DxfFiler& filer, const Entity& owner);
// Reads a SEQEND record when one follows; files that end a sequence without one are read too.
void readSequenceEnd(DxfFiler& filer);

// The head of a polyline after its common items: its subclass marker, "vertices follow", the point
// that holds its elevation and its flags.
void writePolylineHead(DxfFiler& filer, const char* marker, double elevation, std::int16_t flags);
// A VERTEX record of the polyline up to its own items, which open with the subclass markers given.
void writeVertexHead(DxfFiler& filer, const Entity& polyline, std::initializer_list<const char*> markers);

// Reads the VERTEX records that follow a polyline, giving each one's items and where they start
// to `takeVertex`, which returns false (with the filer's error set) for a vertex it cannot take;
// then the SEQEND.
template <class TakeVertex> Status readVertices(DxfFiler& filer, TakeVertex takeVertex) {
    while (nextDxfRecordIs(filer, "VERTEX")) {
        skipDxfHead(filer);
        const std::size_t start = filer.mark();
        ResBufPtr items = readDxfRun(filer, DxfRunEnd::Record);
        if (filer.status() != DxfStatus::Ok || !takeVertex(items.get(), start))
            return Status::FilerError;
    }
    readSequenceEnd(filer);
    return Status::Ok;
}

// Takes the point of a VERTEX record's items, which start at the mark `start` (a world point: a 3-D
// polyline's or a mesh's vertex), into `vertices`. A vertex without one is refused naming the line
// of the record and the `kind` of polyline, since the shape would be made up: false, with the
// filer's error set.
bool takeVertexPoint(DxfFiler& filer, const ResBuf* items, std::size_t start,
                     std::vector<geom::Point3d>& vertices, std::string_view kind);

// Where the POLYLINE record about to be read stands for another class than `own` (the bits of its
// group 70 name it, taken as other readers take them: 8 a 3-D polyline, else 16 a polygon mesh,
// else 64 a polyface mesh, else a 2-D polyline), asks for it to be read as that class
// (DxfFiler::readAs) and answers true.
bool readsAsAnotherPolylineKind(DxfFiler& filer, const RxClass* own);

} // namespace cad
