#pragma once
// The polyface mesh: vertices anywhere in space (world coordinates) and faces of up to four of
// them, each face naming its vertices by number. In a DXF file it is a POLYLINE with flag 64 whose
// VERTEX records give the vertices (flags 128 + 64) and then the faces (flag 128, the numbers in
// groups 71 to 74).

#include "cad/entities/PolylineMesh.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace cad {

class PolyFaceMesh : public PolylineMesh {
    CAD_RX_DECLARE(PolyFaceMesh)
public:
    // The bit of a POLYLINE's flags (group 70) that makes it a polyface mesh; a polyface mesh has no
    // other.
    static constexpr std::int16_t kPolyFaceFlag = 64;
    // A face: the numbers of its vertices (1 for the first of vertices()), 0 for none (a triangle's
    // fourth); a negative number hides the edge from that vertex to the face's next one.
    using Face = std::array<std::int16_t, 4>;
    // The group of a face's first vertex number, the others following it (71 to 74).
    static constexpr short kFaceVertexCode = 71;

    // Whether a face's vertex number names one of `vertexCount` vertices (either sign), or none (0).
    static bool namesVertexAmong(std::int16_t number, std::size_t vertexCount);

    PolyFaceMesh() = default;
    PolyFaceMesh(std::vector<geom::Point3d> vertices, std::vector<Face> faces);

    // Refused (InvalidInput, nothing changed) when a face would name a vertex the mesh lacks.
    Status setVertices(std::vector<geom::Point3d> vertices);
    const std::vector<Face>& faces() const { return m_faces; }
    Status setFaces(std::vector<Face> faces);

    void fields(FieldVisitor& visitor) override;

    // The mesh's head; its vertices and faces follow its record as VERTEX records and a SEQEND
    // record.
    Status dxfOutFields(DxfFiler& filer) const override;
    Status dxfOutFollowing(DxfFiler& filer) const override;
    Status dxfInFollowing(DxfFiler& filer) override;

protected:
    // Refuses a face that names a vertex the mesh lacks.
    Status settleFields() override;
    // Each face's edges from one of its vertices to the next, back to its first, but those its
    // vertex numbers hide.
    std::vector<Edge> visibleEdges() const override;

private:
    std::vector<Face> m_faces;
};

} // namespace cad
