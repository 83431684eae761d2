/*
 * Puts common entity kinds at Z 0 across the drawing once the user answers Yes. Each entity is
 * opened for write and checked against a table of rules in order. The first rule whose class the
 * entity is or derives from flattens it: its points keep x and y and lose z, and a polyline loses
 * its elevation.
 */
#include "app/tools/ZeroElevation.h"

#include "toolkit/FSsget.h"

#include "cad/ObjectPtr.h"
#include "cad/entities/Arc.h"
#include "cad/entities/BlockReference.h"
#include "cad/entities/Circle.h"
#include "cad/entities/Line.h"
#include "cad/entities/MText.h"
#include "cad/entities/Point.h"
#include "cad/entities/Polyline.h"
#include "cad/entities/Solid.h"
#include "cad/entities/Text.h"
#include "ui/MessageBox.h"

namespace {

// Keeps x and y and drops z: (12, 5, 7) becomes (12, 5, 0).
geom::Point3d onPlan(const geom::Point3d& p) {
    return {p.x, p.y, 0};
}

void flattenText(cad::Text& text) {
    text.setPosition(onPlan(text.position()));
    text.setAlignmentPoint(onPlan(text.alignmentPoint()));
}
void flattenMText(cad::MText& text) {
    text.setLocation(onPlan(text.location()));
}
void flattenBlockReference(cad::BlockReference& reference) {
    reference.setPosition(onPlan(reference.position()));
}
void flattenPolyline(cad::Polyline& polyline) {
    // A lightweight polyline holds one elevation for all its vertices, so setting it to 0 flattens
    // every vertex at once.
    polyline.setElevation(0);
}
void flattenArc(cad::Arc& arc) {
    arc.setCenter(onPlan(arc.center()));
}
void flattenCircle(cad::Circle& circle) {
    circle.setCenter(onPlan(circle.center()));
}
void flattenLine(cad::Line& line) {
    line.setStartPoint(onPlan(line.startPoint()));
    line.setEndPoint(onPlan(line.endPoint()));
}
void flattenPoint(cad::Point& point) {
    point.setPosition(onPlan(point.position()));
}
// Every corner the solid has, read and written back until a read fails.
void flattenSolid(cad::Solid& solid) {
    geom::Point3d corner;
    // The loop ends at the first index whose read fails, so no count of corners is assumed.
    for (int i = 0; solid.getPointAt(i, corner) == cad::Status::Ok; ++i)
        solid.setPointAt(i, onPlan(corner));
}

// The command's table: the first row whose class the entity is or derives from says what changes.
// The rule belongs to the command, not to the entities: kinds it does not name keep their Z.
struct FlatteningRule {
    cad::RxClass* (*kind)();
    void (*flatten)(cad::Entity&);
};

template <class Kind, void (*Flatten)(Kind&)> constexpr FlatteningRule rule() {
    // The captureless lambda converts to a plain function pointer. Its static_cast relies on
    // flatten calling it only after isKindOf matched Kind.
    return {&Kind::desc, [](cad::Entity& entity) { Flatten(static_cast<Kind&>(entity)); }};
}

// The first match wins, so the order decides which rule an entity takes: an attribute, derived
// from Text, takes the Text rule.
constexpr FlatteningRule kRules[] = {
    rule<cad::Text, &flattenText>(),
    rule<cad::MText, &flattenMText>(),
    rule<cad::BlockReference, &flattenBlockReference>(),
    rule<cad::Polyline, &flattenPolyline>(),
    rule<cad::Arc, &flattenArc>(),
    rule<cad::Circle, &flattenCircle>(),
    rule<cad::Line, &flattenLine>(),
    rule<cad::Point, &flattenPoint>(),
    rule<cad::Solid, &flattenSolid>(),
};

void flatten(cad::ObjectId id) {
    cad::ObjectPtr<cad::Entity> entity(id, cad::OpenMode::ForWrite);
    if (!entity)
        return;
    for (const FlatteningRule& rule : kRules)
        if (entity->isKindOf(rule.kind())) {
            rule.flatten(*entity);
            return;
        }
}

} // namespace

void KQZCLEAR() {
    // Only Yes goes on; any other answer returns before anything is selected.
    if (ui::messageBox("是否要对常用实体的Z坐标设置为0\n本次可能时间比较长,与图纸的大小有关,建议先保存图纸",
                       {}, ui::Buttons::YesNo) != ui::Answer::Yes)
        return;
    cad::ObjectIdArray ids;
    // The filter "*" gathers every entity of the drawing, which is why the prompt warns about the
    // time on large drawings.
    FSsget().Getxss("*", "", ids);
    for (cad::ObjectId id : ids)
        flatten(id);
}
