/*
 * Extended data as result-buffer chains. setXDataGroups links one node per item, registering each
 * application name it meets, and sets the chain on the object opened for write. xDataLines walks
 * the object's chain and turns each node into its group code and a value chosen by the code's
 * storage kind.
 */
#include "XDataLines.h"

#include "cad/Database.h"
#include "cad/ObjectPtr.h"
#include "cad/SymbolTable.h"
#include "os/NumberText.h"

#include <gtest/gtest.h>

namespace testsupport {

using namespace cad;

namespace {

void registerApp(Database& db, const std::string& app) {
    ObjectPtr<SymbolTable> apps(db.regAppTableId(), OpenMode::ForWrite);
    ASSERT_TRUE(apps);
    // An application already in the table is left as it is, so the same name may come in several
    // calls.
    if (apps->has(app))
        return;
    auto* record = new RegAppTableRecord;
    record->setName(app);
    ASSERT_EQ(apps->add(record), Status::Ok) << app;
    record->close();
}

std::string valueText(const ResBuf& item) {
    switch (rbStorageOf(item.restype)) {
    case RbStorage::Text:
        return item.resval.rstring ? item.resval.rstring : "";
    case RbStorage::Real:
        // Reals print fixed with six decimals, so 2.5 reads "2.500000".
        return os::formatFixed(item.resval.rreal, 6);
    case RbStorage::Short:
        return std::to_string(item.resval.rint);
    case RbStorage::Long:
        return std::to_string(item.resval.rlong);
    default:
        return "?";
    }
}

} // namespace

std::vector<std::string> xDataLines(ObjectId id) {
    ObjectPtr<DbObject> object(id, OpenMode::ForRead);
    const ResBufPtr groups(object ? object->xData() : nullptr);
    std::vector<std::string> lines;
    for (const ResBuf* item = groups.get(); item; item = item->rbnext)
        lines.push_back(std::to_string(item->restype) + " " + valueText(*item));
    return lines;
}

void setXDataGroups(ObjectId id, const std::vector<RbItem>& items) {
    ResBufPtr chain;
    ResBuf* tail = nullptr;
    for (const RbItem& item : items) {
        // The name goes into the drawing's application table before the data naming it is set on
        // the object.
        if (item.code == dxf::kRegAppName)
            registerApp(*id.database(), std::get<std::string>(item.value));
        // Each item becomes its own node, hung on the tail, so the chain keeps the items' order.
        ResBuf* node = buildRbChain({item});
        if (tail)
            tail->rbnext = node;
        else
            chain.reset(node);
        tail = node;
    }
    ObjectPtr<DbObject> object(id, OpenMode::ForWrite);
    ASSERT_TRUE(object);
    ASSERT_EQ(object->setXData(chain.get()), Status::Ok);
}

} // namespace testsupport
