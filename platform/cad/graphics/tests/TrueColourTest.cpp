// True colours are drawn where the colour goes: an entity's own, its layer's for ByLayer, the
// reference's for ByBlock, and an index given to the entity or its layer replaces them. Judged by
// the recorded traits and by the pixels of the drawing rendered to a PNG and read back.

#include "GraphicsTestSupport.h"

#include "cad/LayerTable.h"
#include "cad/ObjectPtr.h"
#include "cad/entities/BlockReference.h"
#include "cad/entities/Line.h"
#include "gfx/PngFile.h"
#include "gfx/Renderer.h"

#include "testing/TempFolder.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <optional>
#include <ostream>

namespace {

using namespace cad;
using testsupport::addBlock;
using testsupport::addEntity;

// Colours are packed with red in the high byte, as the expected pixels of the cases below show.
constexpr std::int32_t kBrick = 0xC81E1E; // 200, 30, 30
constexpr std::int32_t kSteel = 0x1E64C8; // 30, 100, 200

// The line every case draws across the middle of the window, a millimetre wide.
Line* wideLine(int color) {
    // The line runs from x 10 to 90 at y 25, the middle of the 50-unit-high window.
    auto* line = new Line({10, 25, 0}, {90, 25, 0});
    line->setColorIndex(color);
    line->setLineWeight(100);
    return line;
}

void giveTrueColor(Entity& entity, std::int32_t color) {
    // Starts from the entity's current appearance and changes only the true colour, so the other
    // appearance settings stay as they were.
    EntityAppearance appearance = entity.appearance();
    appearance.trueColor = color;
    ASSERT_EQ(entity.setAppearance(appearance), Status::Ok);
}

// A layer of colour index 7 with a true colour, as another office's wall layer comes.
ObjectId trueColourLayer(Database& db, std::int32_t color) {
    const ObjectId layer = testsupport::addLayer(db, {"墙", 7});
    // The layer record is opened for write only for this statement, to set its true colour.
    ObjectPtr<LayerTableRecord>(layer, OpenMode::ForWrite)->setTrueColor(color);
    return layer;
}

// A block holding the wide line in colour ByBlock, referenced from model space.
BlockReference* referenceToByBlockLine(Database& db) {
    // The line in the block is ByBlock, so the reference's colour decides what it draws.
    const ObjectId block = addBlock(db, "MARK", {wideLine(kColorByBlock)});
    return new BlockReference({0, 0, 0}, block);
}

// build fills the database; recordedTrueColor is nullopt when no true colour should reach the
// traits, recordedIndex is the index expected in the traits, and pixel is the colour expected at
// the middle of the line.
struct TrueColourCase {
    const char* name;
    std::function<void(Database&)> build;
    std::optional<std::int32_t> recordedTrueColor;
    int recordedIndex;
    gfx::Rgb pixel;
};

void PrintTo(const TrueColourCase& c, std::ostream* out) {
    *out << c.name;
}

class TrueColourDrawn : public ::testing::TestWithParam<TrueColourCase> {};

TEST_P(TrueColourDrawn, InTheTraitsAndThePixels) {
    const TrueColourCase& c = GetParam();
    Database db;
    c.build(db);

    const shared::RecordedGraphics graphics = testsupport::recordModelSpace(db);
    ASSERT_EQ(graphics.size(), 1u);
    // When an index replaces the true colour, the traits must carry no true colour at all.
    EXPECT_EQ(graphics[0].traits.trueColor, c.recordedTrueColor);
    EXPECT_EQ(graphics[0].traits.color, c.recordedIndex);

    // A window of 100 x 50 units on 200 x 100 pixels: the line runs along pixel row 50.
    testsupport::TempFolder folder;
    gfx::Placement placement;
    placement.windowCorner1 = {0, 0};
    placement.windowCorner2 = {100, 50};
    const std::string path = folder / "drawn.png";
    ASSERT_TRUE(
        gfx::renderToFile(graphics, gfx::Sheet::image(200, 100), placement, gfx::FileFormat::Png, path));
    // The PNG is read back from the file, so what is checked is the file that was written.
    const std::string bytes = testsupport::readBytes(path);
    const std::optional<gfx::Image> image =
        gfx::readPng({reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()});
    ASSERT_TRUE(image);
    // Worked: 100 units over 200 pixels is 2 pixels a unit, so x 50 is column 100 and y 25 is row
    // 50, which lies on the line.
    EXPECT_EQ(image->at(100, 50), c.pixel);
    // Row 20 is 15 units off the line, where the white background must show.
    EXPECT_EQ(image->at(100, 20), (gfx::Rgb{255, 255, 255}));
}

INSTANTIATE_TEST_SUITE_P(
    Colours, TrueColourDrawn,
    ::testing::Values(TrueColourCase{"TheEntitysOwn",
                                     [](Database& db) {
                                         Line* line = wideLine(kColorByLayer);
                                         // The entity's own true colour is drawn although its
                                         // index stays ByLayer, which resolves to 7.
                                         giveTrueColor(*line, kBrick);
                                         addEntity(db, line);
                                     },
                                     kBrick,
                                     7,
                                     {200, 30, 30}},
                      TrueColourCase{"ByLayerOnALayerWithOne",
                                     [](Database& db) {
                                         Line* line = wideLine(kColorByLayer);
                                         line->setLayer(trueColourLayer(db, kBrick));
                                         addEntity(db, line);
                                     },
                                     kBrick,
                                     7,
                                     {200, 30, 30}},
                      TrueColourCase{"ByBlockInAReferenceWithOne",
                                     [](Database& db) {
                                         BlockReference* reference = referenceToByBlockLine(db);
                                         // The index is set before the true colour, so both are
                                         // kept: the traits record index 3, and steel is drawn.
                                         reference->setColorIndex(3);
                                         giveTrueColor(*reference, kSteel);
                                         addEntity(db, reference);
                                     },
                                     kSteel,
                                     3,
                                     {30, 100, 200}},
                      TrueColourCase{"ByBlockInAReferenceOnALayerWithOne",
                                     [](Database& db) {
                                         BlockReference* reference = referenceToByBlockLine(db);
                                         // The reference is ByLayer on a layer with a true colour,
                                         // and the ByBlock line inside draws that steel.
                                         reference->setLayer(trueColourLayer(db, kSteel));
                                         addEntity(db, reference);
                                     },
                                     kSteel,
                                     7,
                                     {30, 100, 200}},
                      TrueColourCase{"AnIndexGivenToTheEntityReplacesIt",
                                     [](Database& db) {
                                         Line* line = wideLine(kColorByLayer);
                                         giveTrueColor(*line, kBrick);
                                         // Setting an index after the true colour drops the true
                                         // colour, so index 3 draws pure green.
                                         line->setColorIndex(3);
                                         addEntity(db, line);
                                     },
                                     std::nullopt,
                                     3,
                                     {0, 255, 0}},
                      TrueColourCase{"AnEntitysIndexOverTheLayers",
                                     [](Database& db) {
                                         // An index on the entity itself wins over its layer's
                                         // true colour, so it draws pure blue.
                                         Line* line = wideLine(5);
                                         line->setLayer(trueColourLayer(db, kBrick));
                                         addEntity(db, line);
                                     },
                                     std::nullopt,
                                     5,
                                     {0, 0, 255}},
                      TrueColourCase{
                          "AnIndexGivenToTheLayerReplacesIt",
                          [](Database& db) {
                              const ObjectId layer = trueColourLayer(db, kBrick);
                              // Giving the layer index 1 drops the layer's true colour, so the
                              // ByLayer line draws pure red.
                              ObjectPtr<LayerTableRecord>(layer, OpenMode::ForWrite)->setColorIndex(1);
                              Line* line = wideLine(kColorByLayer);
                              line->setLayer(layer);
                              addEntity(db, line);
                          },
                          std::nullopt,
                          1,
                          {255, 0, 0}}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
