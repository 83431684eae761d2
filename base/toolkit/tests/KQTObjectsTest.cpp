/*
 * KQT::DelObj erases each listed object that opens for write and quietly skips null ids, entities
 * on locked layers and entities held open for read; KQT::del erases even the named objects
 * dictionary.
 */
#include "toolkit/KQT.h"

#include "testing/Drawing.h"

#include "cad/ObjectPtr.h"

namespace {

using cad::ObjectId;

class KQTObjects : public testsupport::WorkingDrawing {};

TEST_F(KQTObjects, ErasesEveryObjectThatOpensForWriteAndLeavesTheOthersSilently) {
    const ObjectId plain = addLine();
    const ObjectId locked = addLine();
    const ObjectId held = addLine();
    const ObjectId dictionary = db.namedObjectsDictionaryId();
    lockEntitysLayer(locked);
    cad::ObjectPtr<cad::Entity> open(held, cad::OpenMode::ForRead);

    KQT::DelObj(cad::ObjectIdArray{ObjectId(), plain, locked, held});
    KQT::del(dictionary);
    KQT::DelObj(plain);
    EXPECT_TRUE(plain.isErased());
    EXPECT_FALSE(locked.isErased());
    EXPECT_FALSE(held.isErased());
    EXPECT_TRUE(dictionary.isErased());
}

} // namespace
