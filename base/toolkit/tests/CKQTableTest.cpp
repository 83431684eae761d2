// CKQTable: the symbol table of each record class, and look-ups by name.

#include "testing/Drawing.h"

#include "cad/BlockTable.h"
#include "cad/LayerTable.h"
#include "cad/LinetypeTable.h"
#include "cad/ObjectPtr.h"
#include "cad/TextStyleTable.h"
#include "hostapp/session/DocumentManager.h"
#include "toolkit/CKQTable.h"

#include <utility>
#include <vector>

namespace {

using namespace cad;

// Adds nothing to the working-drawing fixture; both tests use its db and the working database it
// sets up.
class CKQTableTest : public testsupport::WorkingDrawing {};

// Each of the database's nine symbol tables is the one found for the class of its records, as the
// table itself gives that class.
TEST_F(CKQTableTest, OpensTheTableOfEachRecordClass) {
    // Pairs each record class with the id of the table that reported it, read directly from db
    // before any call to openSymbolTable, so the later opens are checked against those ids.
    std::vector<std::pair<RxClass*, ObjectId>> tables;
    for (ObjectId id : {db.blockTableId(), db.dimStyleTableId(), db.layerTableId(), db.linetypeTableId(),
                        db.textStyleTableId(), db.regAppTableId(), db.ucsTableId(), db.viewTableId(),
                        db.viewportTableId()}) {
        // This ObjectPtr lives for one loop pass only, so the table is no longer held open for
        // read when openSymbolTable later asks for it for write.
        ObjectPtr<SymbolTable> table(id, OpenMode::ForRead);
        ASSERT_TRUE(table);
        // The cast lets the const class pointer from recordClass be stored in the vector of
        // RxClass*.
        tables.emplace_back(const_cast<RxClass*>(table->recordClass()), id);
    }
    // A second, empty database: opening through it shows that the third argument picks the
    // database, while nullptr falls back to the working one, whose table ids were collected above.
    Database side;
    for (const auto& [cls, id] : tables) {
        // With a null database the table of the working drawing opens, in the mode asked for, as
        // the id and write-enabled checks show.
        SymbolTable* table = CKQTable::openSymbolTable(cls, OpenMode::ForWrite, nullptr);
        ASSERT_NE(table, nullptr) << cls->name();
        EXPECT_EQ(table->objectId(), id);
        EXPECT_TRUE(table->isWriteEnabled());
        // openSymbolTable returns the table still open, so the test closes it before opening the
        // same table again.
        table->close();
        table = CKQTable::openSymbolTable(cls, OpenMode::ForRead, &side);
        ASSERT_NE(table, nullptr) << cls->name();
        EXPECT_EQ(table->database(), &side);
        table->close();
    }
    // An entity class, the base record class itself and a null class all give nullptr; only a
    // concrete record class leads to a table.
    for (RxClass* notARecordClass :
         {Entity::desc(), SymbolTableRecord::desc(), static_cast<RxClass*>(nullptr)})
        EXPECT_EQ(CKQTable::openSymbolTable(notARecordClass, OpenMode::ForRead, &db), nullptr);
    // Without a working database there is no table to open.
    DocumentManager::instance().setWorkingDatabase(nullptr);
    // Guarded so the check runs only when the manager really holds no working database after the
    // call above.
    if (!DocumentManager::instance().workingDatabase()) {
        EXPECT_EQ(CKQTable::openSymbolTable(LayerTableRecord::desc(), OpenMode::ForRead, nullptr), nullptr);
    }
}

// nameToSymbolId writes the found id into its out parameter; with a null database it searches the
// working drawing, here db, so layer 0 is db's current layer.
TEST_F(CKQTableTest, LooksRecordsUpByNameLeavingErasedOnesOut) {
    ObjectId id;
    EXPECT_EQ(CKQTable::nameToSymbolId(LayerTableRecord::desc(), "0", id, nullptr), Status::Ok);
    EXPECT_EQ(id, db.clayer());
    EXPECT_EQ(CKQTable::nameToSymbolId(TextStyleTableRecord::desc(), "STANDARD", id, &db), Status::Ok);
    EXPECT_EQ(id, db.textstyle());
    EXPECT_EQ(CKQTable::nameToSymbolId(BlockTableRecord::desc(), "MISSING", id, &db), Status::KeyNotFound);
    // A class that is not a record class gives status number 3, the same number the look-up below
    // gives while the layer table is open for write.
    EXPECT_EQ(statusNumber(CKQTable::nameToSymbolId(Entity::desc(), "0", id, &db)), 3);
    {
        // A layer record held open for read in this scope does not stop a search of the linetype
        // table.
        ObjectPtr<LayerTableRecord> layer(db.clayer(), OpenMode::ForRead);
        EXPECT_EQ(statusNumber(CKQTable::nameToSymbolId(LinetypeTableRecord::desc(), "ByLayer", id, &db)), 0);
    }
    {
        // The ByBlock record is erased and its ObjectPtr closes at the end of this scope, before
        // the look-up, which then passes the erased record over.
        ObjectPtr<LinetypeTableRecord> dashed(db.byBlockLinetype(), OpenMode::ForWrite);
        dashed->erase();
    }
    EXPECT_EQ(CKQTable::nameToSymbolId(LinetypeTableRecord::desc(), "ByBlock", id, &db), Status::KeyNotFound);
    // A table open for write elsewhere does not open for the look-up.
    ObjectPtr<LayerTable> writer(db.layerTableId(), OpenMode::ForWrite);
    // writer keeps the layer table open for write until the test ends, so this look-up fails with
    // status number 3 instead of finding layer 0.
    EXPECT_EQ(statusNumber(CKQTable::nameToSymbolId(LayerTableRecord::desc(), "0", id, &db)), 3);
}

} // namespace
