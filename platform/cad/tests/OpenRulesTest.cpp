// The open/close protocol: which opens the database refuses, with the host's status numbers.

#include "cad/BlockTable.h"
#include "cad/Database.h"
#include "cad/Entity.h"
#include "cad/LayerTable.h"
#include "cad/ObjectPtr.h"
#include "testing/Drawing.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

using namespace cad;

// The smallest entity: the open rules do not depend on an entity's kind.
class Marker : public Entity {
    CAD_RX_DECLARE(Marker)
};
// Fixture calls Marker::rxInit() before it creates the first Marker, so the class is set up before
// an instance is added.
CAD_RX_DEFINE(Marker, Entity, "MARKER")

namespace {

// Each case builds a new Fixture, so each one starts from a fresh database holding one Marker with
// no open left over from another case.
struct Fixture {
    Fixture() {
        Marker::rxInit();
        marker = testsupport::addEntity(db, new Marker);
    }
    // Locks or unlocks the layer clayer() names, through a write open that closes at the end of
    // the call. The lock cases rely on the marker lying on this layer.
    void lockLayer(bool locked) {
        ObjectPtr<LayerTableRecord> layer(db.clayer(), OpenMode::ForWrite);
        layer->setIsLocked(locked);
    }
    Database db;
    ObjectId marker;
    std::vector<DbObject*> held; // opens made by a case's set-up, closed at its end
};

struct OpenCase {
    const char* name;
    std::function<void(Fixture&)> setUp;
    std::function<Status(Fixture&)> attempt;
    // Holds a host status number, compared with statusNumber() of the attempt's result rather than
    // with a Status value.
    int expected;
};

// Opens the marker and records each successful open in held, so the test closes it after the case.
// The status is dropped, because set-up opens are expected to succeed.
DbObject* open(Fixture& f, OpenMode mode, bool erased = false) {
    DbObject* object = nullptr;
    Database::openObject(object, f.marker, mode, erased);
    if (object)
        f.held.push_back(object);
    return object;
}

// Works like open but returns the status. A successful attempt is recorded too, so in the "two
// readers" case the second reader is also closed and the final write open can succeed.
Status tryOpen(Fixture& f, OpenMode mode, bool erased = false) {
    DbObject* object = nullptr;
    Status status = Database::openObject(object, f.marker, mode, erased);
    if (object)
        f.held.push_back(object);
    return status;
}

// Erases the marker through a scoped write open, so the attempt that follows meets an erased
// object that is already closed again.
void eraseMarker(Fixture& f) {
    ObjectPtr<Entity> entity(f.marker, OpenMode::ForWrite);
    entity->erase();
}

const std::vector<OpenCase> kCases = {
    {"second write open", [](Fixture& f) { open(f, OpenMode::ForWrite); },
     [](Fixture& f) { return tryOpen(f, OpenMode::ForWrite); }, 81},
    {"read while open for write", [](Fixture& f) { open(f, OpenMode::ForWrite); },
     [](Fixture& f) { return tryOpen(f, OpenMode::ForRead); }, 81},
    {"write while open for read", [](Fixture& f) { open(f, OpenMode::ForRead); },
     [](Fixture& f) { return tryOpen(f, OpenMode::ForWrite); }, 80},
    {"two readers", [](Fixture& f) { open(f, OpenMode::ForRead); },
     [](Fixture& f) { return tryOpen(f, OpenMode::ForRead); }, 0},
    {"erased without the flag", eraseMarker, [](Fixture& f) { return tryOpen(f, OpenMode::ForRead); }, 78},
    {"erased with the flag", eraseMarker, [](Fixture& f) { return tryOpen(f, OpenMode::ForRead, true); }, 0},
    {"write on a locked layer", [](Fixture& f) { f.lockLayer(true); },
     [](Fixture& f) { return tryOpen(f, OpenMode::ForWrite); }, 85},
    {"read on a locked layer", [](Fixture& f) { f.lockLayer(true); },
     [](Fixture& f) { return tryOpen(f, OpenMode::ForRead); }, 0},
    {"upgrade of the only reader", [](Fixture& f) { open(f, OpenMode::ForRead); },
     [](Fixture& f) { return f.held.back()->upgradeOpen(); }, 0},
    {"upgrade with two readers",
     [](Fixture& f) {
         // held.back() is this second reader, so the upgrade is tried while another reader stays
         // open.
         open(f, OpenMode::ForRead);
         open(f, OpenMode::ForRead);
     },
     [](Fixture& f) { return f.held.back()->upgradeOpen(); }, 92},
    {"upgrade on a locked layer",
     [](Fixture& f) {
         // The layer is locked before the read open, which a locked layer allows, so only the
         // upgrade meets the lock.
         f.lockLayer(true);
         open(f, OpenMode::ForRead);
     },
     [](Fixture& f) { return f.held.back()->upgradeOpen(); }, 85},
    {"erase while open for read", [](Fixture& f) { open(f, OpenMode::ForRead); },
     [](Fixture& f) { return f.held.back()->erase(); }, 45},
    {"null id", [](Fixture&) {},
     [](Fixture&) {
         // Nothing is opened here, so held stays empty and nothing needs closing.
         DbObject* object = nullptr;
         return Database::openObject(object, ObjectId(), OpenMode::ForRead);
     },
     193},
};

TEST(OpenRules, EachCaseGivesTheHostStatus) {
    for (const OpenCase& c : kCases) {
        SCOPED_TRACE(c.name);
        Fixture f;
        c.setUp(f);
        // The attempt's Status is turned into the host's number before it is compared with the
        // case's expected value.
        EXPECT_EQ(statusNumber(c.attempt(f)), c.expected);
        for (DbObject* object : f.held)
            object->close();
        // Unlocks after the closes, so the lock cases do not leave a lock that refuses the write
        // check below.
        f.lockLayer(false);
        // Every open of the case is closed again: the entity opens for write afterwards.
        ObjectPtr<Entity> after(f.marker, OpenMode::ForWrite, true);
        // This write open sets the erased flag, so the erased cases are checked as well. Any open
        // the case left behind makes it fail.
        EXPECT_EQ(after.openStatus(), Status::Ok);
    }
}

// Both returns leave through the ObjectPtr's destructor, which has to close the write open.
Status openAndLeaveEarly(ObjectId id, bool leave) {
    ObjectPtr<Entity> entity(id, OpenMode::ForWrite);
    if (leave)
        return Status::Ok;
    entity->setColorIndex(1);
    return Status::Ok;
}

TEST(OpenRules, ScopedOpenClosesOnEveryWayOut) {
    Fixture f;
    for (bool leave : {true, false}) {
        // If the previous call had not closed its open, this write open would be refused as a
        // second write open.
        openAndLeaveEarly(f.marker, leave);
        ObjectPtr<Entity> again(f.marker, OpenMode::ForWrite);
        EXPECT_EQ(again.openStatus(), Status::Ok);
    }
}

TEST(OpenRules, WrongClassIsRefusedAndLeftClosed) {
    Fixture f;
    // Opening as the wrong class is refused and must leave no open behind. The write open that
    // follows succeeding shows this.
    ObjectPtr<LayerTableRecord> notALayer(f.marker, OpenMode::ForRead);
    EXPECT_EQ(notALayer.openStatus(), Status::NotThatKindOfClass);
    ObjectPtr<Entity> entity(f.marker, OpenMode::ForWrite);
    EXPECT_EQ(entity.openStatus(), Status::Ok);
}

} // namespace

namespace {

TEST(OpenRules, ExtendedDataChangesOnlyWhileOpenForWrite) {
    Fixture f;
    ResBufPtr xdata(buildRbChain({{1001, std::string("ACAD")}, {1000, std::string("x")}}));
    {
        // The read open sits in its own scope so that it is closed before the write open, which a
        // reader still open would refuse.
        ObjectPtr<Entity> reading(f.marker, OpenMode::ForRead);
        EXPECT_EQ(reading->setXData(xdata.get()), Status::NotOpenForWrite);
        EXPECT_EQ(reading->xData("ACAD"), nullptr);
    }
    ObjectPtr<Entity> writing(f.marker, OpenMode::ForWrite);
    EXPECT_EQ(writing->setXData(xdata.get()), Status::Ok);
}

} // namespace

namespace {

// Handing an object's place over: only from an object open for write to one of no database.
TEST(OpenRules, HandOverNeedsAWriteOpenObjectAndANewOne) {
    Fixture f;
    auto replacement = std::make_unique<Marker>();
    {
        ObjectPtr<Entity> reading(f.marker, OpenMode::ForRead);
        // The handover is refused from a read open before any of the other checks run.
        EXPECT_EQ(Database::handOverTo(reading.get(), replacement.get()), Status::NotOpenForWrite);
    }
    ObjectPtr<Entity> writing(f.marker, OpenMode::ForWrite);
    // Handing over to an object already in the database, here the object itself, is refused.
    EXPECT_EQ(Database::handOverTo(writing.get(), writing.get()), Status::AlreadyInDb);
    // With the arguments swapped, the source is not in the database.
    EXPECT_EQ(Database::handOverTo(replacement.get(), writing.get()), Status::NotInDatabase);
    // A null replacement gives its own status.
    EXPECT_EQ(Database::handOverTo(writing.get(), nullptr), Status::NullObjectPointer);
    // After all the refusals, the replacement is still out of the database and owned by the
    // unique_ptr, and the marker keeps its id.
    EXPECT_FALSE(replacement->isDatabaseResident());
    EXPECT_EQ(writing->objectId(), f.marker);
}

} // namespace
