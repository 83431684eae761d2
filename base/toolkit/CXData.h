#pragma once
// CXData: the one place where objects are tagged with extended data under the system's application
// names and found again by those tags. A class of static functions; no instance is ever made.
//
// Every writer replaces the application's whole group: [1001 name] followed by one [1000 text],
// one [1000 text] per list element, or one [1040 real]; the name item alone removes the data.
// Readers take a text item as group code 1000 or 5005. Names are compared exactly.

#include "cad/Vocabulary.h"

#include <map>
#include <string>

namespace cad {
class Database;
class Entity;
} // namespace cad

class CXData {
protected:
    CXData() = default;

public:
    CXData(const CXData&) = default;
    virtual ~CXData() = default;

    // Registration and names.

    // Adds the name to the database's application table unless it is there; the status of the add
    // (0 when the name was there already), or why the table or the record failed.
    static cad::Status RegApp(const std::string& app, cad::Database* db);
    // Appends the names of the database's applications in table order (the array is not cleared).
    static cad::Status GetAllAppName(cad::StringArray& names, cad::Database* db);
    // The names of the applications whose data the object carries, in order: RTNORM with the array
    // replaced, or RTERROR with it untouched when the object has no extended data.
    static int GetXDataAppName(cad::ObjectId id, cad::StringArray& names);

    // Writers: status 193 for a null id; else the registration status, the open status or the
    // status of the write (a group over the host's limits is refused and the old data stays).
    static cad::Status SetXData(cad::ObjectId id, const std::string& app, const std::string& text);
    // Without it a string literal would be taken as a flag.
    static cad::Status SetXData(cad::ObjectId id, const std::string& app, const char* text);
    // An empty array removes the application's data.
    static cad::Status SetXData(cad::ObjectId id, const std::string& app, const cad::StringArray& texts);
    static cad::Status SetXData(cad::ObjectId id, const std::string& app, double value);
    // "1" or "0" as the text.
    static cad::Status SetXData(cad::ObjectId id, const std::string& app, bool flag);
    // The single forms for every id in order; results ignored.
    static void SetXData(cad::ObjectIdArray ids, const std::string& app, const std::string& text);
    static void SetXData(cad::ObjectIdArray ids, const std::string& app, double value);
    // Writes [1001 name] and a copy of the caller's chain (which stays the caller's) through the
    // entity-list route, inside a write lock of the working drawing's document. RTNONE for an empty
    // name, RTERROR when there is no working drawing or the entity's list cannot be read, else
    // RTNORM or RTERROR for the change.
    static int AddXData(cad::ObjectId id, const std::string& app, const cad::ResBuf* chain);

    // Removal and copying.

    // 1 when the object opened for write and the application's data was removed, else 0.
    static int DelXData(cad::ObjectId id, const std::string& app);
    // DelXData of every application of the object's drawing; 0 at the first failure (or when the
    // object has no drawing), else 1.
    static int DelAllXData(cad::ObjectId id);
    // Sets on the target every group of the source, application by application; groups of
    // applications the source lacks stay on the target. The open statuses, the first write refused,
    // else 0.
    static cad::Status CopyXData(cad::ObjectId source, cad::ObjectId target);

    // Readers (the object is opened for read).

    // The first data item's text when it is a text item, else "".
    static std::string GetXData(cad::ObjectId id, const std::string& app);
    // Replaces the array by the texts of the text items in order; 1 when there was at least one.
    static int GetXData(cad::ObjectId id, const std::string& app, cad::StringArray& texts);
    // 1 with the value when the first data item is a real, else 0 with the value untouched.
    static int GetXData(double& value, cad::ObjectId id, const std::string& app);
    // The text reader on an entity the caller has open, and keeps open; "" for null.
    static std::string GetXData(const cad::Entity* entity, const std::string& app);
    // 1 when the first data item is a text item.
    static int IsXData(cad::ObjectId id, const std::string& app);
    // The application's data items (its name item left out) as a new chain the caller frees with
    // cad::relRb; null for an empty name, a null id, or no data.
    static cad::ResBuf* GetXDataRb(cad::ObjectId id, const std::string& app);
    // For every application of the object's drawing with a non-empty text value: its name and the
    // value appended (arrays not cleared first). Returns 1.
    static int GetAllXData(cad::ObjectId id, cad::StringArray& names, cad::StringArray& values);
    // The same into a map from name to value. Returns 1.
    static int GetXData(cad::ObjectId id, std::map<std::string, std::string>& values);

    // Searching by tags: the candidates (or every entity of model space) whose text value under
    // each non-empty name N[k] is non-empty and, when V[k] is not empty, equal to V[k], and whose
    // class is or derives from one of the named classes (any class when none is named).
    static cad::ObjectIdArray GetEntIds(cad::ObjectIdArray candidates, const cad::StringArray& apps,
                                        const cad::StringArray& values, const cad::StringArray& classNames);
    static cad::ObjectIdArray GetEntIds(const cad::StringArray& apps, const cad::StringArray& values,
                                        const cad::StringArray& classNames, cad::Database* db);
    static cad::ObjectIdArray GetEntIds(const cad::StringArray& apps, const cad::StringArray& values,
                                        const std::string& className, cad::Database* db);
    static cad::ObjectIdArray GetEntIds(const std::string& app, const std::string& value,
                                        const std::string& className, cad::Database* db);
    static cad::ObjectIdArray GetEntIds(cad::ObjectIdArray candidates, const std::string& app,
                                        const std::string& value, const std::string& className);
};
