#pragma once
// Binary filing: objects write their fields as typed items and read them back in the same order.
// Every item carries its type, so a reader that asks for the wrong type, or reads past the end,
// gets a status instead of garbage; the first failure sticks and ends the read.
// Items are compact: integers, lengths and id numbers as variable-length numbers, reals that are
// whole numbers (0, 1, a grid coordinate) in a byte or two.

#include "cad/ObjectId.h"
#include "cad/Status.h"
#include "geom/Point2d.h"
#include "geom/Point3d.h"
#include "geom/Vector3d.h"

#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace cad {

// Why objects are being filed: cloning filers remap ids, file filers translate them to handles, the
// undo filer keeps an object's state with its ids as they are (owned and erased ones included).
enum class FilerType { File, Copy, DeepClone, WblockClone, Undo };

// How an object refers to another; deep cloning follows ownership references.
enum class IdKind : std::uint8_t { SoftPointer, HardPointer, SoftOwnership, HardOwnership };

// The drawing file's format version: what a file of each version holds (DrawingFile.cpp). A reader
// of an older file gives the fields a later version added their defaults.
inline constexpr std::uint32_t kDrawingFormatVersion = 8;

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
    // The drawing-file format the items were written in: the current one, but for a reader of an
    // older drawing file, which says which it reads.
    std::uint32_t formatVersion() const { return m_formatVersion; }
    void setFormatVersion(std::uint32_t version) { m_formatVersion = version; }

    virtual void writeInt16(std::int16_t value) = 0;
    virtual void writeUInt16(std::uint16_t value) = 0;
    virtual void writeInt32(std::int32_t value) = 0;
    virtual void writeUInt32(std::uint32_t value) = 0;
    // One byte.
    virtual void writeBool(bool value) = 0;
    // The host's 32-bit Boolean.
    virtual void writeBoolean(bool value) = 0;
    virtual void writeDouble(double value) = 0;
    virtual void writeString(std::string_view value) = 0;
    virtual void writePoint2d(const geom::Point2d& value) = 0;
    virtual void writePoint3d(const geom::Point3d& value) = 0;
    virtual void writeVector3d(const geom::Vector3d& value) = 0;
    virtual void writeScale3d(const Scale3d& value) = 0;
    virtual void writeBytes(const void* data, std::uint32_t length) = 0;
    virtual void writeId(ObjectId id, IdKind kind) = 0;

    // Readers return the filer's status after the read; on failure the value is left as it was.
    // A 16-bit item reads back with either sign: readInt16 takes a UInt16 item (65535 gives -1) and
    // readUInt16 an Int16 item (-1 gives 65535), as the host's filers take the same two bytes.
    virtual Status readInt16(std::int16_t& value) = 0;
    virtual Status readUInt16(std::uint16_t& value) = 0;
    virtual Status readInt32(std::int32_t& value) = 0;
    virtual Status readUInt32(std::uint32_t& value) = 0;
    virtual Status readBool(bool& value) = 0;
    // Any non-zero 32-bit value is true.
    virtual Status readBoolean(bool& value) = 0;
    virtual Status readDouble(double& value) = 0;
    virtual Status readString(std::string& value) = 0;
    virtual Status readPoint2d(geom::Point2d& value) = 0;
    virtual Status readPoint3d(geom::Point3d& value) = 0;
    virtual Status readVector3d(geom::Vector3d& value) = 0;
    virtual Status readScale3d(Scale3d& value) = 0;
    virtual Status readBytes(std::vector<std::uint8_t>& value) = 0;
    virtual Status readId(ObjectId& id) = 0;

protected:
    void clearStatus() { m_status = Status::Ok; }

private:
    Status m_status = Status::Ok;
    std::uint32_t m_formatVersion = kDrawingFormatVersion;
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
    // Whether the number may name an object here: a drawing file's reader knows the handles its
    // file holds. Items kept without their class's reader ask it before taking an id (KeptItems).
    virtual bool names(std::uint64_t) { return true; }
};

// Filed items kept as they are, without their class's reader: the bytes of every item but the ids,
// and each id, decoded through the reading filer's ids, with its kind and where it stands among
// those bytes. Written back through a filer, the ids go through that filer's translation, so they
// follow the objects into a file, an undo state or a clone.
struct KeptItems {
    struct Id {
        std::size_t at = 0;
        ObjectId id;
        IdKind kind = IdKind::SoftPointer;
    };
    std::vector<std::uint8_t> bytes;
    std::vector<Id> ids;
};

// Ids travel as the addresses of their slots: for copies made inside one process, never for files.
class SlotIds : public IdTranslator {
public:
    std::uint64_t idToNumber(ObjectId id, IdKind kind) override;
    ObjectId numberToId(std::uint64_t number) override;
};

// Writes ids as their slots and remembers how each was referred to: what an object refers to and
// owns, found by filing it out.
class RecordingIds : public SlotIds {
public:
    std::uint64_t idToNumber(ObjectId id, IdKind kind) override {
        if (!id.isNull())
            referred.emplace_back(id, kind);
        return SlotIds::idToNumber(id, kind);
    }
    std::vector<std::pair<ObjectId, IdKind>> referred;
};

// A filer over a byte buffer: the drawing file's object records and cloning both use it.
class MemoryFiler : public DwgFiler {
public:
    MemoryFiler(FilerType type, IdTranslator& ids) : m_type(type), m_ids(ids) {}
    // Starts reading the given bytes from their beginning.
    MemoryFiler(FilerType type, IdTranslator& ids, std::vector<std::uint8_t> bytes)
        : m_type(type), m_ids(ids), m_bytes(std::move(bytes)) {}
    // Reads the given bytes where they lie, without a copy: they must outlive the filer.
    MemoryFiler(FilerType type, IdTranslator& ids, std::span<const std::uint8_t> bytes)
        : m_type(type), m_ids(ids), m_view(bytes.data()), m_viewSize(bytes.size()) {}

    FilerType filerType() const override { return m_type; }
    // The bytes written so far.
    const std::vector<std::uint8_t>& bytes() const { return m_bytes; }
    // Empties a writing filer for the next object, its status cleared, keeping its buffer.
    void restart();
    std::size_t position() const { return m_pos; }
    bool atEnd() const override { return m_pos >= inputSize(); }
    // The bytes from the read position to the end.
    std::vector<std::uint8_t> remainingBytes() const;
    // Appends raw bytes as they are, without an item tag (a placeholder's kept bytes).
    void appendRaw(const std::vector<std::uint8_t>& bytes);
    // Reads every item left, whatever its type, into kept items. When one cannot be read (an
    // unknown tag, a cut item, an id the ids do not name) it reads nothing and says false; the
    // filer's status stays as it was.
    bool readItemsLeft(KeptItems& items);
    // Writes kept items back: their bytes as they are, their ids through writeId.
    void writeItems(const KeptItems& items);

    void writeInt16(std::int16_t value) override;
    void writeUInt16(std::uint16_t value) override;
    void writeInt32(std::int32_t value) override;
    void writeUInt32(std::uint32_t value) override;
    void writeBool(bool value) override;
    void writeBoolean(bool value) override;
    void writeDouble(double value) override;
    void writeString(std::string_view value) override;
    void writePoint2d(const geom::Point2d& value) override;
    void writePoint3d(const geom::Point3d& value) override;
    void writeVector3d(const geom::Vector3d& value) override;
    void writeScale3d(const Scale3d& value) override;
    void writeBytes(const void* data, std::uint32_t length) override;
    void writeId(ObjectId id, IdKind kind) override;

    Status readInt16(std::int16_t& value) override;
    Status readUInt16(std::uint16_t& value) override;
    Status readInt32(std::int32_t& value) override;
    Status readUInt32(std::uint32_t& value) override;
    Status readBool(bool& value) override;
    Status readBoolean(bool& value) override;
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
    // The bytes being read: the viewed ones, else the filer's own.
    const std::uint8_t* input() const { return m_view ? m_view : m_bytes.data(); }
    std::size_t inputSize() const { return m_view ? m_viewSize : m_bytes.size(); }
    void putTag(Tag tag);
    void putRaw(const void* data, std::size_t length);
    void putNumber(std::uint64_t value);
    void putReal(double value);
    bool takeTag(Tag tag);
    bool takeRaw(void* data, std::size_t length);
    bool takeNumber(std::uint64_t& value);
    bool takeSigned(std::int64_t& value, std::int64_t low, std::int64_t high);
    bool takeReal(double& value);
    bool takeReals(Tag tag, double* values, int count);
    // Runs one item's read: on failure the position goes back to the item's start and the filer's
    // status becomes FilerError.
    template <class Read> Status readItem(Read read);
    // A 16-bit item of either sign, as the 16 bits it holds.
    bool takeSixteenBits(std::uint16_t& bits);
    // An id item's kind and number.
    bool takeIdItem(IdKind& kind, std::uint64_t& number);
    // Reads the next item of any type, the value left aside.
    Status passItem();

    FilerType m_type;
    IdTranslator& m_ids;
    std::vector<std::uint8_t> m_bytes;
    const std::uint8_t* m_view = nullptr;
    std::size_t m_viewSize = 0;
    std::size_t m_pos = 0;
};

} // namespace cad
