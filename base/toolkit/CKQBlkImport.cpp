// CKQBlk's import of block definitions from other drawings and from drawing files.

#include "toolkit/CKQBlk.h"

#include "cad/BlockTable.h"
#include "hostapp/session/DocumentManager.h"
#include "os/Paths.h"
#include "toolkit/CKQTable.h"

#include <memory>

using cad::ObjectId;

namespace {

// The definition of that name in the drawing; null when there is none or no drawing.
ObjectId definitionNamed(const std::string& name, cad::Database* db) {
    ObjectId record;
    if (db)
        CKQTable::nameToSymbolId(cad::BlockTableRecord::desc(), name.c_str(), record, db);
    return record;
}

// A side drawing read from the file (given with either separator and in any letter case); null when
// it does not read.
std::unique_ptr<cad::Database> readDrawing(const std::string& path) {
    auto drawing = std::make_unique<cad::Database>(false);
    if (drawing->readDwgFile(os::resolvePath(path)) != cad::Status::Ok)
        return nullptr;
    return drawing;
}

} // namespace

int CKQBlk::InsertDwgFile(const char* path, const char* name, ObjectId& record, cad::Database* db) {
    if (!db)
        db = cad::DocumentManager::instance().workingDatabase();
    if (!db)
        return 0;
    record = ObjectId();
    // A file that does not read, or a definition that could not be made of it, is reported as the
    // failure it is: callers go on to use the id.
    const std::unique_ptr<cad::Database> drawing = path ? readDrawing(path) : nullptr;
    if (!drawing || !name)
        return 0;
    return db->insert(record, name, drawing.get()) == cad::Status::Ok ? 1 : 0;
}

ObjectId CKQBlk::InsertBlockFromDb(cad::Database* target, ObjectId record, std::string newName, int replace) {
    if (!record.isValid() || !target)
        return {};
    const std::string name = newName.empty() ? GetBlkRecName(record) : newName;
    const ObjectId existing = definitionNamed(name, target);
    if (replace == 0 && !existing.isNull())
        return existing;
    cad::Database* written = nullptr;
    if (record.database()->wblock(written, record) != cad::Status::Ok)
        return {};
    const std::unique_ptr<cad::Database> side(written);
    ObjectId inserted;
    target->insert(inserted, name, side.get());
    return inserted;
}

ObjectId CKQBlk::InsertBlockFromDb(cad::Database* target, cad::Database* source, std::string name,
                                   std::string newName, int replace) {
    return InsertBlockFromDb(target, definitionNamed(name, source), std::move(newName), replace);
}

ObjectId CKQBlk::InsertBlockFromDwg(cad::Database* target, std::string path, std::string name,
                                    std::string newName, int replace) {
    ObjectId current;
    if (GetRecid(name, current))
        return current;
    const std::unique_ptr<cad::Database> drawing = readDrawing(path);
    if (!drawing)
        return {};
    return InsertBlockFromDb(target, drawing.get(), name, std::move(newName), replace);
}
