// An object added to its owner with the n-th allocation of the add failing, n stepping through every
// allocation the add makes: the add either takes the object whole, listed by its owner, or throws
// with the object still its caller's (its caller deletes it) and the drawing as it was.

#include "EditTestSupport.h"

#include "cad/BlockTable.h"
#include "cad/Dictionary.h"
#include "cad/LayerTable.h"
#include "cad/ObjectPtr.h"
#include "cad/UndoLog.h"
#include "cad/entities/AttributeReference.h"
#include "cad/entities/BlockReference.h"
#include "testing/Drawing.h"
#include "testing/FailingAllocation.h"

#include <gtest/gtest.h>

#include <memory>
#include <new>
#include <ostream>
#include <string>

namespace {

using namespace cad;
using testsupport::FailingAllocation;

// One owner kind under test: `make` builds a fresh object that its caller owns, `add` hands it to
// the owner, and `listed` checks the owner's list for it afterwards.
struct AddingCase {
    const char* name;
    DbObject* (*make)();
    // Adds the object to its owner in the drawing, whose reference is `reference`; whether its owner
    // lists it after.
    Status (*add)(Database& db, ObjectId reference, DbObject* object);
    bool (*listed)(Database& db, ObjectId reference, ObjectId id);
};

// Lets googletest show a failing case by its name rather than by the bytes of the struct.
void PrintTo(const AddingCase& c, std::ostream* out) {
    *out << c.name;
}

// The lambdas capture nothing, so they convert to the plain function pointers of AddingCase. The
// layer and dictionary cases look the object up again by the same fixed name ("WIRING", "CABLES")
// their add used.
const AddingCase kCases[] = {
    {"EntityToModelSpace", []() -> DbObject* { return testsupport::line(0, 0, 1, 1); },
     [](Database& db, ObjectId, DbObject* object) {
         // The temporary ObjectPtr keeps model space open for write until the end of the full
         // expression, so the append runs while it is open.
         return ObjectPtr<BlockTableRecord>(db.modelSpaceId(), OpenMode::ForWrite)
             ->appendEntity(static_cast<Entity*>(object));
     },
     [](Database& db, ObjectId, ObjectId id) {
         // The appended entity comes last in drawing order, after the block reference the test put
         // there first.
         return ObjectPtr<BlockTableRecord>(db.modelSpaceId(), OpenMode::ForRead)->entityIds().back() == id;
     }},
    {"LayerToItsTable",
     []() -> DbObject* {
         auto* layer = new LayerTableRecord;
         layer->setName("WIRING");
         return layer;
     },
     [](Database& db, ObjectId, DbObject* object) {
         return ObjectPtr<SymbolTable>(db.layerTableId(), OpenMode::ForWrite)
             ->add(static_cast<SymbolTableRecord*>(object));
     },
     [](Database& db, ObjectId, ObjectId id) {
         ObjectId found;
         return ObjectPtr<SymbolTable>(db.layerTableId(), OpenMode::ForRead)->getAt("WIRING", found) ==
                    Status::Ok &&
                found == id;
     }},
    {"ObjectToADictionary", []() -> DbObject* { return new Dictionary; },
     [](Database& db, ObjectId, DbObject* object) {
         ObjectId id;
         return ObjectPtr<Dictionary>(db.namedObjectsDictionaryId(), OpenMode::ForWrite)
             ->setAt("CABLES", object, id);
     },
     [](Database& db, ObjectId, ObjectId id) {
         ObjectId found;
         return ObjectPtr<Dictionary>(db.namedObjectsDictionaryId(), OpenMode::ForRead)
                        ->getAt("CABLES", found) == Status::Ok &&
                found == id;
     }},
    {"AttributeToAReference",
     []() -> DbObject* {
         auto* attribute = new AttributeReference;
         attribute->setTag("NO");
         attribute->setTextString("A-01");
         return attribute;
     },
     [](Database&, ObjectId reference, DbObject* object) {
         ObjectId id;
         return ObjectPtr<BlockReference>(reference, OpenMode::ForWrite)
             ->appendAttribute(static_cast<AttributeReference*>(object), id);
     },
     [](Database&, ObjectId reference, ObjectId id) {
         // The reference starts with no attributes, so after the add it must list exactly this
         // one.
         return ObjectPtr<BlockReference>(reference, OpenMode::ForRead)->attributeIds() == ObjectIdArray{id};
     }},
};

class AddingObjectsAllocationTest : public ::testing::TestWithParam<AddingCase> {};

// Round n fails the n-th allocation of the add. The loop ends at the first n the add never reaches
// (`failed` stays false), so every allocation the add makes has been failed once.
TEST_P(AddingObjectsAllocationTest, AnAddRunningShortLeavesTheObjectItsCallersAndTheDrawingAsItWas) {
    const AddingCase& c = GetParam();
    for (long n = 1;; ++n) {
        SCOPED_TRACE("allocation " + std::to_string(n));
        // A drawing of a block reference, the add made inside a command as an edit makes it.
        Database db(true);
        const ObjectId tag = testsupport::addBlock(db, "TAG", {testsupport::circle(0, 0, 1)});
        const ObjectId reference = testsupport::addEntity(db, new BlockReference({5, 0, 0}, tag));
        const std::vector<std::string> before = testsupport::fullDump(db);
        // The unique_ptr stands for the caller's ownership: if the add throws, it deletes the
        // object, as the caller would.
        std::unique_ptr<DbObject> object(c.make());
        Status status = Status::Ok;
        bool threw = false;
        bool failed = false;
        UndoLog::beginCommand("ADD");
        {
            // The failing scope closes before endCommand and before the checks, so those allocate
            // normally.
            const FailingAllocation allocation(n);
            try {
                status = c.add(db, reference, object.get());
            } catch (const std::bad_alloc&) {
                threw = true;
            }
            failed = allocation.failed();
        }
        UndoLog::endCommand();
        // A throwing add must leave the object outside the drawing and the drawing's dump equal to
        // the one taken before the add.
        if (threw) {
            ASSERT_FALSE(object->isDatabaseResident());
            ASSERT_EQ(testsupport::fullDump(db), before);
            continue;
        }
        // No throw: either allocation n lay beyond the add, or the add met the failure and still
        // had to take the object whole.
        ASSERT_EQ(status, Status::Ok);
        ASSERT_TRUE(object->isDatabaseResident());
        // The owner now holds the object, so the unique_ptr lets go of it before close; otherwise
        // it would delete a resident object.
        DbObject* added = object.release();
        ASSERT_EQ(added->close(), Status::Ok);
        EXPECT_TRUE(c.listed(db, reference, added->objectId()));
        if (!failed)
            break;
    }
}

// Names each instantiated test after its case, such as
// EachOwner/AddingObjectsAllocationTest.X/EntityToModelSpace.
std::string caseName(const ::testing::TestParamInfo<AddingCase>& info) {
    return info.param.name;
}

INSTANTIATE_TEST_SUITE_P(EachOwner, AddingObjectsAllocationTest, ::testing::ValuesIn(kCases), caseName);

} // namespace
