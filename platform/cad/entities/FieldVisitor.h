#pragma once
// The one declaration of an entity kind's stored fields. A kind lists its fields once, in the order
// of its entity list, by calling the visitor once per field; binary filing, the entity list and
// changing an entity from a list are visitors that walk that same declaration.

#include "cad/Filer.h"
#include "cad/ObjectId.h"
#include "geom/Point2d.h"
#include "geom/Point3d.h"
#include "geom/Vector3d.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace cad {

class Database;

class FieldVisitor {
public:
    // Which symbol table of the database holds a record that a field names (the table's id getter).
    using TableOf = ObjectId (Database::*)() const;

    virtual ~FieldVisitor() = default;

    // The subclass marker (group 100) that opens the next run of fields in the entity list.
    virtual void subclass(const char* marker) = 0;
    virtual void point(short code, geom::Point3d& value) = 0;
    virtual void point2d(short code, geom::Point2d& value) = 0;
    virtual void vector(short code, geom::Vector3d& value) = 0;
    virtual void real(short code, double& value) = 0;
    virtual void int16(short code, std::int16_t& value) = 0;
    virtual void text(short code, std::string& value) = 0;
    // A symbol-table record the entity refers to (its text style, its block): filed as a pointer,
    // listed by the record's name.
    virtual void recordName(short code, ObjectId& record, TableOf table) = 0;
    // Three factors under three consecutive codes (41, 42, 43).
    virtual void scale(short firstCode, Scale3d& value) = 0;
    // A repeating group (polyline vertices): `count` elements now, `resize` changes their number,
    // `element(i)` declares the fields of element i. Use fieldGroup() rather than calling it.
    virtual void group(std::size_t count, const std::function<void(std::size_t)>& resize,
                       const std::function<void(std::size_t)>& element) = 0;
    // Objects the entity owns, in order (a block reference's attributes): filed as hard ownership,
    // never listed and never set from a list.
    virtual void ownedIds(std::vector<ObjectId>& ids) = 0;
    // A value the entity list shows but the entity derives from its fields (a vertex count, the
    // "attributes follow" flag): listed only.
    virtual void derived(short code, int value) = 0;
};

// Declares a vector of elements as a repeating group; `elementFields(element)` declares one element.
template <class T, class ElementFields>
void fieldGroup(FieldVisitor& visitor, std::vector<T>& elements, ElementFields elementFields) {
    visitor.group(
        elements.size(), [&elements](std::size_t count) { elements.resize(count); },
        [&elements, &elementFields](std::size_t i) { elementFields(elements[i]); });
}

} // namespace cad
