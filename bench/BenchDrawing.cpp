/*
 * Builds the benchmark drawing through the database API: layers and equipment blocks first, then
 * one closed rectangle per frame, then references and trays placed at random within frames. Every
 * platform call goes through check, which turns a failed Status into an exception naming the step.
 * Positions come from one SplitMix64 stream consumed in a fixed order, and snapped keeps each
 * coordinate exact in decimal. As a result, the same size and seed always give the same
 * coordinates.
 */
#include "BenchDrawing.h"

#include "cad/BlockTable.h"
#include "cad/Database.h"
#include "cad/LayerTable.h"
#include "cad/ObjectPtr.h"
#include "cad/entities/AttributeDefinition.h"
#include "cad/entities/AttributeReference.h"
#include "cad/entities/BlockReference.h"
#include "cad/entities/Circle.h"
#include "cad/entities/Polyline.h"

#include <cmath>
#include <stdexcept>

namespace bench {

using namespace cad;

namespace {

// A frame is an A1 sheet; frames sit on a pitch of 1000 by 800 with gaps between them, so no
// entity of one frame reaches into another.
constexpr double kFrameWidth = 840;
// In drawing units; with a pitch of 1000 by 800 the gaps between neighbouring frames are 160
// across and 206 up.
constexpr double kFrameHeight = 594;
constexpr double kPitchX = 1000;
constexpr double kPitchY = 800;
constexpr double kMargin = 20;
constexpr double kSymbolRadius = 5;
constexpr double kTagHeight = 3;
// The attribute sits 6 right of and 2 below the insertion point, the same offset the definition
// has from the block origin.
const geom::Vector3d kTagOffset{6, -2, 0};
constexpr const char* kTag = "NO";

void check(Status status, const char* what) {
    if (status != Status::Ok)
        throw std::runtime_error(std::string("building the drawing: ") + what + " failed");
}

// Coordinates are kept on a grid of 1/64, so their decimal text in a DXF file is exact.
double snapped(double value) {
    // Rounds down to a multiple of 1/64: 0.3 becomes floor(19.2)/64 = 19/64 = 0.296875. Rounding
    // down keeps a value below 1 times a span below that span.
    return std::floor(value * 64) / 64;
}

double randomX(SplitMix64& random, const Rect& frame) {
    // unit() is below 1, so the offset stays below 800 and x falls in [minX + 20, minX + 820),
    // inside the 840-wide frame; randomY does the same over 554.
    return (frame.minX + kMargin) + snapped(random.unit() * (kFrameWidth - 2 * kMargin));
}

double randomY(SplitMix64& random, const Rect& frame) {
    return (frame.minY + kMargin) + snapped(random.unit() * (kFrameHeight - 2 * kMargin));
}

ObjectId addLayer(Database& db, const char* name) {
    // The table stays open for write until the ObjectPtr goes out of scope; the new record is
    // closed as soon as it has an id.
    ObjectPtr<LayerTable> table(db.layerTableId(), OpenMode::ForWrite);
    auto* layer = new LayerTableRecord;
    check(layer->setName(name), "naming a layer");
    ObjectId id;
    check(table->add(layer, id), "adding a layer");
    layer->close();
    return id;
}

void addPolyline(BlockTableRecord& space, ObjectId layer, const std::vector<geom::Point2d>& points,
                 bool closed) {
    auto* polyline = new Polyline;
    // Each vertex is inserted at the current vertex count, that is, appended, so the points keep
    // their order.
    for (const geom::Point2d& point : points)
        check(polyline->addVertexAt(polyline->numVerts(), point), "adding a vertex");
    check(polyline->setClosed(closed), "closing a polyline");
    check(polyline->setLayer(layer), "setting a polyline's layer");
    check(space.appendEntity(polyline), "adding a polyline");
    polyline->close();
}

void addReference(BlockTableRecord& space, ObjectId block, const geom::Point3d& position,
                  const std::string& number) {
    // The attribute gets the same tag and offset as the block's definition, and the caller's
    // number as its text.
    auto* reference = new BlockReference(position, block);
    check(space.appendEntity(reference), "adding a block reference");
    auto* attribute = new AttributeReference;
    check(attribute->setTag(kTag), "tagging an attribute");
    check(attribute->setTextString(number), "filling an attribute");
    check(attribute->setPosition(position + kTagOffset), "placing an attribute");
    check(attribute->setHeight(kTagHeight), "sizing an attribute");
    ObjectId attributeId;
    check(reference->appendAttribute(attribute, attributeId), "adding an attribute");
    attribute->close();
    reference->close();
}

} // namespace

ObjectId addEquipmentBlock(Database& db, const std::string& name) {
    ObjectId id;
    {
        // The braces close the block table before the new block record is reopened for write to
        // receive its circle and definition.
        ObjectPtr<BlockTable> table(db.blockTableId(), OpenMode::ForWrite);
        auto* block = new BlockTableRecord;
        check(block->setName(name), "naming a block");
        check(table->add(block, id), "adding a block");
        block->close();
    }
    ObjectPtr<BlockTableRecord> block(id, OpenMode::ForWrite);
    auto* circle = new Circle({0, 0, 0}, kSymbolRadius);
    check(block->appendEntity(circle), "adding a block's circle");
    circle->close();
    auto* definition = new AttributeDefinition;
    check(definition->setTag(kTag), "tagging an attribute definition");
    check(definition->setPrompt("Number"), "prompting an attribute definition");
    check(definition->setPosition(geom::Point3d{} + kTagOffset), "placing an attribute definition");
    check(definition->setHeight(kTagHeight), "sizing an attribute definition");
    check(block->appendEntity(definition), "adding an attribute definition");
    definition->close();
    return id;
}

std::uint64_t SplitMix64::next() {
    // The state advances by a constant once per call, and the result is that new state scrambled
    // by two xor-shift-multiply rounds and a last xor-shift. The output therefore depends only on
    // the seed and the number of calls made.
    std::uint64_t z = (m_state += 0x9E3779B97F4A7C15ULL);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
    return z ^ (z >> 31);
}

double SplitMix64::unit() {
    // Keeps the top 53 bits and scales by 2^-53, so the result is a multiple of 2^-53 in [0, 1),
    // exactly representable as a double; the largest is 1 - 2^-53.
    return static_cast<double>(next() >> 11) * 0x1.0p-53;
}

Size Size::of(std::int64_t references) {
    // One frame per thousand references, at least one, and one tray per ten: 10000 gives 10 frames
    // and 1000 trays, and 500 gives 1 frame and 50 trays.
    return {references, std::max<std::int64_t>(1, references / 1000), references / 10};
}

std::vector<Rect> frameLayout(std::int64_t frames) {
    // columns is the smallest count whose square reaches the frame count, so the layout is near
    // square: 10 frames give 4 columns and 3 rows, the last row holding 2.
    std::int64_t columns = 1;
    while (columns * columns < frames)
        ++columns;
    std::vector<Rect> layout;
    for (std::int64_t i = 0; i < frames; ++i) {
        // Frame i sits at column i % columns and row i / columns: with 4 columns, frame 5 spans
        // (1000, 800) to (1840, 1394).
        const double x = static_cast<double>(i % columns) * kPitchX;
        const double y = static_cast<double>(i / columns) * kPitchY;
        layout.push_back({x, y, x + kFrameWidth, y + kFrameHeight});
    }
    return layout;
}

void buildDrawing(Database& db, const Size& size, std::uint64_t seed) {
    const ObjectId frameLayer = addLayer(db, kFrameLayer);
    const ObjectId trayLayer = addLayer(db, kTrayLayer);
    std::vector<ObjectId> blocks;
    for (int i = 1; i <= kBlockCount; ++i)
        blocks.push_back(addEquipmentBlock(db, "EQ" + std::to_string(i)));

    const std::vector<Rect> frames = frameLayout(size.frames);
    const auto frameCount = static_cast<std::uint64_t>(frames.size());
    ObjectPtr<BlockTableRecord> space(db.modelSpaceId(), OpenMode::ForWrite);
    for (const Rect& frame : frames)
        addPolyline(*space, frameLayer,
                    {{frame.minX, frame.minY},
                     {frame.maxX, frame.minY},
                     {frame.maxX, frame.maxY},
                     {frame.minX, frame.maxY}},
                    true);

    SplitMix64 random(seed);
    for (std::int64_t i = 0; i < size.references; ++i) {
        // Each reference takes four draws in this order: frame, block, x, y. Changing the order or
        // the count moves every later placement.
        const Rect& frame = frames[random.below(frameCount)];
        const ObjectId block = blocks[random.below(kBlockCount)];
        const double x = randomX(random, frame);
        const double y = randomY(random, frame);
        addReference(*space, block, {x, y, 0}, "E" + std::to_string(i));
    }
    // A tray runs at right angles: each vertex after the first moves in x, then in y, in turn.
    for (std::int64_t i = 0; i < size.trays; ++i) {
        const Rect& frame = frames[random.below(frameCount)];
        // Two to five vertices. The draws are frame, vertex count, start x and start y, then one
        // coordinate per further vertex.
        const std::uint64_t vertices = 2 + random.below(4);
        double x = randomX(random, frame);
        double y = randomY(random, frame);
        std::vector<geom::Point2d> points{{x, y}};
        for (std::uint64_t k = 1; k < vertices; ++k) {
            if (k % 2 == 1)
                x = randomX(random, frame);
            else
                y = randomY(random, frame);
            points.push_back({x, y});
        }
        addPolyline(*space, trayLayer, points, false);
    }
}

} // namespace bench
