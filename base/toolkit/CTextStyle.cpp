/*
 * Works on the text-style table of a database through ObjectPtr opens, which close the objects at
 * scope end. Lookups share findStyle, which walks the table's records in order and returns the
 * first one a predicate accepts, filling its id, name and X scale; the SC forms search the
 * document manager's working database, the others a given one. CreateTextStyle either sets the
 * font of an existing style again or builds and adds a new record.
 */
#include "toolkit/CTextStyle.h"

#include "cad/ObjectPtr.h"
#include "cad/TextStyleTable.h"
#include "hostapp/session/DocumentManager.h"

#include <functional>
#include <memory>

namespace {

using cad::ObjectId;
using cad::ObjectPtr;
using cad::OpenMode;
using cad::Status;
using cad::TextStyleTable;
using cad::TextStyleTableRecord;

// Height and width factor below this are refused.
constexpr double kSmallestSize = 1e-6;

cad::Database* workingDatabase() {
    return cad::DocumentManager::instance().workingDatabase();
}

// The first style of the database, in table order, that the test accepts; erased styles and
// styles that do not open are passed over.
bool findStyle(const cad::Database* db, const std::function<bool(const TextStyleTableRecord&)>& accepts,
               ObjectId& id, std::string& name, double& widthFactor) {
    // A null database, a table that does not open or no accepted record all give false with the
    // outputs unchanged.
    if (!db)
        return false;
    ObjectPtr<TextStyleTable> table(db->textStyleTableId(), OpenMode::ForRead);
    if (!table)
        return false;
    for (ObjectId recordId : table->recordIds()) {
        ObjectPtr<TextStyleTableRecord> record(recordId, OpenMode::ForRead);
        if (record && accepts(*record)) {
            id = recordId;
            name = record->getName();
            widthFactor = record->xScale();
            return true;
        }
    }
    return false;
}

} // namespace

ObjectId CTextStyle::CreateTextStyle(const char* name, double height, double widthFactor,
                                     const char* fontFile, const char* bigFontFile, double obliquingAngle,
                                     int vertical, cad::Database* db) {
    // Validation comes before the table is opened, so a refused call never opens it for write.
    if (height < kSmallestSize || widthFactor < kSmallestSize || !db || !name || !fontFile || !bigFontFile)
        return {};
    ObjectPtr<TextStyleTable> table(db->textStyleTableId(), OpenMode::ForWrite);
    if (!table)
        return {};
    // An existing style only takes the font again.
    if (ObjectId existing; table->getAt(name, existing) == Status::Ok) {
        ObjectPtr<TextStyleTableRecord> style(existing, OpenMode::ForWrite);
        if (style)
            style->setFont(fontFile, false, false, 1, 1);
        // The null id comes back even though the existing style's font was set.
        return {};
    }
    // The unique_ptr owns the record until the table accepts it; when add fails it deletes the
    // record.
    auto record = std::make_unique<TextStyleTableRecord>();
    record->setName(name);
    record->setFileName(fontFile);
    record->setBigFontFileName(bigFontFile);
    record->setIsShapeFile(false);
    record->setFont(fontFile, false, false, 1, 1);
    record->setTextSize(height);
    record->setXScale(widthFactor);
    record->setObliquingAngle(obliquingAngle);
    record->setIsVertical(vertical != 0);
    ObjectId id;
    if (table->add(record.get(), id) != Status::Ok)
        return {};
    // After a successful add the table owns the record, so the pointer is released and the record
    // is only closed.
    record.release()->close();
    return id;
}

int CTextStyle::GetAllTextStyleName(cad::StringArray& names, cad::Database* db) {
    if (!db)
        return -1;
    ObjectPtr<TextStyleTable> table(db->textStyleTableId(), OpenMode::ForRead);
    if (!table)
        return -1;
    for (ObjectId id : table->recordIds()) {
        ObjectPtr<TextStyleTableRecord> record(id, OpenMode::ForRead);
        if (record)
            names.push_back(record->getName());
    }
    // names is not cleared first, so the count includes earlier entries: 2 names passed in and 3
    // styles give 5.
    return static_cast<int>(names.size());
}

bool CTextStyle::GetTextStyleSC(const std::string& name, ObjectId& id, double& widthFactor) {
    std::string found;
    // The name found always equals name, so it goes to a local and is dropped.
    return findStyle(
        workingDatabase(), [&](const TextStyleTableRecord& record) { return record.getName() == name; }, id,
        found, widthFactor);
}

bool CTextStyle::GetTextStyle(ObjectId& id, const std::string& name, cad::Database* db) {
    std::string found;
    double widthFactor = 0;
    return findStyle(
        db, [&](const TextStyleTableRecord& record) { return record.getName() == name; }, id, found,
        widthFactor);
}

bool CTextStyle::GetTextStyleSC(ObjectId id, std::string& name, double& widthFactor) {
    ObjectId found;
    // There is no direct open by id: the whole table is walked, so an id of some other object or
    // of another database's style gives false.
    return findStyle(
        workingDatabase(), [&](const TextStyleTableRecord& record) { return record.objectId() == id; }, found,
        name, widthFactor);
}

std::string CTextStyle::GetTextStyleName(ObjectId id) {
    std::string name;
    double widthFactor = 0;
    return GetTextStyleSC(id, name, widthFactor) ? name : std::string();
}

int CTextStyle::GetTextStyleValue(const std::string& name, std::string& fontFile, std::string& bigFontFile,
                                  double& height, double& widthFactor, cad::Database* db) {
    if (name.empty() || !db)
        return 0;
    ObjectId id;
    {
        ObjectPtr<TextStyleTable> table(db->textStyleTableId(), OpenMode::ForRead);
        if (!table || table->getAt(name, id) != Status::Ok)
            return 0;
    }
    ObjectPtr<TextStyleTableRecord> record(id, OpenMode::ForRead);
    if (!record)
        return 0;
    height = record->textSize();
    widthFactor = record->xScale();
    bigFontFile = record->bigFontFileName();
    fontFile = record->fileName();
    return 1;
}
