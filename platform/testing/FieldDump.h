#pragma once
// A visitor that records an object's declared fields as text, for tests that compare the fields of
// two objects (an original and its copy, or what a drawing file gave back). Ids are recorded as
// handles, so objects of a drawing read back compare equal to those saved.

#include "cad/FieldVisitor.h"

#include <functional>
#include <sstream>
#include <string>
#include <vector>

namespace testsupport {

// One declared field as text: its code and value. Subclass markers, layout numbers, derived values,
// owned ids and the fields of group elements are recorded too, marked as not the object's own plain
// values.
struct DumpedField {
    std::string text;
    bool ownValue = true;
    bool operator==(const DumpedField&) const = default;
};

inline std::ostream& operator<<(std::ostream& out, const DumpedField& field) {
    return out << field.text;
}

class FieldDump : public cad::FieldVisitor {
public:
    // With `dropOwned`, lists of owned objects are recorded empty and values derived from them (the
    // number of a table's records) are left out: what a plain copy of the object holds.
    explicit FieldDump(bool dropOwned = false) : m_dropOwned(dropOwned) {}

    std::vector<DumpedField> fields;
    // How many owned objects the object names.
    std::size_t owned = 0;

    void format(std::int16_t newest) override { add(false, "format", newest); }
    void subclass(const char* marker) override { add(false, cad::dxf::kSubclass, marker); }
    void point(short code, geom::Point3d& v) override { add(true, code, v.x, v.y, v.z); }
    void point2d(short code, geom::Point2d& v) override { add(true, code, v.x, v.y); }
    void vector(short code, geom::Vector3d& v) override { add(true, code, v.x, v.y, v.z); }
    void real(short code, double& v) override { add(true, code, v); }
    void int16(short code, std::int16_t& v) override { add(true, code, v); }
    void int32(short code, std::int32_t& v) override { add(true, code, v); }
    void text(short code, std::string& v) override { add(true, code, v); }
    void flag(short code, bool& v) override { add(true, code, v); }
    void flagBit(short code, std::int16_t mask, bool& v) override { add(true, code, mask, v); }
    void handle(short code, std::uint64_t& v) override { add(true, code, v); }
    void id(short code, cad::ObjectId& v, cad::IdKind, const cad::RxClass*) override {
        add(true, code, v.handle().text());
    }
    void ids(short code, std::vector<cad::ObjectId>& values, cad::IdKind how, const cad::RxClass*) override {
        const bool owning = how == cad::IdKind::HardOwnership;
        std::ostringstream handles;
        if (owning)
            owned += values.size();
        if (!owning || !m_dropOwned)
            for (cad::ObjectId v : values)
                handles << v.handle().text() << ' ';
        add(!owning, code, handles.str());
    }
    void recordName(short code, cad::ObjectId& v, cad::FieldVisitor::TableOf) override {
        add(true, code, v.handle().text());
    }
    void scale(short code, cad::Scale3d& v) override { add(true, code, v.x, v.y, v.z); }
    void bytes(short code, std::vector<std::uint8_t>& v) override {
        std::ostringstream text;
        for (std::uint8_t byte : v)
            text << int(byte) << ' ';
        add(true, code, text.str());
    }
    void chain(cad::ResBufPtr& v) override {
        std::ostringstream text;
        text.precision(17);
        for (const cad::ResBuf* rb = v.get(); rb; rb = rb->rbnext) {
            text << rb->restype << '=';
            if (cad::rbStorageOf(rb->restype) == cad::RbStorage::Text)
                text << rb->resval.rstring;
            else if (cad::rbStorageOf(rb->restype) == cad::RbStorage::Real)
                text << rb->resval.rreal;
            else if (cad::rbStorageOf(rb->restype) == cad::RbStorage::Short)
                text << rb->resval.rint;
            else if (cad::rbStorageOf(rb->restype) == cad::RbStorage::Long)
                text << rb->resval.rlong;
            else if (cad::rbStorageOf(rb->restype) == cad::RbStorage::Point)
                text << rb->resval.rpoint[0] << ',' << rb->resval.rpoint[1] << ',' << rb->resval.rpoint[2];
            text << ' ';
        }
        add(true, "chain", text.str());
    }
    void group(std::size_t count, const std::function<void(std::size_t)>&,
               const std::function<void(std::size_t)>& element) override {
        add(true, "group", count);
        ++m_groupDepth;
        for (std::size_t i = 0; i < count; ++i)
            element(i);
        --m_groupDepth;
    }
    void derived(short code, int value) override {
        if (!m_dropOwned)
            add(false, code, value);
    }

private:
    template <class Code, class... Values> void add(bool own, Code code, const Values&... values) {
        std::ostringstream text;
        text.precision(17);
        text << code << ':';
        ((text << ' ' << values), ...);
        fields.push_back({text.str(), own && m_groupDepth == 0});
    }

    bool m_dropOwned;
    int m_groupDepth = 0;
};

} // namespace testsupport
