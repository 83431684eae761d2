#pragma once
// Visitors that file an object's declared fields out to, and in from, a binary filer.

#include "cad/FieldVisitor.h"

namespace cad {

class FieldFilerOut : public FieldVisitor {
public:
    explicit FieldFilerOut(DwgFiler& filer) : m_filer(filer) {}

    void format(std::int16_t newest) override { m_filer.writeInt16(newest); }
    void subclass(const char*) override {}
    void point(short, geom::Point3d& value) override { m_filer.writePoint3d(value); }
    void point2d(short, geom::Point2d& value) override { m_filer.writePoint2d(value); }
    void vector(short, geom::Vector3d& value) override { m_filer.writeVector3d(value); }
    void real(short, double& value) override { m_filer.writeDouble(value); }
    void int16(short, std::int16_t& value) override { m_filer.writeInt16(value); }
    void int32(short, std::int32_t& value) override { m_filer.writeInt32(value); }
    void text(short, std::string& value) override { m_filer.writeString(value); }
    void flag(short, bool& value) override { m_filer.writeBool(value); }
    void boolean(short, bool& value) override { m_filer.writeBoolean(value); }
    void flagBit(short, std::int16_t, bool& value) override { m_filer.writeBool(value); }
    void handle(short, std::uint64_t& value) override;
    void id(short, ObjectId& value, IdKind how, const RxClass*) override { m_filer.writeId(value, how); }
    void ids(short, std::vector<ObjectId>& values, IdKind how, const RxClass*) override;
    void recordName(short, ObjectId& record, TableOf) override {
        m_filer.writeId(record, IdKind::HardPointer);
    }
    void scale(short, Scale3d& value) override { m_filer.writeScale3d(value); }
    void bytes(short, std::vector<std::uint8_t>& value) override;
    void chain(ResBufPtr& value) override;
    void group(std::size_t count, const std::function<void(std::size_t)>& resize,
               const std::function<void(std::size_t)>& element) override;
    void derived(short, int) override {}

private:
    DwgFiler& m_filer;
};

// Reads the fields back in the order they were written. The filer's first failure sticks, so the
// fields after it keep their values and the caller reports the filer's status.
class FieldFilerIn : public FieldVisitor {
public:
    explicit FieldFilerIn(DwgFiler& filer) : m_filer(filer) {}

    bool setsFields() const override { return true; }
    // A record that ends before a field lacks it; a failed read is no absence.
    bool absent(short) override { return m_filer.status() == Status::Ok && m_filer.atEnd(); }
    std::uint32_t formatVersion() const override { return m_filer.formatVersion(); }
    void reject() override { m_filer.setError(Status::FilerError); }

    // A layout newer than the class knows stops the read: the filer's status asks for a placeholder.
    void format(std::int16_t newest) override;
    void subclass(const char*) override {}
    void point(short, geom::Point3d& value) override { m_filer.readPoint3d(value); }
    void point2d(short, geom::Point2d& value) override { m_filer.readPoint2d(value); }
    void vector(short, geom::Vector3d& value) override { m_filer.readVector3d(value); }
    void real(short, double& value) override { m_filer.readDouble(value); }
    void int16(short, std::int16_t& value) override { m_filer.readInt16(value); }
    void int32(short, std::int32_t& value) override { m_filer.readInt32(value); }
    void text(short, std::string& value) override { m_filer.readString(value); }
    void flag(short, bool& value) override { m_filer.readBool(value); }
    void boolean(short, bool& value) override { m_filer.readBoolean(value); }
    void flagBit(short, std::int16_t, bool& value) override { m_filer.readBool(value); }
    void handle(short, std::uint64_t& value) override;
    void id(short, ObjectId& value, IdKind, const RxClass*) override { m_filer.readId(value); }
    void ids(short, std::vector<ObjectId>& values, IdKind how, const RxClass*) override;
    void recordName(short, ObjectId& record, TableOf) override { m_filer.readId(record); }
    void scale(short, Scale3d& value) override { m_filer.readScale3d(value); }
    void bytes(short, std::vector<std::uint8_t>& value) override { m_filer.readBytes(value); }
    void chain(ResBufPtr& value) override;
    void group(std::size_t count, const std::function<void(std::size_t)>& resize,
               const std::function<void(std::size_t)>& element) override;
    void derived(short, int) override {}

private:
    // The number of elements that follow; false (with the filer's error set) when it cannot be one.
    bool readCount(std::size_t& count);

    DwgFiler& m_filer;
};

} // namespace cad
