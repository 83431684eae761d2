#pragma once
// Visitors that file an entity's declared fields out to, and in from, a binary filer.

#include "cad/entities/FieldVisitor.h"

namespace cad {

class FieldFilerOut : public FieldVisitor {
public:
    explicit FieldFilerOut(DwgFiler& filer) : m_filer(filer) {}

    void subclass(const char*) override {}
    void point(short, geom::Point3d& value) override { m_filer.writePoint3d(value); }
    void point2d(short, geom::Point2d& value) override { m_filer.writePoint2d(value); }
    void vector(short, geom::Vector3d& value) override { m_filer.writeVector3d(value); }
    void real(short, double& value) override { m_filer.writeDouble(value); }
    void int16(short, std::int16_t& value) override { m_filer.writeInt16(value); }
    void text(short, std::string& value) override { m_filer.writeString(value); }
    void recordName(short, ObjectId& record, TableOf) override {
        m_filer.writeId(record, IdKind::HardPointer);
    }
    void scale(short, Scale3d& value) override { m_filer.writeScale3d(value); }
    void group(std::size_t count, const std::function<void(std::size_t)>& resize,
               const std::function<void(std::size_t)>& element) override;
    void ownedIds(std::vector<ObjectId>& ids) override;
    void derived(short, int) override {}

private:
    DwgFiler& m_filer;
};

// Reads the fields back in the order they were written. The filer's first failure sticks, so the
// fields after it keep their values and the caller reports the filer's status.
class FieldFilerIn : public FieldVisitor {
public:
    explicit FieldFilerIn(DwgFiler& filer) : m_filer(filer) {}

    void subclass(const char*) override {}
    void point(short, geom::Point3d& value) override { m_filer.readPoint3d(value); }
    void point2d(short, geom::Point2d& value) override { m_filer.readPoint2d(value); }
    void vector(short, geom::Vector3d& value) override { m_filer.readVector3d(value); }
    void real(short, double& value) override { m_filer.readDouble(value); }
    void int16(short, std::int16_t& value) override { m_filer.readInt16(value); }
    void text(short, std::string& value) override { m_filer.readString(value); }
    void recordName(short, ObjectId& record, TableOf) override { m_filer.readId(record); }
    void scale(short, Scale3d& value) override { m_filer.readScale3d(value); }
    void group(std::size_t count, const std::function<void(std::size_t)>& resize,
               const std::function<void(std::size_t)>& element) override;
    void ownedIds(std::vector<ObjectId>& ids) override;
    void derived(short, int) override {}

private:
    // The number of elements that follow; false (with the filer's error set) when it cannot be one.
    bool readCount(std::size_t& count);

    DwgFiler& m_filer;
};

} // namespace cad
