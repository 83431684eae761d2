// The DXF filing of the polyface and polygon meshes: a POLYLINE head with the mesh's counts, the
// VERTEX records of its vertices (and of a polyface mesh's faces), and a SEQEND, as other writers
// lay them out.
#include "cad/dxf/PolylineRecords.h"
#include "cad/entities/PolyFaceMesh.h"
#include "cad/entities/PolygonMesh.h"

#include <string>

namespace cad {

namespace {

// The flags of a VERTEX record (group 70): a vertex of a polygon mesh; a vertex of a polyface mesh
// has both bits, its face records the second alone.
constexpr std::int16_t kMeshVertexFlag = 64;
constexpr std::int16_t kFaceRecordFlag = 128;
constexpr std::int16_t kPolyFaceVertexFlags = kMeshVertexFlag | kFaceRecordFlag;
// The groups of the head's counts: a polyface mesh's vertices and faces, a polygon mesh's M and N;
// then a polygon mesh's densities and smooth type, left out at 0.
constexpr short kFirstCount = 71, kSecondCount = 72;
constexpr short kSmoothingCodes[] = {73, 74, 75};

// A VERTEX record's flags (0 when it gives none).
int vertexFlags(const ResBuf* items) {
    for (const ResBuf* rb = items; rb; rb = rb->rbnext)
        if (rb->restype == dxf::kInt16)
            return rb->resval.rint;
    return 0;
}

void writeMeshVertices(DxfFiler& filer, const Entity& mesh, const std::vector<geom::Point3d>& vertices,
                       const char* marker, std::int16_t flags) {
    for (const geom::Point3d& vertex : vertices) {
        writeVertexHead(filer, mesh, {"AcDbVertex", marker});
        filer.writePoint(dxf::kXCoord, vertex);
        filer.writeInt(dxf::kInt16, flags);
    }
}

} // namespace

Status PolylineMesh::dxfInFields(DxfFiler& filer) {
    if (readsAsAnotherPolylineKind(filer, isA()))
        return Status::Ok;
    return Entity::dxfInFields(filer);
}

Status PolyFaceMesh::dxfOutFields(DxfFiler& filer) const {
    dxfOutEntityItems(filer);
    writePolylineHead(filer, "AcDbPolyFaceMesh", 0, kPolyFaceFlag);
    filer.writeInt(kFirstCount, static_cast<long long>(m_vertices.size()));
    filer.writeInt(kSecondCount, static_cast<long long>(m_faces.size()));
    return Status::Ok;
}

// The vertices first, then the faces: a face record's point means nothing, and a vertex number of 0
// (none) is left out.
Status PolyFaceMesh::dxfOutFollowing(DxfFiler& filer) const {
    writeMeshVertices(filer, *this, m_vertices, "AcDbPolyFaceMeshVertex", kPolyFaceVertexFlags);
    for (const Face& face : m_faces) {
        writeVertexHead(filer, *this, {"AcDbFaceRecord"});
        filer.writePoint(dxf::kXCoord, {0, 0, 0});
        filer.writeInt(dxf::kInt16, kFaceRecordFlag);
        for (std::size_t i = 0; i < face.size(); ++i)
            if (face[i] != 0)
                filer.writeInt(static_cast<short>(kFaceVertexCode + i), face[i]);
    }
    writeSequenceEnd(filer, *this);
    return Status::Ok;
}

// A record that is neither a vertex nor a face, and a face naming a vertex the mesh lacks, are
// refused naming the item: its flags, the face's vertex number.
Status PolyFaceMesh::dxfInFollowing(DxfFiler& filer) {
    m_vertices.clear();
    m_faces.clear();
    std::vector<std::size_t> faceStarts;
    const Status read =
        readVertices(filer, [this, &filer, &faceStarts](const ResBuf* items, std::size_t start) {
            const int flags = vertexFlags(items);
            if ((flags & kPolyFaceVertexFlags) == kPolyFaceVertexFlags)
                return takeVertexPoint(filer, items, start, m_vertices, "polyface mesh");
            if ((flags & kFaceRecordFlag) == 0) {
                filer.refuseValue(filer.recordItem(start, dxf::kInt16),
                                  "is neither a polyface mesh's vertex (flags 192) nor its face (flags 128)");
                return false;
            }
            Face face{};
            for (const ResBuf* rb = items; rb; rb = rb->rbnext)
                if (rb->restype >= kFaceVertexCode &&
                    rb->restype < kFaceVertexCode + static_cast<short>(face.size()))
                    face[static_cast<std::size_t>(rb->restype - kFaceVertexCode)] = rb->resval.rint;
            m_faces.push_back(face);
            faceStarts.push_back(start);
            return true;
        });
    if (read != Status::Ok)
        return read;
    for (std::size_t f = 0; f < m_faces.size(); ++f)
        for (std::size_t i = 0; i < m_faces[f].size(); ++i)
            if (!namesVertexAmong(m_faces[f][i], m_vertices.size())) {
                filer.refuseValue(filer.recordItem(faceStarts[f], static_cast<short>(kFaceVertexCode + i)),
                                  "names a vertex a polyface mesh of " + std::to_string(m_vertices.size()) +
                                      " vertices lacks");
                return Status::FilerError;
            }
    return settleFields();
}

Status PolygonMesh::dxfOutFields(DxfFiler& filer) const {
    dxfOutEntityItems(filer);
    writePolylineHead(filer, "AcDbPolygonMesh", 0, m_flags);
    filer.writeInt(kFirstCount, m_mCount);
    filer.writeInt(kSecondCount, m_nCount);
    const std::int16_t smoothing[] = {m_mDensity, m_nDensity, m_smoothType};
    for (std::size_t i = 0; i < std::size(smoothing); ++i)
        if (smoothing[i] != 0)
            filer.writeInt(kSmoothingCodes[i], smoothing[i]);
    return Status::Ok;
}

Status PolygonMesh::dxfOutFollowing(DxfFiler& filer) const {
    writeMeshVertices(filer, *this, m_vertices, "AcDbPolygonMeshVertex", kMeshVertexFlag);
    writeSequenceEnd(filer, *this);
    return Status::Ok;
}

// A grid its vertices do not fill is refused naming its second count (N, group 72).
Status PolygonMesh::dxfInFollowing(DxfFiler& filer) {
    m_vertices.clear();
    const Status read = readVertices(filer, [this, &filer](const ResBuf* items, std::size_t start) {
        return takeVertexPoint(filer, items, start, m_vertices, "polygon mesh");
    });
    if (read != Status::Ok)
        return read;
    const Status status = settleFields();
    if (status != Status::Ok)
        filer.refuseValue(filer.recordItem(filer.recordStart(), kSecondCount),
                          "makes a polygon mesh of " + std::to_string(m_mCount) + " by " +
                              std::to_string(m_nCount) + " vertices, but " +
                              std::to_string(m_vertices.size()) + " follow");
    return status;
}

} // namespace cad
