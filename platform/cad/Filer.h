#pragma once
// Binary filing: objects write their fields as typed items and read them back in the same order.
// Every item carries its type, so a reader that asks for the wrong type, or reads past the end,
// gets a status instead of garbage; the first failure sticks and ends the read.

#include "cad/ObjectId.h"
#include "cad/Status.h"
#include "geom/Point2d.h"
#include "geom/Point3d.h"
#include "geom/Vector3d.h"

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace cad {

// Why objects are being filed: cloning filers remap ids, file filers translate them to handles.
enum class FilerType { File, Copy, DeepClone, WblockClone };

// How an object refers to another; deep cloning follows ownership references.
enum class IdKind : std::uint8_t { SoftPointer, HardPointer, SoftOwnership, HardOwnership };

struct Scale3d {
    double x = 1, y = 1, z = 1;
    bool operator==(const Scale3d&) const = default;
};

class DwgFiler {
public:
    virtual ~DwgFiler() = default;
    virtual FilerType filerType() const = 0;
    Status status() const { return m_status; }
    // Records the first failure; later ones do not replace it.
    void setError(Status status);
    // Whether every item has been read; a filer that cannot tell says no.
    virtual bool atEnd() const { return false; }

    virtual void writeInt16(std::int16_t value) = 0;
    virtual void writeInt32(std::int32_t value) = 0;
    virtual void writeUInt32(std::uint32_t value) = 0;
    virtual void writeBool(bool value) = 0;
    virtual void writeDouble(double value) = 0;
    virtual void writeString(std::string_view value) = 0;
    virtual void writePoint2d(const geom::Point2d& value) = 0;
    virtual void writePoint3d(const geom::Point3d& value) = 0;
    virtual void writeVector3d(const geom::Vector3d& value) = 0;
    virtual void writeScale3d(const Scale3d& value) = 0;
    virtual void writeBytes(const void* data, std::uint32_t length) = 0;
    virtual void writeId(ObjectId id, IdKind kind) = 0;

    // Readers return the filer's status after the read; on failure the value is left as it was.
    virtual Status readInt16(std::int16_t& value) = 0;
    virtual Status readInt32(std::int32_t& value) = 0;
    virtual Status readUInt32(std::uint32_t& value) = 0;
    virtual Status readBool(bool& value) = 0;
    virtual Status readDouble(double& value) = 0;
    virtual Status readString(std::string& value) = 0;
    virtual Status readPoint2d(geom::Point2d& value) = 0;
    virtual Status readPoint3d(geom::Point3d& value) = 0;
    virtual Status readVector3d(geom::Vector3d& value) = 0;
    virtual Status readScale3d(Scale3d& value) = 0;
    virtual Status readBytes(std::vector<std::uint8_t>& value) = 0;
    virtual Status readId(ObjectId& id) = 0;

private:
    Status m_status = Status::Ok;
};

// Reads the format number an object's own fields start with. A number newer than `newest` asks for
// the object to be kept as a placeholder (MakeMePlaceholder); one below 1 is a damaged record.
Status readFormatNumber(DwgFiler& filer, std::int16_t newest, std::int16_t& format);

// Translates ids while filing: to a persistent number on the way out, back to an id on the way in.
class IdTranslator {
public:
    virtual ~IdTranslator() = default;
    virtual std::uint64_t idToNumber(ObjectId id, IdKind kind) = 0;
    virtual ObjectId numberToId(std::uint64_t number) = 0;
};

// Ids travel as the addresses of their slots: for copies made inside one process, never for files.
class SlotIds : public IdTranslator {
public:
    std::uint64_t idToNumber(ObjectId id, IdKind kind) override;
    ObjectId numberToId(std::uint64_t number) override;
};

// A filer over a byte buffer: the drawing file's object records and cloning both use it.
class MemoryFiler : public DwgFiler {
public:
    MemoryFiler(FilerType type, IdTranslator& ids) : m_type(type), m_ids(ids) {}
    // Starts reading the given bytes from their beginning.
    MemoryFiler(FilerType type, IdTranslator& ids, std::vector<std::uint8_t> bytes)
        : m_type(type), m_ids(ids), m_bytes(std::move(bytes)) {}

    FilerType filerType() const override { return m_type; }
    const std::vector<std::uint8_t>& bytes() const { return m_bytes; }
    std::size_t position() const { return m_pos; }
    bool atEnd() const override { return m_pos >= m_bytes.size(); }
    // The bytes from the read position to the end.
    std::vector<std::uint8_t> remainingBytes() const;
    // Appends raw bytes as they are, without an item tag (a placeholder's kept bytes).
    void appendRaw(const std::vector<std::uint8_t>& bytes);

    void writeInt16(std::int16_t value) override;
    void writeInt32(std::int32_t value) override;
    void writeUInt32(std::uint32_t value) override;
    void writeBool(bool value) override;
    void writeDouble(double value) override;
    void writeString(std::string_view value) override;
    void writePoint2d(const geom::Point2d& value) override;
    void writePoint3d(const geom::Point3d& value) override;
    void writeVector3d(const geom::Vector3d& value) override;
    void writeScale3d(const Scale3d& value) override;
    void writeBytes(const void* data, std::uint32_t length) override;
    void writeId(ObjectId id, IdKind kind) override;

    Status readInt16(std::int16_t& value) override;
    Status readInt32(std::int32_t& value) override;
    Status readUInt32(std::uint32_t& value) override;
    Status readBool(bool& value) override;
    Status readDouble(double& value) override;
    Status readString(std::string& value) override;
    Status readPoint2d(geom::Point2d& value) override;
    Status readPoint3d(geom::Point3d& value) override;
    Status readVector3d(geom::Vector3d& value) override;
    Status readScale3d(Scale3d& value) override;
    Status readBytes(std::vector<std::uint8_t>& value) override;
    Status readId(ObjectId& id) override;

private:
    enum class Tag : std::uint8_t;
    void putTag(Tag tag);
    void putRaw(const void* data, std::size_t length);
    bool takeTag(Tag tag);
    bool takeRaw(void* data, std::size_t length);
    template <class T> Status readPod(Tag tag, T& value);

    FilerType m_type;
    IdTranslator& m_ids;
    std::vector<std::uint8_t> m_bytes;
    std::size_t m_pos = 0;
};

} // namespace cad
