#pragma once
// A visitor that appends an object's declared fields to its entity list.

#include "cad/FieldVisitor.h"

namespace cad {

class FieldListWriter : public FieldVisitor {
public:
    // Appends after `tail`, which moves on to the last node appended.
    explicit FieldListWriter(ResBuf*& tail) : m_tail(tail), m_first(tail) {}

    bool isListing() const override { return true; }
    void format(std::int16_t) override {}
    void subclass(const char* marker) override;
    void point(short code, geom::Point3d& value) override;
    void point2d(short code, geom::Point2d& value) override;
    void vector(short code, geom::Vector3d& value) override;
    void real(short code, double& value) override;
    void int16(short code, std::int16_t& value) override;
    void int32(short code, std::int32_t& value) override;
    void text(short code, std::string& value) override;
    void flag(short code, bool& value) override;
    void flagBit(short code, std::int16_t mask, bool& value) override;
    void handle(short code, std::uint64_t& value) override;
    void id(short code, ObjectId& value, IdKind how, const RxClass* kind) override;
    void ids(short code, std::vector<ObjectId>& values, IdKind how, const RxClass* kind) override;
    void recordName(short code, ObjectId& record, TableOf table) override;
    void scale(short firstCode, Scale3d& value) override;
    void bytes(short, std::vector<std::uint8_t>&) override {}
    void chain(ResBufPtr& value) override;
    void group(std::size_t count, const std::function<void(std::size_t)>& resize,
               const std::function<void(std::size_t)>& element) override;
    void derived(short code, int value) override;

private:
    ResBuf* append(short code);
    void appendText(short code, std::string_view value);
    void appendPoint(short code, double x, double y, double z);
    // The last node of that code this writer appended; null when there is none.
    ResBuf* appended(short code) const;

    ResBuf*& m_tail;
    // The node the writer started after: what follows it is the writer's.
    ResBuf* m_first;
};

} // namespace cad
