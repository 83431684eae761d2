/*
 * Supplies one case for each basic entity kind, each with a factory whose entity has its fields
 * set away from their defaults, and dumpFields, which records the fields an entity declares
 * through a FieldDump. allKinds builds its table once, as a function-local static, and hands the
 * same vector to every caller. Factories take the database because the text kinds use its current
 * text style and INSERT adds a block to it; the other kinds ignore it. POLYLINE serves four kinds,
 * and three of them carry an ownName so that test output can tell them apart.
 */
#include "EntityKinds.h"

#include "Drawing.h"

#include "cad/entities/Arc.h"
#include "cad/entities/AttributeDefinition.h"
#include "cad/entities/AttributeReference.h"
#include "cad/entities/BlockReference.h"
#include "cad/entities/Circle.h"
#include "cad/entities/Line.h"
#include "cad/entities/MText.h"
#include "cad/entities/Point.h"
#include "cad/entities/PolyFaceMesh.h"
#include "cad/entities/PolygonMesh.h"
#include "cad/entities/Polyline.h"
#include "cad/entities/Polyline2d.h"
#include "cad/entities/Polyline3d.h"
#include "cad/entities/Solid.h"
#include "cad/entities/Text.h"

#include <gtest/gtest.h>

namespace testsupport {

using namespace cad;

namespace {

// (0, 3, 4) has length 5, so dividing by 5 gives a unit normal tilted off the z axis. This makes
// the normal differ from the default in every kind that uses it.
const geom::Vector3d kTiltedNormal = geom::Vector3d{0, 3, 4} / 5;

// Shared by TEXT, ATTDEF and ATTRIB so that their common text fields are set alike. The string
// mixes ASCII and Chinese characters, and the alignment point differs from the position.
void setTextFields(Text& text, Database& db) {
    text.setPosition({1, 2, 3});
    text.setAlignmentPoint({6, 2, 3});
    text.setHeight(3);
    text.setRotation(0.3);
    text.setWidthFactor(0.8);
    text.setOblique(0.2);
    text.setTextString("Room 101 机房");
    text.setTextStyle(db.textstyle());
    text.setHorizontalMode(TextHorzMode::Center);
    text.setVerticalMode(TextVertMode::Top);
    text.setThickness(0.5);
    text.setNormal(kTiltedNormal);
    text.setUpsideDown(true);
}

} // namespace

// The reference dynamic_cast throws std::bad_cast when the entity is not a BasicEntity, rather
// than yielding null.
std::vector<DumpedField> dumpFields(Entity& entity) {
    FieldDump dump;
    dynamic_cast<BasicEntity&>(entity).fields(dump);
    return dump.fields;
}

// The static is built on the first call, which the language makes safe across threads. Its
// entities are made only when a case's factory runs.
const std::vector<KindCase>& allKinds() {
    static const std::vector<KindCase> kinds = {
        {"LINE",
         {"AcDbLine"},
         [](Database&) -> Entity* {
             auto* line = new Line({1, 2, 3}, {4, 5, 6});
             line->setThickness(2);
             line->setNormal(kTiltedNormal);
             return line;
         }},
        {"CIRCLE",
         {"AcDbCircle"},
         [](Database&) -> Entity* {
             auto* circle = new Circle({1, 2, 3}, 4);
             circle->setThickness(0.5);
             circle->setNormal(kTiltedNormal);
             return circle;
         }},
        {"ARC",
         {"AcDbCircle", "AcDbArc"},
         [](Database&) -> Entity* {
             auto* arc = new Arc({1, 2, 3}, 4, 0.5, 2.5);
             arc->setThickness(0.5);
             arc->setNormal(kTiltedNormal);
             return arc;
         }},
        {"LWPOLYLINE",
         {"AcDbPolyline"},
         [](Database&) -> Entity* {
             auto* polyline = new Polyline;
             polyline->setConstantWidth(0.25);
             polyline->addVertexAt(0, {0, 0});
             polyline->addVertexAt(1, {10, 0}, 0.5, 0.1, 0.2);
             polyline->addVertexAt(2, {10, 10}, -0.25);
             polyline->setClosed(true);
             polyline->setElevation(2);
             polyline->setThickness(1);
             polyline->setNormal(kTiltedNormal);
             return polyline;
         }},
        {"POLYLINE",
         {"AcDb2dPolyline"},
         [](Database&) -> Entity* {
             PolylineShape shape;
             // The three vertices, each with its own set of numbers.
             shape.vertices = {{{0, 0}, 0.1, 0.2, 0.5}, {{10, 0}, 0.3, 0.3, -0.25}, {{10, 10}, 0, 0, 0}};
             // Both flags are combined with a bitwise or.
             shape.flags = PolylineShape::kClosedFlag | PolylineShape::kPlinegenFlag;
             shape.elevation = 2;
             shape.thickness = 1;
             shape.normal = kTiltedNormal;
             auto* polyline = new Polyline2d;
             polyline->setShape(shape);
             return polyline;
         }},
        {"POLYLINE",
         {"AcDb3dPolyline"},
         [](Database&) -> Entity* {
             // Named "POLYLINE3D" in test output, since its DXF name "POLYLINE" is shared.
             return new Polyline3d({{0, 0, 1}, {10, 0, 2}, {10, 10, -3}}, true);
         },
         "POLYLINE3D"},
        {"POLYLINE",
         {"AcDbPolyFaceMesh"},
         [](Database&) -> Entity* {
             // A square of two triangles whose shared edge is hidden.
             return new PolyFaceMesh({{0, 0, 1}, {10, 0, 2}, {10, 10, 3}, {0, 10, 4}},
                                     {{1, 2, -3, 0}, {3, 4, -1, 0}});
         },
         "POLYFACE"},
        {"POLYLINE",
         {"AcDbPolygonMesh"},
         [](Database&) -> Entity* {
             // Six points, one for each point of the 2 by 3 grid.
             auto* mesh =
                 new PolygonMesh(2, 3, {{0, 0, 0}, {5, 0, 1}, {10, 0, 0}, {0, 5, 1}, {5, 5, 2}, {10, 5, 1}});
             mesh->setClosedInN(true);
             mesh->setDensities(6, 8);
             mesh->setSmoothType(6);
             return mesh;
         },
         "POLYMESH"},
        {"POINT",
         {"AcDbPoint"},
         [](Database&) -> Entity* {
             auto* point = new Point({1, 2, 3});
             point->setThickness(2);
             point->setNormal(kTiltedNormal);
             return point;
         }},
        {"SOLID",
         {"AcDbTrace"},
         [](Database&) -> Entity* {
             auto* solid = new Solid({1, 2, 3}, {9, 2, 3}, {1, 7, 3}, {8, 6, 3});
             solid->setThickness(1.5);
             solid->setNormal(kTiltedNormal);
             return solid;
         }},
        {"TEXT",
         {"AcDbText", "AcDbText"},
         [](Database& db) -> Entity* {
             auto* text = new Text;
             setTextFields(*text, db);
             return text;
         }},
        {"MTEXT",
         {"AcDbMText"},
         [](Database& db) -> Entity* {
             auto* mtext = new MText;
             mtext->setLocation({1, 2, 3});
             // "\\P" in the source is MText's \P paragraph break, so the contents hold two
             // paragraphs.
             mtext->setContents("First\\PSecond");
             mtext->setTextHeight(3.5);
             mtext->setWidth(40);
             mtext->setRotation(0.4);
             mtext->setAttachment(MTextAttachment::MiddleCenter);
             mtext->setTextStyle(db.textstyle());
             mtext->setNormal(kTiltedNormal);
             mtext->setLineSpacingFactor(1.5);
             return mtext;
         }},
        {"ATTDEF",
         {"AcDbText", "AcDbAttributeDefinition"},
         [](Database& db) -> Entity* {
             auto* definition = new AttributeDefinition;
             setTextFields(*definition, db);
             definition->setTag("ROOM");
             definition->setPrompt("Room number");
             definition->setInvisible(true);
             definition->setConstant(true);
             definition->setVerifiable(true);
             definition->setPreset(true);
             return definition;
         }},
        {"ATTRIB",
         {"AcDbText", "AcDbAttribute"},
         [](Database& db) -> Entity* {
             auto* attribute = new AttributeReference;
             setTextFields(*attribute, db);
             attribute->setTag("ROOM");
             attribute->setInvisible(true);
             attribute->setConstant(true);
             return attribute;
         }},
        {"INSERT",
         {"AcDbMInsertBlock"},
         [](Database& db) -> Entity* {
             // Each call adds a "DOOR" block, holding one line, to the database it is given, and
             // only then builds the reference to that block.
             auto* reference =
                 new BlockReference({10, 20, 30}, addBlock(db, "DOOR", {new Line({0, 0, 0}, {1, 0, 0})}));
             reference->setScaleFactors({2, 3, 4});
             reference->setRotation(0.7);
             reference->setNormal(kTiltedNormal);
             reference->setArray({3, 2, 40, -25});
             return reference;
         }},
    };
    // Returned by reference to the static, so callers never copy the factories.
    return kinds;
}

} // namespace testsupport
