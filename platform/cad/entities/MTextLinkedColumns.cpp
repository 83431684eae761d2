#include "cad/entities/MTextLinkedColumns.h"

#include "cad/Database.h"
#include "cad/DbObject.h"
#include "cad/ResBuf.h"

#include <cstring>

namespace cad {

namespace {

constexpr const char* kApplication = "ACAD";

// The section of the application's extended data an item stands in.
enum class Section { None, Settings, Columns };

// The section a marker text opens, or None where it closes one (or is no marker).
Section sectionOpenedBy(const char* marker) {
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
        if (rb->restype == dxf::kXdAsciiString)
            section = sectionOpenedBy(rb->resval.rstring);
        else
            visit(*rb, section);
    }
}

// The settings' codes whose lengths run along the base line; every other length there is a height.
constexpr short kColumnWidth = 48;
constexpr short kGutter = 49;

} // namespace

ObjectIdArray linkedColumnTexts(const DbObject& text) {
    ObjectIdArray columns;
    Database* db = text.database();
    const ResBufPtr data(text.xData(kApplication));
    if (!db || !data)
        return columns;
    forEachItem(data.get(), [&](const ResBuf& item, Section section) {
        ObjectId id;
        if (section == Section::Columns && item.restype == dxf::kXdHandle && item.resval.rstring &&
            db->getObjectId(id, Handle::fromText(item.resval.rstring)) == Status::Ok)
            columns.push_back(id);
    });
    return columns;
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
            codeNext = true;
        } else if (item.restype == dxf::kXdInteger16) {
            if (codeNext)
                code = item.resval.rint;
            codeNext = !codeNext;
        } else if (item.restype == dxf::kXdReal) {
            item.resval.rreal *= code == kColumnWidth || code == kGutter ? along : up;
            codeNext = true;
            scaled = true;
        }
    });
    return scaled ? text.setXData(data.get()) : Status::Ok;
}

} // namespace cad
