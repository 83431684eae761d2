#pragma once
// The one declaration of an object class's stored fields. A class lists its fields once, in the
// order of its entity list, by calling the visitor once per field with the field's group code;
// binary filing, the entity list, changing an entity from a list and the reference checks of a
// file just read are visitors that walk that same declaration.

#include "cad/Filer.h"
#include "cad/ObjectId.h"
#include "cad/ResBuf.h"
#include "cad/Status.h"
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
class RxClass;

class FieldVisitor {
public:
    // Which symbol table of the database holds a record that a field names (the table's id getter).
    using TableOf = ObjectId (Database::*)() const;

    virtual ~FieldVisitor() = default;

    // Whether the visitor sets the fields it is given (a reader) rather than only reading them. A
    // declaration that keeps a field in another form than it declares it (a map as a repeating
    // group, an int as a 16-bit item) copies the declared form back only for such a visitor.
    virtual bool setsFields() const { return false; }
    // For a reader: whether the field of that code is absent from what it reads (a record that ends
    // before it, a list without it). Use optionalField() rather than calling it.
    virtual bool absent(short) { return false; }
    // For a reader: the value just read cannot be held (a damaged record); the read fails.
    virtual void reject() {}
    // For a writer: whether it leaves out fields at their standard values, as a DXF file leaves out
    // the groups it gives defaults to. Use defaultedField() rather than calling it.
    virtual bool leavesOutDefaults() const { return false; }
    // For a writer: whether it lists the object (its entity list, its dump, its DXF record) rather
    // than filing it. Use fieldsListedWhenSet() rather than calling it.
    virtual bool isListing() const { return false; }
    // The drawing-file format version of the record visited: a reader of an older file gives the
    // version that wrote it, whose records lack the fields later versions added (see fieldsSince);
    // every other visitor works in the current one.
    virtual std::uint32_t formatVersion() const { return kDrawingFormatVersion; }

    // The layout number a class's fields start with (binary filing only): written as `newest`; a
    // reader refuses a number below 1 and asks for a number above `newest` to be kept as a
    // placeholder (see readFormatNumber).
    virtual void format(std::int16_t newest) = 0;
    // The subclass marker (group 100) that opens the next run of fields in the entity list.
    virtual void subclass(const char* marker) = 0;
    virtual void point(short code, geom::Point3d& value) = 0;
    virtual void point2d(short code, geom::Point2d& value) = 0;
    virtual void vector(short code, geom::Vector3d& value) = 0;
    virtual void real(short code, double& value) = 0;
    virtual void int16(short code, std::int16_t& value) = 0;
    virtual void int32(short code, std::int32_t& value) = 0;
    virtual void text(short code, std::string& value) = 0;
    // A yes/no field listed as its own item (0 or 1).
    virtual void flag(short code, bool& value) = 0;
    // A yes/no field filed as a 32-bit boolean rather than one byte; listed as flag() lists it.
    virtual void boolean(short code, bool& value) { flag(code, value); }
    // A yes/no field listed as a bit of the flags item of `code`, which the flags declared under that
    // code share (`mask` 1, 4, ...); with `mask` 0 it is listed as the sign of the item of `code`
    // declared just before it (a layer that is off lists its colour negative).
    virtual void flagBit(short code, std::int16_t mask, bool& value) = 0;
    // A handle value (the drawing's next handle), listed as hexadecimal text.
    virtual void handle(short code, std::uint64_t& value) = 0;
    // A reference to another object; `kind` is the class it must be of (null: any object).
    virtual void id(short code, ObjectId& value, IdKind how, const RxClass* kind) = 0;
    // References in order (owned records or entities, a group's members). Ids that name nothing are
    // left out when read; a plain copy owns none of what its original owns. Owned ids are not
    // listed; other references are listed one item each.
    virtual void ids(short code, std::vector<ObjectId>& values, IdKind how, const RxClass* kind) = 0;
    // A symbol-table record the object refers to (its text style, its block): filed as a pointer,
    // listed by the record's name.
    virtual void recordName(short code, ObjectId& record, TableOf table) = 0;
    // Three factors under three consecutive codes (41, 42, 43).
    virtual void scale(short firstCode, Scale3d& value) = 0;
    // Raw bytes (a preview picture): filed whole, not listed.
    virtual void bytes(short code, std::vector<std::uint8_t>& value) = 0;
    // A result-buffer chain kept as it is (an xrecord's data): listed item by item.
    virtual void chain(ResBufPtr& value) = 0;
    // A repeating group (polyline vertices): `count` elements now, `resize` changes their number,
    // `element(i)` declares the fields of element i. Use fieldGroup() rather than calling it.
    virtual void group(std::size_t count, const std::function<void(std::size_t)>& resize,
                       const std::function<void(std::size_t)>& element) = 0;
    // A value the entity list shows but the object derives from its fields (a vertex count, the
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

// Declares a field that may be absent (a record written before the field was added, a list that
// leaves it out): a reader that finds it absent gives it `fallback`. Optional fields come last in a
// class's declaration, since a record can only end early.
template <class T>
void optionalField(FieldVisitor& visitor, short code, T& value, const T& fallback,
                   void (FieldVisitor::*declare)(short, T&)) {
    if (visitor.setsFields() && visitor.absent(code))
        value = fallback;
    else
        (visitor.*declare)(code, value);
}

// Declares a field that a DXF file may leave out where it holds `standard`, the value a reader of
// such a file takes for it (a thickness of 0, the plan's normal): a writer that leaves out such
// fields (leavesOutDefaults) skips it there; every other visitor sees it as declared. The object's
// own default is that value, since a reader that finds no item keeps the field as it is.
template <class T>
void defaultedField(FieldVisitor& visitor, short code, T& value, const T& standard,
                    void (FieldVisitor::*declare)(short, T&)) {
    if (!visitor.leavesOutDefaults() || !(value == standard))
        (visitor.*declare)(code, value);
}

// Declares fields that the drawing-file format `version` added: a reader of a record written before
// it finds none of them and leaves them as they are.
template <class Declare> void fieldsSince(FieldVisitor& visitor, std::uint32_t version, Declare declare) {
    if (visitor.formatVersion() >= version)
        declare();
}

// Declares fields that few objects set (a block reference's array): a list of the object shows them
// only where `set`, so that the lists of the others read as they did before the fields came; filers,
// readers and every other visitor always see them.
template <class Declare> void fieldsListedWhenSet(FieldVisitor& visitor, bool set, Declare declare) {
    if (set || !visitor.isListing())
        declare();
}

// Declares an int kept in a 16-bit item (colour numbers, line weights).
inline void int16Field(FieldVisitor& visitor, short code, int& value) {
    auto item = static_cast<std::int16_t>(value);
    visitor.int16(code, item);
    if (visitor.setsFields())
        value = item;
}

} // namespace cad
