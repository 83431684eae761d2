#pragma once
// A declared record (RecordItems.h) walked by one of the platform's field visitors: binary filing
// out and in (cad::FieldFilerOut, cad::FieldFilerIn) and the entity listing the drawing dump shows
// (cad::FieldListWriter), with the counted lists a record files beside its items. A visitor that
// sets fields reads only the items the record's version holds; the others keep their values.

#include "toolkit/RecordItems.h"

#include "cad/Database.h"
#include "cad/FieldFiling.h"
#include "cad/FieldListing.h"
#include "cad/FieldVisitor.h"

#include <vector>

namespace trelmo {

class ItemFields : public EachItem<ItemFields> {
public:
    ItemFields(cad::FieldVisitor& fields, int version) : m_fields(fields), m_version(version) {}

    // Items are listed under one group code per kind: yes/no 290, 16-bit 70, 32-bit 90, real 40,
    // text 1, point 10, vector 11, scale factors 41 to 43, block 2 (its name).
    template <class T> void visit(T&& value, const Item& item) {
        if (m_fields.setsFields() && item.since > m_version)
            return;
        declare(value);
    }

private:
    void declare(Boolean value) { m_fields.boolean(290, value.value); }
    void declare(bool& value) { m_fields.flag(290, value); }
    void declare(std::int16_t& value) { m_fields.int16(70, value); }
    void declare(std::int32_t& value) { m_fields.int32(90, value); }
    void declare(double& value) { m_fields.real(40, value); }
    void declare(std::string& value) { m_fields.text(1, value); }
    void declare(geom::Point3d& value) { m_fields.point(10, value); }
    void declare(geom::Vector3d& value) { m_fields.vector(11, value); }
    void declare(cad::Scale3d& value) { m_fields.scale(41, value); }
    void declare(BlockRecord value) { m_fields.recordName(2, value.value, &cad::Database::blockTableId); }

    cad::FieldVisitor& m_fields;
    int m_version;
};

// Writes every item of the record to the filer.
template <class Declare> void fileOut(cad::DwgFiler& filer, Declare&& declare) {
    cad::FieldFilerOut out(filer);
    ItemFields items(out, kEveryVersion);
    declare(items);
}

// Reads the items a record of that version holds; the filer's first failure sticks, so the caller
// reports the filer's status.
template <class Declare> void fileIn(cad::DwgFiler& filer, int version, Declare&& declare) {
    cad::FieldFilerIn in(filer);
    ItemFields items(in, version);
    declare(items);
}

// Appends every item of the record to an entity listing after `tail` (which moves on): what the
// drawing dump shows of a module's entity.
template <class Declare> void listItems(cad::ResBuf*& tail, Declare&& declare) {
    cad::FieldListWriter writer(tail);
    ItemFields items(writer, kEveryVersion);
    declare(items);
}

// Appends a list a record files beside its items (a line's points, a record's texts) to an entity
// listing after `tail` (which moves on): its length under 90, then each element under the code an
// item of its kind is listed under.
template <class T> void listCounted(cad::ResBuf*& tail, const std::vector<T>& values) {
    cad::FieldListWriter writer(tail);
    writer.derived(90, static_cast<int>(values.size()));
    ItemFields items(writer, kEveryVersion);
    for (T value : values)
        items.visit(value, Item{});
}

} // namespace trelmo
