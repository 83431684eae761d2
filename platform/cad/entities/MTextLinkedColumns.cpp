/*
 * Reads and edits the "ACAD" extended data that ties an older file's first column text to its
 * further column texts. forEachItem walks a chain and tags each item with the section the latest
 * marker text opened. columnLinks uses it to list the column handles with their places;
 * notAColumnOf checks each link, and linkedColumnTexts and firstTextsOfColumns filter and index
 * the links. dropColumnLinks removes links by those same places and lowers the counts, and
 * scaleLinkedColumnSettings rescales the lengths among the settings. Both columnLinks and
 * dropColumnLinks count every handle of the application's data in the same way, so a place means
 * the same link in each.
 */
#include "cad/entities/MTextLinkedColumns.h"

#include "cad/BlockTable.h"
#include "cad/Database.h"
#include "cad/DbObject.h"
#include "cad/HandleIds.h"
#include "cad/ResBuf.h"
#include "cad/entities/MText.h"

#include <algorithm>
#include <cstring>
#include <utility>

namespace cad {

namespace {

constexpr const char* kApplication = "ACAD";

// The section of the application's extended data an item stands in.
enum class Section { None, Settings, Columns };

// The section a marker text opens, or None where it closes one (or is no marker).
Section sectionOpenedBy(const char* marker) {
    // Any "_END" marker, like any other text, yields None, so the items after it belong to no
    // section.
    if (!marker)
        return Section::None;
    if (std::strcmp(marker, "ACAD_MTEXT_COLUMN_INFO_BEGIN") == 0 ||
        std::strcmp(marker, "ACAD_MTEXT_DEFINED_HEIGHT_BEGIN") == 0)
        return Section::Settings;
    if (std::strcmp(marker, "ACAD_MTEXT_COLUMNS_BEGIN") == 0)
        return Section::Columns;
    return Section::None;
}

// Calls `visit(item, section)` for each item of the chain after a marker, with the section it
// stands in.
template <class Visit> void forEachItem(ResBuf* chain, Visit&& visit) {
    Section section = Section::None;
    for (ResBuf* rb = chain; rb; rb = rb->rbnext) {
        // Marker items themselves are never passed to `visit`.
        if (rb->restype == dxf::kXdAsciiString)
            section = sectionOpenedBy(rb->resval.rstring);
        else
            visit(*rb, section);
    }
}

// The settings' codes whose lengths run along the base line; every other length there is a height.
constexpr short kColumnWidth = 48;
constexpr short kGutter = 49;
// The number of columns, among the settings and in the columns section.
constexpr short kColumnCount = 76;
constexpr short kLinkedCount = 47;

} // namespace

std::vector<ColumnLink> columnLinks(const DbObject& text) {
    std::vector<ColumnLink> links;
    Database* db = text.database();
    const ResBufPtr data(text.xData(kApplication));
    if (!db || !data)
        return links;
    // Counts every handle of the data in every section, so a link's place matches the count that
    // dropColumnLinks keeps.
    std::size_t handle = 0;
    forEachItem(data.get(), [&](const ResBuf& item, Section section) {
        if (item.restype != dxf::kXdHandle)
            return;
        if (section == Section::Columns) {
            ObjectId id;
            // A handle that names no object still gives a link, with a null id, so callers see
            // every link.
            if (!item.resval.rstring ||
                db->getObjectId(id, Handle::fromText(item.resval.rstring)) != Status::Ok)
                id = ObjectId();
            links.push_back({id, handle});
        }
        ++handle;
    });
    return links;
}

std::string notAColumnOf(const DbObject& text, ObjectId column) {
    // The checks run in this order, so an erased or missing column reports "names nothing" before
    // its type is looked at.
    const DbObject* object = column.isErased() ? nullptr : objectIn(column);
    if (!object)
        return "names nothing";
    if (!rxCast<MText>(object))
        return "names a " + object->dxfName();
    if (column == text.objectId())
        return "names the text itself";
    if (object->ownerId() != text.ownerId())
        return "names a text of another block";
    return {};
}

ObjectIdArray linkedColumnTexts(const DbObject& text) {
    ObjectIdArray columns;
    for (const ColumnLink& link : columnLinks(text))
        if (notAColumnOf(text, link.column).empty())
            columns.push_back(link.column);
    return columns;
}

std::unordered_map<ObjectId, ObjectId> firstTextsOfColumns(ObjectId block) {
    std::unordered_map<ObjectId, ObjectId> firstTexts;
    const auto* record = rxCast<BlockTableRecord>(objectIn(block));
    if (!record)
        return firstTexts;
    // emplace keeps the first text in entity order when two texts name the same column.
    for (ObjectId id : record->entityIds())
        if (const auto* text = rxCast<MText>(objectIn(id)))
            for (ObjectId column : linkedColumnTexts(*text))
                firstTexts.emplace(column, id);
    return firstTexts;
}

void dropColumnLinks(ResBuf* chain, const std::vector<std::size_t>& handles) {
    if (handles.empty())
        return;
    const auto dropped = static_cast<short>(handles.size());
    // The counts are the values after their codes: 76 among the settings, 47 in the columns section.
    short code = 0;
    bool codeNext = true;
    std::size_t handle = 0;
    bool inApplication = false;
    Section section = Section::None;
    for (ResBuf *before = nullptr, *item = chain; item;) {
        if (item->restype == dxf::kRegAppName) {
            inApplication = item->resval.rstring && std::strcmp(item->resval.rstring, kApplication) == 0;
            section = Section::None;
        } else if (!inApplication) {
            // Another application's item: left as it is.
        } else if (item->restype == dxf::kXdAsciiString) {
            section = sectionOpenedBy(item->resval.rstring);
            codeNext = true;
        } else if (item->restype == dxf::kXdHandle && std::ranges::count(handles, handle++) > 0 && before) {
            before->rbnext = std::exchange(item->rbnext, nullptr);
            relRb(item);
            item = before->rbnext;
            continue;
        } else if (item->restype == dxf::kXdInteger16 && section != Section::None) {
            // Within a section, 16-bit integers alternate between code and value. A value after
            // code 76 or 47 is lowered by the number dropped but never below 1. Example: a count
            // of 3 gives 1 when two links are dropped, and still 1 when three are.
            if (!codeNext && (code == kColumnCount || code == kLinkedCount))
                item->resval.rint = static_cast<short>(std::max(1, item->resval.rint - dropped));
            else
                code = item->resval.rint;
            codeNext = !codeNext;
        } else {
            // Any other item in between restarts the code and value pairing.
            codeNext = true;
        }
        before = item;
        item = item->rbnext;
    }
}

Status dropColumnLinks(DbObject& text, const std::vector<std::size_t>& handles) {
    if (handles.empty())
        return Status::Ok;
    const ResBufPtr data(text.xData(kApplication));
    dropColumnLinks(data.get(), handles);
    // The edited copy replaces the text's extended data.
    return text.setXData(data.get());
}

std::vector<std::size_t> linksLeftOutOfFile(const DbObject& text, std::unordered_set<ObjectId>& claimed) {
    std::vector<std::size_t> leftOut;
    const Database* db = text.database();
    // The conditions stop at the first one that leaves the link out, so a link left out for
    // another reason never adds its column to `claimed`. Without a database every link is left
    // out.
    for (const ColumnLink& link : columnLinks(text))
        if (!db || !isWrittenWith(link.column, *db) || !notAColumnOf(text, link.column).empty() ||
            !claimed.insert(link.column).second)
            leftOut.push_back(link.handle);
    return leftOut;
}

Status scaleLinkedColumnSettings(DbObject& text, double along, double up) {
    if (along == 1 && up == 1)
        return Status::Ok;
    const ResBufPtr data(text.xData(kApplication));
    // Each setting is a code and a value; the heights set by hand follow their number's value.
    short code = 0;
    bool codeNext = true;
    bool scaled = false;
    forEachItem(data.get(), [&](ResBuf& item, Section section) {
        if (section != Section::Settings) {
            // Items outside the settings restart the pairing.
            codeNext = true;
        } else if (item.restype == dxf::kXdInteger16) {
            if (codeNext)
                code = item.resval.rint;
            codeNext = !codeNext;
        } else if (item.restype == dxf::kXdReal) {
            // Heights set by hand follow code 50 and their count, so the code stays 50 for each
            // height and each is scaled by `up`. Example: with along 2 and up 3, a column width of
            // 10 becomes 20 and a hand-set height of 5 becomes 15.
            item.resval.rreal *= code == kColumnWidth || code == kGutter ? along : up;
            codeNext = true;
            scaled = true;
        }
    });
    // The text's data is rewritten only when at least one real value was scaled.
    return scaled ? text.setXData(data.get()) : Status::Ok;
}

} // namespace cad
