#pragma once
// A visitor that appends an entity's declared fields to its entity list.

#include "cad/ResBuf.h"
#include "cad/entities/FieldVisitor.h"

namespace cad {

class FieldListWriter : public FieldVisitor {
public:
    // Appends after `tail`, which moves on to the last node appended.
    explicit FieldListWriter(ResBuf*& tail) : m_tail(tail) {}

    void subclass(const char* marker) override;
    void point(short code, geom::Point3d& value) override;
    void point2d(short code, geom::Point2d& value) override;
    void vector(short code, geom::Vector3d& value) override;
    void real(short code, double& value) override;
    void int16(short code, std::int16_t& value) override;
    void text(short code, std::string& value) override;
    void recordName(short code, ObjectId& record, TableOf table) override;
    void scale(short firstCode, Scale3d& value) override;
    void group(std::size_t count, const std::function<void(std::size_t)>& resize,
               const std::function<void(std::size_t)>& element) override;
    void ownedIds(std::vector<ObjectId>&) override {}
    void derived(short code, int value) override;

private:
    ResBuf* append(short code);
    void appendText(short code, std::string_view value);
    void appendPoint(short code, double x, double y, double z);

    ResBuf*& m_tail;
};

} // namespace cad
