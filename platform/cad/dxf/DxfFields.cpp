/*
 * Moves object fields between result-buffer chains and DXF items in both directions. Writing goes
 * through DxfFieldWriter, which builds a chain and hands it to writeDxfChain on flush; on the way,
 * angles become degrees and 2D points are marked so that no z goes out. Reading goes through
 * readDxfRun, which turns a record's items into a chain, folding each point's y and z items into
 * the point's node; DxfFieldReader or other callers then take that chain apart. dxfEscaped and
 * dxfUnescaped undo each other's caret escapes, and dxfTextChunks splits a text by its escaped
 * size. makeKeptRecords and makeRecordIfMissing create the table records that a record names but
 * the file never defines.
 */
#include "cad/dxf/DxfFields.h"

#include "cad/Database.h"
#include "cad/DbObject.h"
#include "cad/FieldListReading.h"
#include "cad/HandleIds.h"
#include "cad/KeptRecordNames.h"
#include "cad/ObjectPtr.h"
#include "cad/SymbolTable.h"
#include "geom/Angles.h"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <memory>

namespace cad {

// tail is handed to the base writer as the place where the chain grows; flush puts it back at
// head, so each batch starts from an empty chain.
DxfFieldWriter::DxfFieldWriter(DxfFiler& filer) : FieldListWriter(tail), m_filer(filer) {}

void DxfFieldWriter::point2d(short code, geom::Point2d& value) {
    // After the base writer appends the point, its node is recorded in m_flat, so writeDxfChain
    // writes only its x and y.
    FieldListWriter::point2d(code, value);
    m_flat.insert(tail);
}

void DxfFieldWriter::real(short code, double& value) {
    // The angle is converted in a copy because value refers to the object's own field, which must
    // stay in radians.
    double written = isDxfAngle(code) ? dxfDegrees(value) : value;
    FieldListWriter::real(code, written);
}

// The chain is written before it is freed. m_flat is then cleared because its pointers name the
// freed nodes, and the writer is ready for the next batch.
void DxfFieldWriter::flush() {
    writeDxfChain(m_filer, head.rbnext, m_flat);
    relRb(head.rbnext);
    head.rbnext = nullptr;
    tail = &head;
    m_flat.clear();
}

// The writer, anglesToDxf/anglesFromDxf and the reader all use this one range, so a code outside
// it is filed without conversion.
bool isDxfAngle(short code) {
    return code >= dxf::kAngle && code <= 58;
}

// Returns a degree value that converts back to exactly these radians and prefers one rounded to
// nine decimals. For example, if converting a quarter turn gives a hair off 90 and toRadians(90)
// equals the input, then 90 is written.
double dxfDegrees(double radians) {
    const double exact = geom::toDegrees(radians);
    // A round number of degrees first (what other programs wrote), then the conversion and its
    // nearest neighbours.
    const double round = std::round(exact * 1e9) / 1e9;
    if (geom::toRadians(round) == radians)
        return round;
    double above = exact, below = exact;
    // Steps 0 to 3 try the plain conversion and then up to three neighbouring doubles on each
    // side. When none of them converts back exactly, the plain conversion is returned.
    for (int step = 0; step <= 3; ++step) {
        if (geom::toRadians(above) == radians)
            return above;
        if (geom::toRadians(below) == radians)
            return below;
        above = std::nextafter(above, HUGE_VAL);
        below = std::nextafter(below, -HUGE_VAL);
    }
    return exact;
}

namespace {

// Only real-valued items of angle codes change, and the walk stops where extended data starts, so
// extended data keeps its values as filed.
void convertAngles(ResBuf* chain, double (*convert)(double)) {
    for (ResBuf* rb = chain; rb && rb->restype != dxf::kXdataStart; rb = rb->rbnext)
        if (isDxfAngle(rb->restype) && rbStorageOf(rb->restype) == RbStorage::Real)
            rb->resval.rreal = convert(rb->resval.rreal);
}

} // namespace

void anglesToDxf(ResBuf* chain) {
    convertAngles(chain, &dxfDegrees);
}

// This is the inverse of anglesToDxf: a chain read from DXF holds degrees, while the object keeps
// radians.
void anglesFromDxf(ResBuf* chain) {
    convertAngles(chain, [](double degrees) { return geom::toRadians(degrees); });
}

std::string dxfEscaped(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (const char c : text) {
        if (c == '^')
            out += "^ ";
        else if (static_cast<unsigned char>(c) < 0x20) {
            out += '^';
            out += static_cast<char>(c + 0x40);
        } else
            out += c;
    }
    return out;
}

namespace {

// A \U+XXXX escape at `pos` (how files of versions before UTF-8 carry other characters): the
// character in UTF-8, or empty when there is none there.
std::string unicodeEscape(std::string_view text, std::size_t pos) {
    // An escape needs \U+ plus four more characters, seven in all; a shorter tail is not treated
    // as an escape.
    if (text.substr(pos, 3) != "\\U+" || pos + 7 > text.size())
        return {};
    unsigned code = 0;
    const auto [end, error] = std::from_chars(text.data() + pos + 3, text.data() + pos + 7, code, 16);
    // All four characters must be hex digits. Zero and surrogate codes (D800 to DFFF) are refused,
    // and such text is then copied as it stands.
    if (error != std::errc() || end != text.data() + pos + 7 || code == 0 ||
        (code >= 0xD800 && code < 0xE000))
        return {};
    std::string out;
    // The character is encoded in one to three bytes. For example, \U+00E9 gives 0xE9, which is
    // below 0x800, so the bytes are 0xC0|3 = 0xC3 and 0x80|0x29 = 0xA9.
    if (code < 0x80)
        out += static_cast<char>(code);
    else if (code < 0x800) {
        out += static_cast<char>(0xC0 | (code >> 6));
        out += static_cast<char>(0x80 | (code & 0x3F));
    } else {
        out += static_cast<char>(0xE0 | (code >> 12));
        out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (code & 0x3F));
    }
    return out;
}

} // namespace

std::string dxfUnescaped(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (const std::string character = c == '\\' ? unicodeEscape(text, i) : std::string();
            !character.empty()) {
            out += character;
            // Adding 6 here plus the loop's own step skips all seven characters of the escape.
            i += 6;
            continue;
        }
        // A caret that is the last character is kept literally.
        if (c != '^' || i + 1 == text.size()) {
            out += c;
            continue;
        }
        const char next = text[++i];
        if (next == ' ')
            out += '^';
        else if (next >= 0x40 && next < 0x60)
            out += static_cast<char>(next - 0x40);
        else {
            out += c;
            out += next;
        }
    }
    return out;
}

// Each node becomes one or more items according to its storage. A point of code 10 goes out as 10
// and 20, plus 30 unless flat holds the node.
void writeDxfChain(DxfFiler& filer, const ResBuf* chain, const std::set<const ResBuf*>& flat) {
    for (const ResBuf* rb = chain; rb; rb = rb->rbnext) {
        const short code = rb->restype;
        // Negative codes are the chain's own markers and produce no item.
        if (code < 0)
            continue; // the list's own markers (-1, -3): not DXF items
        switch (rbStorageOf(code)) {
        case RbStorage::Real:
            filer.writeReal(code, rb->resval.rreal);
            break;
        case RbStorage::Point:
            filer.writeReal(code, rb->resval.rpoint[0]);
            filer.writeReal(static_cast<short>(code + 10), rb->resval.rpoint[1]);
            if (!flat.contains(rb))
                filer.writeReal(static_cast<short>(code + 20), rb->resval.rpoint[2]);
            break;
        case RbStorage::Short:
            filer.writeInt(code, rb->resval.rint);
            break;
        case RbStorage::Long:
            filer.writeInt(code, rb->resval.rlong);
            break;
        case RbStorage::Int64:
            filer.writeInt(code, rb->resval.rint64);
            break;
        case RbStorage::Text:
            filer.writeItem(code, dxfEscaped(rb->resval.rstring ? rb->resval.rstring : ""));
            break;
        case RbStorage::Id: {
            // A reference to what the file does not hold (an erased object, one of another drawing)
            // goes out null.
            const ObjectId id = rb->resval.rlname;
            // With a database, an id is written only when isWrittenWith says its object goes into
            // that file; a filer without a database writes any valid id.
            const bool written = filer.database() ? isWrittenWith(id, *filer.database()) : id.isValid();
            filer.writeHandle(code, written ? id.handle() : Handle());
            break;
        }
        case RbStorage::Binary: {
            std::string hex;
            // Each byte becomes two uppercase hex digits, so byte 0x0A is written 0A; hexBytes
            // reads them back when the file is read.
            for (int i = 0; i < rb->resval.rbinary.clen; ++i) {
                char pair[3];
                std::snprintf(pair, sizeof pair, "%02X",
                              static_cast<unsigned char>(rb->resval.rbinary.buf[i]));
                hex += pair;
            }
            filer.writeItem(code, hex);
            break;
        }
        case RbStorage::None:
            break;
        }
    }
}

namespace {

// Reads pairs of hex digits of either case into bytes, so "0a" and "0A" both give byte 10. An odd
// length or a non-digit gives false.
bool hexBytes(std::string_view text, std::string& bytes) {
    auto digit = [](char c) {
        return c >= '0' && c <= '9'   ? c - '0'
               : c >= 'A' && c <= 'F' ? c - 'A' + 10
               : c >= 'a' && c <= 'f' ? c - 'a' + 10
                                      : -1;
    };
    if (text.size() % 2 != 0)
        return false;
    for (std::size_t i = 0; i < text.size(); i += 2) {
        const int high = digit(text[i]), low = digit(text[i + 1]);
        if (high < 0 || low < 0)
            return false;
        bytes += static_cast<char>(high * 16 + low);
    }
    return true;
}

constexpr const char* kNotANumber = "is not a finite number";
constexpr const char* kNotAWholeNumber = "is not a whole number";
constexpr const char* kOutOfRange = "is out of range";

// Sets a node's value from the item; null when it does, else why the item's text is not a value of
// its code. A 16-bit count (`counts`) past 16 bits that 32 bits hold is kept at the 16-bit bound.
const char* setValue(ResBuf* node, const DxfItem& item, const std::set<short>& counts) {
    long long integer = 0;
    switch (rbStorageOf(item.code)) {
    case RbStorage::Real:
        return DxfFiler::toReal(item, node->resval.rreal) ? nullptr : kNotANumber;
    case RbStorage::Point:
        // Only x is set here; the y and z of a point come as separate items that readDxfRun folds
        // into this node.
        return DxfFiler::toReal(item, node->resval.rpoint[0]) ? nullptr : kNotANumber;
    case RbStorage::Short:
        if (!DxfFiler::toInt(item, integer))
            return kNotAWholeNumber;
        // For example, a count of 40000 is kept as 32767. A value of 3000000000 is beyond 32 bits
        // and is out of range, as is any non-count value beyond 16 bits.
        if (counts.contains(item.code) && integer > INT16_MAX && integer <= INT32_MAX)
            integer = INT16_MAX;
        if (integer < INT16_MIN || integer > INT16_MAX)
            return kOutOfRange;
        node->resval.rint = static_cast<short>(integer);
        return nullptr;
    case RbStorage::Long:
        if (!DxfFiler::toInt(item, integer))
            return kNotAWholeNumber;
        if (integer < INT32_MIN || integer > INT32_MAX)
            return kOutOfRange;
        node->resval.rlong = static_cast<std::int32_t>(integer);
        return nullptr;
    case RbStorage::Int64:
        if (!DxfFiler::toInt(item, integer))
            return kNotAWholeNumber;
        node->resval.rint64 = integer;
        return nullptr;
    case RbStorage::Text:
        setRbString(node, dxfUnescaped(item.value));
        return nullptr;
    case RbStorage::Binary: {
        std::string bytes;
        if (!hexBytes(item.value, bytes))
            return "is not bytes in hexadecimal";
        setRbBinary(node, bytes.data(), static_cast<int>(bytes.size()));
        return nullptr;
    }
    // Ids are set by readDxfRun through the filer's handle map, so nothing is done for them here.
    case RbStorage::Id:
    case RbStorage::None:
        return nullptr;
    }
    return nullptr;
}

// The value of the item that opens an embedded object.
constexpr std::string_view kEmbeddedObject = "Embedded Object";

bool opensEmbeddedObject(const DxfItem& item) {
    // Both the code and the text must match; the same code with another value is an ordinary item.
    return item.code == dxf::kEmbeddedObject && item.value == kEmbeddedObject;
}

} // namespace

// Reads one item. Anything other than the embedded-object opener is pushed back so the next read
// sees it again; a failed read returns false without pushing anything back.
bool nextIsDxfEmbeddedObject(DxfFiler& filer) {
    DxfItem item;
    if (filer.readItem(item) != DxfStatus::Ok)
        return false;
    if (opensEmbeddedObject(item))
        return true;
    filer.pushBackItem();
    return false;
}

void writeDxfEmbeddedObjectMarker(DxfFiler& filer) {
    filer.writeItem(dxf::kEmbeddedObject, kEmbeddedObject);
}

// Collects items until the next record's opening item. For any end other than Record it also stops
// at the first application name of extended data, and OwnItems also stops at an embedded object.
// The stopping item is pushed back for whoever reads next.
ResBufPtr readDxfRun(DxfFiler& filer, DxfRunEnd end, bool keepReferences) {
    RbChainHead head;
    ResBuf* tail = &head;
    ResBuf* point = nullptr; // the point node whose y and z items may follow
    DxfItem item;
    while (filer.readItem(item) == DxfStatus::Ok) {
        if (item.code == dxf::kStart || (end != DxfRunEnd::Record && item.code == dxf::kRegAppName) ||
            (end == DxfRunEnd::OwnItems && opensEmbeddedObject(item))) {
            filer.pushBackItem();
            break;
        }
        // A y or z item that directly follows a point fills that point's node, so after 10 the
        // items 20 and 30 land in the same node. Any other item ends the point.
        if (point && (item.code == point->restype + 10 || item.code == point->restype + 20)) {
            double coordinate = 0;
            if (!DxfFiler::toReal(item, coordinate)) {
                // A bad coordinate is refused through the filer and reading stops; the chain read
                // so far is still returned.
                filer.refuseValue(item, kNotANumber);
                break;
            }
            point->resval.rpoint[item.code == point->restype + 10 ? 1 : 2] = coordinate;
            continue;
        }
        point = nullptr;
        // Items whose code has no value type are skipped.
        if (valueTypeOf(item.code) == RTNONE_TYPE)
            continue;
        // Handles in a file name objects of that file: they become the ids those objects get here.
        if (rbStorageOf(item.code) == RbStorage::Id && !keepReferences)
            continue;
        // The node is linked before its value is set, so when a value is refused the returned
        // chain ends with that node.
        ResBuf* node = newRb(item.code);
        tail->rbnext = node;
        tail = node;
        if (rbStorageOf(item.code) == RbStorage::Id) {
            Handle handle;
            if (!DxfFiler::toHandle(item, handle)) {
                filer.refuseValue(item, "is not a handle");
                break;
            }
            // The file's handle becomes the id the filer maps it to in this drawing.
            node->resval.rlname = filer.idOfHandle(handle);
            continue;
        }
        if (const char* why = setValue(node, item, filer.recordCounts())) {
            filer.refuseValue(item, why);
            break;
        }
        if (rbStorageOf(item.code) == RbStorage::Point)
            point = node;
    }
    return ResBufPtr(head.take());
}

Status makeRecordIfMissing(ObjectId tableId, const std::string& name) {
    ObjectPtr<SymbolTable> table(tableId, OpenMode::ForWrite);
    if (!table)
        return table.openStatus();
    // When the name is already there, the table is left untouched and the call succeeds.
    if (table->has(name))
        return Status::Ok;
    // made owns the new record until the table takes it. A cast, name or add failure deletes the
    // record through made and returns InvalidSymbolTableName.
    std::unique_ptr<RxObject> made(table->recordClass()->create());
    auto* record = rxCast<SymbolTableRecord>(made.get());
    if (!record || record->setName(name) != Status::Ok || table->add(record) != Status::Ok)
        return Status::InvalidSymbolTableName;
    // Ownership is given up only after a successful add, and the record is then closed.
    made.release();
    record->close();
    return Status::Ok;
}

Status makeKeptRecords(DxfFiler& filer, Database* db, std::string_view dxfName, const ResBuf* items) {
    // With no database nothing is made and Ok is returned. After the first failure the remaining
    // names are skipped, and the failure is reported as a filer error naming the entity.
    Status status = Status::Ok;
    if (db)
        forEachKeptRecordName(*db, dxfName, items, [&status](ObjectId tableId, const std::string& name) {
            if (status == Status::Ok)
                status = makeRecordIfMissing(tableId, name);
        });
    if (status == Status::Ok)
        return status;
    filer.setError(DxfStatus::InvalidValue,
                   "entity " + std::string(dxfName) + ": a record it names cannot be made");
    return Status::FilerError;
}

namespace {

// The declared fields as a file gives them: see readDxfDeclared.
class DxfFieldReader : public FieldListReader {
public:
    DxfFieldReader(const ResBuf* items, const Database* db) : FieldListReader(items, db), m_db(db) {}

    // A text style the file names but does not define is made, as an entity's layer is, so that the
    // entity keeps the name and the drawing never writes it without its record.
    void recordName(short code, ObjectId& record, TableOf table) override {
        // Records are made only for text styles. The item used is the first untaken one of this
        // code inside the current subclass span.
        if (!m_learning && m_db && table == &Database::textStyleTableId)
            for (std::size_t i = m_spanBegin; i < m_spanEnd; ++i)
                if (const ResBuf* rb = m_items[i].rb; !m_items[i].taken && rb->restype == code) {
                    if (rbStorageOf(code) == RbStorage::Text && rb->resval.rstring)
                        makeRecordIfMissing((m_db->*table)(), rb->resval.rstring);
                    break;
                }
        FieldListReader::recordName(code, record, table);
    }

    // The fields declared after a subclass marker take their items from the part of the record the
    // marker opens, up to the next marker, where the record has it: an item of the same code in
    // another part (an attribute's type, 71, after the text's generation flags) is not theirs. A
    // record without the marker (an R12 file's) gives them the whole record.
    void subclass(const char* marker) override {
        // While m_learning is set, the span is not changed.
        if (m_learning)
            return;
        // The span starts as the whole record, and a record without this marker keeps it that way.
        m_spanBegin = 0;
        m_spanEnd = m_items.size();
        for (std::size_t i = 0; i < m_items.size(); ++i)
            if (!m_items[i].taken && isSubclassMarker(i) &&
                std::strcmp(m_items[i].rb->resval.rstring, marker) == 0) {
                // The marker is marked taken, so a second subclass with the same marker name finds
                // the next occurrence.
                m_items[i].taken = true;
                m_spanBegin = m_spanEnd = i + 1;
                while (m_spanEnd < m_items.size() && !isSubclassMarker(m_spanEnd))
                    ++m_spanEnd;
                return;
            }
    }
    // The derived field's item is taken and its value dropped, which also moves the start of any
    // later chain past it.
    void derived(short code, int) override { take(code, rbStorageOf(code)); }
    void real(short code, double& value) override {
        // The reverse of the writer's dxfDegrees: an angle code's value arrives in degrees and is
        // stored in radians.
        if (const ResBuf* rb = take(code, RbStorage::Real))
            value = isDxfAngle(code) ? geom::toRadians(rb->resval.rreal) : rb->resval.rreal;
    }
    void id(short code, ObjectId& value, IdKind, const RxClass*) override {
        const ResBuf* rb = take(code, RbStorage::Id);
        // A dictionary that owns its entries hard names them under 360.
        if (!rb && code == dxf::kSoftOwnershipId && !m_learning)
            rb = take(dxf::kHardOwnershipId, RbStorage::Id);
        // When no item is found, value keeps what it held.
        if (rb)
            value = rb->resval.rlname;
    }
    // Owned ids are no items of the file: their objects come as records of their own.
    void ids(short code, std::vector<ObjectId>& values, IdKind how, const RxClass*) override {
        // Owned ids are left untouched here, because their objects arrive as records of their own.
        if (how == IdKind::HardOwnership || how == IdKind::SoftOwnership)
            return;
        if (m_learning) {
            take(code, RbStorage::Id);
            return;
        }
        std::vector<ObjectId> read;
        // Takes every item of the code in turn. values is replaced only when at least one item was
        // found, so an absent code leaves its contents as they were.
        while (const ResBuf* rb = take(code, RbStorage::Id))
            read.push_back(rb->resval.rlname);
        if (!read.empty())
            values = std::move(read);
    }
    void chain(ResBufPtr& value) override {
        if (m_learning)
            return;
        // The chain starts after the last taken item of the span. For example, with items 3 and 5
        // taken in span [2,8), it starts at 6.
        std::size_t first = m_spanBegin;
        for (std::size_t i = m_spanBegin; i < m_spanEnd; ++i)
            if (m_items[i].taken)
                first = i + 1;
        // A chain's data (an xrecord's) may hold items of any code, subclass markers among them: it
        // runs to the record's end.
        RbChainHead head;
        ResBuf* tail = &head;
        for (std::size_t i = first; i < m_items.size(); ++i) {
            m_items[i].taken = true;
            tail = tail->rbnext = copyRbNode(m_items[i].rb);
        }
        value.reset(head.take());
    }

private:
    bool isSubclassMarker(std::size_t i) const {
        // A marker counts only when it has a text value, which strcmp in subclass relies on.
        return m_items[i].rb->restype == dxf::kSubclass && m_items[i].rb->resval.rstring;
    }

    const Database* m_db;
};

} // namespace

Status readDxfDeclared(DbObject& object, const ResBuf* run, const Database* db) {
    // object.fields drives the reader through each declared field in turn; the result is the
    // reader's status once all fields are done.
    DxfFieldReader reader(run, db);
    object.fields(reader);
    return reader.status();
}

// Splits text into chunks whose escaped size stays within maxBytes without splitting a UTF-8
// character; the chunks hold the unescaped text. An empty text gives one empty chunk.
std::vector<std::string> dxfTextChunks(std::string_view text, std::size_t maxBytes) {
    std::vector<std::string> chunks(1);
    std::size_t escapedBytes = 0;
    for (std::size_t i = 0; i < text.size();) {
        // One character: a lead byte and its continuation bytes.
        std::size_t length = 1;
        // Continuation bytes have the form 10xxxxxx, so they join the lead byte before them.
        while (i + length < text.size() && (static_cast<unsigned char>(text[i + length]) & 0xC0) == 0x80)
            ++length;
        const std::string_view character = text.substr(i, length);
        const std::size_t bytes = dxfEscaped(character).size();
        // A new chunk starts only when the current one is not empty, so a character larger than
        // maxBytes gets a chunk of its own. For example, with maxBytes 5 and the text abc^de: a, b
        // and c take 3 bytes, ^ escapes to 2 bytes to make 5, and d would make 6, so the chunks
        // are abc^ and de.
        if (escapedBytes + bytes > maxBytes && escapedBytes > 0) {
            chunks.emplace_back();
            escapedBytes = 0;
        }
        chunks.back() += character;
        escapedBytes += bytes;
        i += length;
    }
    return chunks;
}

} // namespace cad
