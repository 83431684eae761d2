/*
 * Shared helpers for the entity families: popping the resource module, appending to model space,
 * settings kept through KQdbDef by section and key, number texts from KQT, printf formatting in a
 * fixed locale, a turn test and text splitting. Most of them pass straight through to one library
 * call; the only object kept is the cached C locale in FCFormatText.
 */
#include "entities/FCHelpers.h"

#include "config/KQdbDef.h"
#include "toolkit/KQT.h"

#include "cad/BlockTable.h"
#include "cad/Entity.h"
#include "cad/ObjectPtr.h"
#include "geom/Vector2d.h"
#include "hostapp/session/DocumentManager.h"
#include "os/Resources.h"

#include <cmath>
#include <cstdarg>
#include <cstdio>
#include <locale.h>

cad::Status PopResourceHandle() {
    return os::popResourceModule() ? cad::Status::Ok : cad::Status::NotApplicable;
}

cad::Status AppendToModelSpace(cad::Entity* entity, cad::ObjectId& id) {
    // Reset first, so every early return reports a null id.
    id = cad::ObjectId();
    cad::Database* db = cad::DocumentManager::instance().workingDatabase();
    if (!db)
        return cad::Status::NoDatabase;
    cad::ObjectPtr<cad::BlockTable> table(db->blockTableId(), cad::OpenMode::ForWrite);
    if (!table)
        return table.openStatus();
    cad::ObjectId modelSpaceId;
    if (cad::Status status = table->getAt(cad::kModelSpace, modelSpaceId); status != cad::Status::Ok)
        return status;
    cad::ObjectPtr<cad::BlockTableRecord> modelSpace(modelSpaceId, cad::OpenMode::ForWrite);
    if (!modelSpace)
        return modelSpace.openStatus();
    modelSpace->appendEntity(entity, id);
    modelSpace.close();
    // An entity the record refused is not in the drawing: closing it changes nothing and the caller
    // keeps it.
    if (entity)
        entity->close();
    // The status returned by appendEntity is ignored; the id alone tells whether the record took
    // the entity.
    return id.isNull() ? cad::Status::NotInDatabase : cad::Status::Ok;
}

std::string ReadSetting(const std::string& def, const std::string& key, const std::string& section) {
    return KQdbDef::ini_DEFString(def, key, section);
}

void WriteSetting(const std::string& value, const std::string& key, const std::string& section) {
    KQdbDef::ini_SETString(value, key, section);
}

void WriteSettingDouble(double value, const std::string& key, const std::string& section) {
    WriteSetting(KQT::double2str(value, 6), key, section);
}

void WriteSettingInt(int value, const std::string& key, const std::string& section) {
    WriteSetting(KQT::int2str(value), key, section);
}

void WriteSettingBool(bool flag, const std::string& key, const std::string& section) {
    WriteSetting(KQT::bool2str(flag), key, section);
}

std::string DoubleToStr(double value, int decimals) {
    return KQT::double2str(value, decimals);
}

std::string IntToStr(int value) {
    return KQT::int2str(value);
}

std::string FCFormatText(const char* format, ...) {
    // The C locale for this thread only, so a decimal point never becomes a comma.
    static const locale_t cLocale = newlocale(LC_ALL_MASK, "C", locale_t(nullptr));
    // The thread's previous locale, put back before returning.
    const locale_t previous = uselocale(cLocale);
    va_list args;
    va_start(args, format);
    va_list again;
    // The first vsnprintf consumes args, so the second, writing pass needs this copy.
    va_copy(again, args);
    // Measuring pass: with a null buffer of size zero it yields the length without the terminator,
    // e.g. 4 for "%.2f" with 1.5.
    const int length = std::vsnprintf(nullptr, 0, format, args);
    std::string text;
    if (length > 0) {
        // One byte more for the terminator that vsnprintf writes; a measured length of zero or
        // less leaves the text empty.
        text.resize(static_cast<std::size_t>(length) + 1);
        std::vsnprintf(text.data(), text.size(), format, again);
        text.resize(static_cast<std::size_t>(length));
    }
    va_end(again);
    va_end(args);
    uselocale(previous);
    return text;
}

int TurnSide(const geom::Point3d& p0, const geom::Point3d& p1, const geom::Point3d& p2, double tolerance) {
    const double a = geom::Vector2d{p1.x - p0.x, p1.y - p0.y}.angle();
    const double b = geom::Vector2d{p1.x - p2.x, p1.y - p2.y}.angle();
    // The path counts as straight when the angles differ by π within the tolerance. For example,
    // with p0=(0,0), p1=(1,0) and p2=(2,0), a=0 and b=π (the vector is (-1,0)), so |a-b|=π and the
    // result is 2.
    if (std::abs(std::abs(a - b) - M_PI) < tolerance)
        return 2;
    return a - b > 0 ? 1 : 0;
}

void SplitText(const std::string& text, const std::string& separator, cad::StringArray& pieces) {
    // With the final separator in place, even the empty text holds one (empty) piece.
    KQT::Str2Arr(text.ends_with(separator) ? text : text + separator, separator, pieces);
}
