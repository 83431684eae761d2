#pragma once
// A visitor that sets an entity's declared fields from the items of an entity list: the other half
// of FieldListWriter, used when an entity is changed from its list.

#include "cad/FieldVisitor.h"
#include "cad/ResBuf.h"

#include <vector>

namespace cad {

// Items are matched to fields by group code: each field takes the first item of its code that no
// earlier field took, so a list read from an entity, edited in place and given back sets every
// field it holds, and fields whose items are missing keep their values (optional fields take their
// declared defaults). A repeating group is
// rebuilt from the list: one element per item of the element's first code, each element taking
// the items up to the next one; a list without such items leaves the group as it is. Subclass
// markers, derived values, references, raw bytes and chains are not read. The reader assigns raw values: the
// entity puts them through its own rules afterwards (BasicEntity::setFieldsFromList).
class FieldListReader : public FieldVisitor {
public:
    // `items` runs up to the end of the list or its extended-data marker (-3), which ends the
    // fields. Record names are looked up in `db`.
    FieldListReader(const ResBuf* items, const Database* db);

    // Ok, or why a value was refused (a record name the drawing lacks: KeyNotFound).
    Status status() const { return m_status; }

    bool setsFields() const override { return true; }
    bool absent(short code) override;
    void reject() override;

    void format(std::int16_t) override {}
    void subclass(const char*) override {}
    void point(short code, geom::Point3d& value) override;
    void point2d(short code, geom::Point2d& value) override;
    void vector(short code, geom::Vector3d& value) override;
    void real(short code, double& value) override;
    void int16(short code, std::int16_t& value) override;
    void int32(short code, std::int32_t& value) override;
    void text(short code, std::string& value) override;
    void flag(short code, bool& value) override;
    void flagBit(short code, std::int16_t mask, bool& value) override;
    void handle(short, std::uint64_t&) override {}
    void id(short, ObjectId&, IdKind, const RxClass*) override {}
    void ids(short, std::vector<ObjectId>&, IdKind, const RxClass*) override {}
    void recordName(short code, ObjectId& record, TableOf table) override;
    void scale(short firstCode, Scale3d& value) override;
    void bytes(short, std::vector<std::uint8_t>&) override {}
    void chain(ResBufPtr&) override {}
    void group(std::size_t count, const std::function<void(std::size_t)>& resize,
               const std::function<void(std::size_t)>& element) override;
    void derived(short, int) override {}

protected:
    struct Item {
        const ResBuf* rb;
        bool taken = false;
    };
    // The first item of the code in the current span that no field took yet, now taken; null when
    // there is none (or while an element's codes are only being learnt).
    const ResBuf* take(short code, RbStorage storage);
    void takePoint(short code, double& x, double& y, double* z);
    // The first item of the code in the current span, taken or not: flags share their item.
    const ResBuf* peek(short code) const;

    std::vector<Item> m_items;
    // The items a group element may take from: [m_spanBegin, m_spanEnd).
    std::size_t m_spanBegin = 0;
    std::size_t m_spanEnd = 0;
    // While a group's element is declared only to learn its codes, they are recorded here.
    bool m_learning = false;

private:
    std::vector<short> m_learntCodes;
    const Database* m_db;
    Status m_status = Status::Ok;
};

} // namespace cad
