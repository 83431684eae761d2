/*
 * Keeps a polyface mesh's faces consistent with its vertex list and turns its faces into drawable
 * edges. Both setters and settleFields run one check: every face number must have a magnitude no
 * larger than the vertex count. The constructor skips that check, so visibleEdges drops any face
 * that fails it. fields lays out the vertices first and then the faces, each face as groups 71 to
 * 74.
 */
#include "cad/entities/PolyFaceMesh.h"

#include <algorithm>
#include <cstdlib>
#include <utility>

namespace cad {

CAD_RX_DEFINE(PolyFaceMesh, PolylineMesh, "POLYLINE")

PolyFaceMesh::PolyFaceMesh(std::vector<geom::Point3d> vertices, std::vector<Face> faces)
    : m_faces(std::move(faces)) {
    m_vertices = std::move(vertices);
}

namespace {

// Whether the face names none but the first `count` vertices.
bool namesVerticesAmong(const PolyFaceMesh::Face& face, std::size_t count) {
    return std::ranges::all_of(
        face, [count](std::int16_t number) { return PolyFaceMesh::namesVertexAmong(number, count); });
}

bool allNameVerticesAmong(const std::vector<PolyFaceMesh::Face>& faces, std::size_t count) {
    return std::ranges::all_of(faces, [count](const auto& face) { return namesVerticesAmong(face, count); });
}

} // namespace

bool PolyFaceMesh::namesVertexAmong(std::int16_t number, std::size_t vertexCount) {
    // The magnitude is compared, so 3 and -3 both need at least three vertices, and 0 always
    // passes.
    return static_cast<std::size_t>(std::abs(number)) <= vertexCount;
}

Status PolyFaceMesh::setVertices(std::vector<geom::Point3d> vertices) {
    // The check runs against the new count, so shrinking the list below the highest number any
    // face uses is refused.
    return assign(m_vertices, vertices, allNameVerticesAmong(m_faces, vertices.size()));
}

Status PolyFaceMesh::setFaces(std::vector<Face> faces) {
    return assign(m_faces, faces, allNameVerticesAmong(faces, m_vertices.size()));
}

Status PolyFaceMesh::settleFields() {
    return allNameVerticesAmong(m_faces, m_vertices.size()) ? Status::Ok : Status::InvalidInput;
}

void PolyFaceMesh::fields(FieldVisitor& visitor) {
    visitor.subclass("AcDbPolyFaceMesh");
    visitor.derived(dxf::kInt16, kPolyFaceFlag);
    fieldGroup(visitor, m_vertices,
               [&visitor](geom::Point3d& vertex) { visitor.point(dxf::kXCoord, vertex); });
    fieldGroup(visitor, m_faces, [&visitor](Face& face) {
        for (std::size_t i = 0; i < face.size(); ++i)
            visitor.int16(static_cast<short>(kFaceVertexCode + i), face[i]);
    });
}

std::vector<PolylineMesh::Edge> PolyFaceMesh::visibleEdges() const {
    std::vector<Edge> edges;
    for (const Face& face : m_faces) {
        // A face naming a vertex the mesh lacks (made so by the constructor) draws nothing.
        if (!namesVerticesAmong(face, m_vertices.size()))
            continue;
        std::vector<std::int16_t> numbers;
        for (const std::int16_t number : face)
            if (number != 0)
                numbers.push_back(number);
        // Example: face {1, -2, 3, 0} gives numbers {1, -2, 3} and edges (0, 1) and (2, 0), while
        // the -2 hides the edge from the second vertex to the third. The last number wraps back to
        // the first. An all-zero face leaves numbers empty, so the modulo never runs.
        for (std::size_t i = 0; i < numbers.size(); ++i)
            if (numbers[i] > 0)
                edges.emplace_back(numbers[i] - 1, std::abs(numbers[(i + 1) % numbers.size()]) - 1);
    }
    return edges;
}

} // namespace cad
