// Appending a new entity to model space of the working drawing.

#include "entities/AppendToModelSpace.h"

#include "testing/Drawing.h"

#include "cad/ObjectPtr.h"
#include "cad/entities/Line.h"
#include "hostapp/session/DocumentManager.h"

#include <gtest/gtest.h>

namespace {

using cad::Status;

class AppendToModelSpaceTest : public testsupport::WorkingDrawing {};

TEST_F(AppendToModelSpaceTest, AppendsAndClosesOrReportsWhyNot) {
    auto* line = new cad::Line({0, 0, 0}, {1, 0, 0});
    cad::ObjectId id;
    ASSERT_EQ(AppendToModelSpace(line, id), Status::Ok);
    ASSERT_FALSE(id.isNull());
    // Closed: it opens for write again, in model space.
    cad::ObjectPtr<cad::Line> reopened(id, cad::OpenMode::ForWrite);
    ASSERT_TRUE(reopened);
    EXPECT_EQ(reopened->ownerId(), db.modelSpaceId());
    reopened.close();

    // Nothing to append: no id, the host's status for it.
    id = db.modelSpaceId();
    EXPECT_EQ(AppendToModelSpace(nullptr, id), Status::NotInDatabase);
    EXPECT_TRUE(id.isNull());
}

TEST(AppendToModelSpaceWithoutDrawing, LeavesTheEntityWithTheCaller) {
    ASSERT_EQ(cad::DocumentManager::instance().workingDatabase(), nullptr);
    cad::Line line({0, 0, 0}, {1, 0, 0});
    cad::ObjectId id;
    EXPECT_EQ(AppendToModelSpace(&line, id), Status::NoDatabase);
    EXPECT_TRUE(id.isNull());
    EXPECT_FALSE(line.isDatabaseResident());
}

} // namespace
