// The DXF filing of a multi-line text: its contents in chunks, the direction of its base line, and
// the columns newer writers give it as an embedded object after its own items.
#include "cad/FieldListReading.h"
#include "cad/ResBufCursor.h"
#include "cad/dxf/DxfFields.h"
#include "cad/entities/MText.h"
#include "cad/entities/NormalPlane.h"

#include <string>
#include <vector>

namespace cad {

namespace {

// The group of an MTEXT record's base-line direction.
constexpr short kTextDirection = 11;

// The embedded object of a text's columns: its opening item (70), the text's base-line direction,
// position and width (10, 11 and 40, which it repeats; a reader that finds the text without them
// takes them from here), then the columns' own items.
void writeColumns(DxfFiler& filer, const MText& text, const geom::Vector3d& direction) {
    writeDxfEmbeddedObjectMarker(filer);
    DxfFieldWriter writer(filer);
    MTextColumns columns = text.columns();
    mtextColumnFields(writer, columns);
    ResBuf* opening = writer.pending().rbnext;
    ResBufPtr repeated(newRb(dxf::kXCoord));
    setRbPoint(repeated.get(), geom::Point3d{direction.x, direction.y, direction.z});
    ResBuf* position = repeated->rbnext = newRb(kTextDirection);
    setRbPoint(position, text.location());
    ResBuf* width = position->rbnext = newRb(dxf::kReal);
    width->resval.rreal = text.width();
    width->rbnext = opening->rbnext;
    opening->rbnext = repeated.release();
    writer.flush();
}

} // namespace

// The contents go out in chunks of at most 250 bytes, as the format keeps a long text.
Status MText::dxfOutFields(DxfFiler& filer) const {
    constexpr std::size_t kChunkBytes = 250;
    dxfOutEntityItems(filer);
    DxfFieldWriter writer(filer);
    const_cast<MText*>(this)->fields(writer);
    for (ResBuf* rb = &writer.pending(); rb->rbnext; rb = rb->rbnext) {
        if (rb->rbnext->restype != dxf::kText)
            continue;
        std::vector<std::string> chunks = dxfTextChunks(m_contents, kChunkBytes);
        for (std::size_t i = 0; i + 1 < chunks.size(); ++i) {
            ResBuf* chunk = newRb(3);
            chunk->rbnext = rb->rbnext;
            rb = rb->rbnext = chunk;
            setRbString(chunk, chunks[i]);
        }
        setRbString(rb->rbnext, chunks.back());
        break;
    }
    writer.flush();
    // Off the plan, the direction of the base line is written as a vector too: readers disagree
    // on what a rotation means against another normal, not on the vector.
    const geom::Vector3d direction = planeDirection(m_normal, m_rotation);
    if (!m_normal.isEqualTo(geom::Vector3d::kZAxis))
        filer.writePoint(kTextDirection, geom::Point3d{direction.x, direction.y, direction.z});
    if (m_columns.isSet())
        writeColumns(filer, *this, direction);
    return Status::Ok;
}

// The text's own items end before its embedded object, whose groups would be taken for the text's
// (its 44, a column's width, for the line spacing); the columns are read from it.
Status MText::dxfInFields(DxfFiler& filer) {
    const std::size_t start = filer.mark();
    ResBufPtr run = readDxfRun(filer);
    filer.rewind(start);
    const Status status = BasicEntity::dxfInFields(filer);
    if (status != Status::Ok)
        return status;
    std::string chunks;
    // The base line's direction (in world coordinates) turns the text as the rotation does; the
    // later of the two in the record holds (the declared fields took the rotation).
    const ResBuf* direction = nullptr;
    for (const ResBuf* rb = run.get(); rb; rb = rb->rbnext) {
        if (rb->restype == 3 && rb->resval.rstring)
            chunks += rb->resval.rstring;
        if (rb->restype == kTextDirection)
            direction = rb;
        else if (rb->restype == dxf::kAngle)
            direction = nullptr;
    }
    if (direction) {
        const geom::Vector3d along = rbPoint(direction).asVector();
        if (!along.isZeroLength())
            m_rotation = planeAngle(m_normal, along);
    }
    if (!chunks.empty())
        m_contents = chunks + m_contents;
    if (nextIsDxfEmbeddedObject(filer)) {
        const ResBufPtr embedded = readDxfRun(filer);
        MTextColumns columns;
        FieldListReader reader(embedded.get(), filer.database());
        mtextColumnFields(reader, columns);
        m_columns.set(columns);
    }
    return filer.status() == DxfStatus::Ok ? status : Status::FilerError;
}

} // namespace cad
