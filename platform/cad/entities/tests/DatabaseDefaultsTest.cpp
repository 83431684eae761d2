// What an entity takes from the drawing it is appended to, and that a drawing's entities change
// only while open for write.

#include "testing/Drawing.h"
#include "testing/EntityKinds.h"

#include "cad/ObjectPtr.h"
#include "cad/TextStyleTable.h"
#include "cad/entities/Line.h"
#include "cad/entities/MText.h"
#include "cad/entities/Text.h"
#include "hostapp/session/DocumentManager.h"

#include <gtest/gtest.h>

namespace {

using namespace cad;
using namespace testsupport;

// Adds a text style record under the given name and returns its id. EXPECT_EQ stands where
// ASSERT_EQ cannot, since gtest's fatal assertions need a void function. The record is closed once
// the table has taken it.
ObjectId addStyle(Database& db, const char* name) {
    ObjectPtr<TextStyleTable> styles(db.textStyleTableId(), OpenMode::ForWrite);
    auto* style = new TextStyleTableRecord;
    style->setName(name);
    ObjectId id;
    EXPECT_EQ(styles->add(style, id), Status::Ok);
    style->close();
    return id;
}

TEST(DatabaseDefaults, AppendedEntitiesTakeTheCurrentLayerLinetypeAndTextStyle) {
    Database db;
    ObjectId style = addStyle(db, "HZ");
    // The style has to be current before the appends below, because append is where the entities
    // pick it up.
    ASSERT_EQ(db.setTextstyle(style), Status::Ok);
    ObjectId text = addEntity(db, new Text);
    ObjectId mtext = addEntity(db, new MText);
    ObjectId line = addEntity(db, new Line);

    EXPECT_EQ(ObjectPtr<Text>(text, OpenMode::ForRead)->textStyle(), style);
    EXPECT_EQ(ObjectPtr<MText>(mtext, OpenMode::ForRead)->textStyle(), style);
    ObjectPtr<Line> opened(line, OpenMode::ForRead);
    EXPECT_EQ(opened->layerId(), db.clayer());
    EXPECT_EQ(opened->linetypeId(), db.celtype());
}

TEST(DatabaseDefaults, AStyleChosenBeforeAppendIsKept) {
    Database db;
    ObjectId style = addStyle(db, "HZ");
    auto* text = new Text;
    // The drawing's current style is never set to this new record, so finding it after append
    // shows the entity's own choice was kept.
    text->setTextStyle(style);
    ObjectId id = addEntity(db, text);
    EXPECT_EQ(ObjectPtr<Text>(id, OpenMode::ForRead)->textStyle(), style);
}

TEST(DatabaseDefaults, SettersRefuseAnEntityOpenOnlyForRead) {
    Database db;
    ObjectId id = addEntity(db, new Line);
    ObjectPtr<Line> line(id, OpenMode::ForRead);
    EXPECT_EQ(line->setColorIndex(1), Status::NotOpenForWrite);
    EXPECT_EQ(line->setLayer("0"), Status::NotOpenForWrite);
    EXPECT_EQ(line->setStartPoint({1, 1, 0}), Status::NotOpenForWrite);
    // The refused setColorIndex left the colour at its default, ByLayer.
    EXPECT_EQ(line->colorIndex(), kColorByLayer);
}

TEST(DatabaseDefaults, ANewEntityFindsLayerNamesInTheWorkingDrawing) {
    Database db;
    // The line is in no drawing, so setLayer resolves names through the working drawing. The reset
    // at the end keeps later tests from reaching this local Database after it is destroyed.
    DocumentManager::instance().setWorkingDatabase(&db);
    Line line;
    EXPECT_EQ(line.setLayer("0"), Status::Ok);
    EXPECT_EQ(line.layerId(), db.clayer());
    EXPECT_EQ(line.setLayer("NONE"), Status::KeyNotFound);
    EXPECT_EQ(line.setLinetype("Continuous"), Status::Ok);
    DocumentManager::instance().setWorkingDatabase(nullptr);
}

} // namespace
