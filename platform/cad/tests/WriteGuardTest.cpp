// Every setter of every object kind refuses an object open for read with NotOpenForWrite and leaves
// it as it was; open for write, the same call goes through and changes the object.

#include "cad/BlockTable.h"
#include "cad/Database.h"
#include "cad/DatabaseReactor.h"
#include "cad/Dictionary.h"
#include "cad/LayerTable.h"
#include "cad/LinetypeTable.h"
#include "cad/ObjectPtr.h"
#include "cad/TextStyleTable.h"
#include "cad/Xrecord.h"
#include "cad/data/DataTable.h"
#include "cad/data/Group.h"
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
#include "cad/entities/Text.h"
#include "geom/Matrix3d.h"
#include "testing/Drawing.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

using namespace cad;

namespace {

// A drawing with a second layer, line type and text style to switch to, a block to reference and
// an entity for groups to hold.
struct Fixture {
    // Gives the setters a target that differs from the objects' own state. setLayer and
    // setTextStyle switch to "Other" and "OtherStyle", setOwnerId and BlockReference point at
    // block "B", and Group starts out holding the line.
    Fixture() {
        layer = addRecord(db.layerTableId(), new LayerTableRecord, "Other");
        style = addRecord(db.textStyleTableId(), new TextStyleTableRecord, "OtherStyle");
        block = addRecord(db.blockTableId(), new BlockTableRecord, "B");
        auto* line = new Line;
        line->setEndPoint({1, 0, 0});
        member = addEntity(line);
    }
    // Names the record before it enters the table, while the caller still holds it directly. It
    // uses EXPECT rather than ASSERT because gtest's ASSERT macros can only be used in functions
    // returning void.
    ObjectId addRecord(ObjectId tableId, SymbolTableRecord* record, const std::string& name) {
        record->setName(name);
        ObjectPtr<SymbolTable> table(tableId, OpenMode::ForWrite);
        ObjectId id;
        EXPECT_EQ(table->add(record, id), Status::Ok);
        // Closes the record after add so the tests can later open it by id for read and then for
        // write.
        record->close();
        return id;
    }
    ObjectId addEntity(Entity* entity) { return testsupport::addEntity(db, entity); }
    // Files each object in the named objects dictionary, which gives it an owner that setOwnerId
    // can later change.
    ObjectId addObject(DbObject* object) {
        ObjectPtr<Dictionary> named(db.namedObjectsDictionaryId(), OpenMode::ForWrite);
        ObjectId id;
        // ++added makes each key unique within one fixture: the first call uses "OBJECT1" and the
        // second "OBJECT2", so setAt never meets a duplicate key.
        EXPECT_EQ(named->setAt("OBJECT" + std::to_string(++added), object, id), Status::Ok);
        object->close();
        return id;
    }
    Database db;
    ObjectId layer, style, block, member;
    // Counts the objects added through addObject, and only serves to build their keys.
    int added = 0;
};

// What a setter could change: the object's filed fields and what DbObject keeps of its own.
struct Snapshot {
    // The object's fields as written by dwgOutFields; any change to a filed value shows up as
    // different bytes.
    std::vector<std::uint8_t> fields;
    // Owner, extension dictionary and xdata applications are compared as DbObject reports them,
    // beside the filed bytes. That way setOwnerId, the two extension-dictionary setters and
    // setXData are checked against these values directly.
    ObjectId owner;
    ObjectId extensionDictionary;
    std::vector<std::string> xDataApplications;
    // A member-wise comparison, so two snapshots are equal only if the bytes and all three
    // DbObject values match.
    bool operator==(const Snapshot&) const = default;
};

// Takes a fresh filer on each call, so the two snapshots of one test step never share bytes.
Snapshot snapshot(const DbObject& object) {
    SlotIds ids;
    MemoryFiler filer(FilerType::Copy, ids);
    EXPECT_EQ(object.dwgOutFields(filer), Status::Ok);
    return {filer.bytes(), object.ownerId(), object.extensionDictionary(), object.xDataApplications()};
}

using Setter = std::function<Status(DbObject&, Fixture&)>;

// Adapts a lambda written for the concrete type T into a Setter on DbObject. The static_cast is
// unchecked, so a case made with on<T> may only be listed under a kind whose make builds a T, as
// on<Line> sits under "Line".
template <class T, class F> Setter on(F call) {
    return [call](DbObject& object, Fixture& f) { return call(static_cast<T&>(object), f); };
}

struct SetterCase {
    const char* name;
    Setter call;
};

// make builds one object in the given fixture and returns its id. setters holds every call to try
// on it, each against a fresh fixture.
struct KindCase {
    const char* kind;
    std::function<ObjectId(Fixture&)> make;
    std::vector<SetterCase> setters;
};

// Setters every database object has.
std::vector<SetterCase> objectSetters() {
    // These four run first for every kind. Each call's value differs from a newly added object's
    // state, so each can be seen to change it: setOwnerId moves the object to block "B", away from
    // model space or the named dictionary.
    return {
        {"setXData", on<DbObject>([](DbObject& o, Fixture&) {
             // Group code 1001 names the application and 1000 adds one string, which is enough for
             // xDataApplications to gain an entry.
             ResBufPtr xdata(buildRbChain({{1001, std::string("ACAD")}, {1000, std::string("x")}}));
             return o.setXData(xdata.get());
         })},
        {"createExtensionDictionary",
         on<DbObject>([](DbObject& o, Fixture&) { return o.createExtensionDictionary(); })},
        {"attachExtensionDictionary", on<DbObject>([](DbObject& o, Fixture& f) {
             // Any existing dictionary will do here; the named objects dictionary is one the
             // fixture always has.
             return o.attachExtensionDictionary(f.db.namedObjectsDictionaryId());
         })},
        {"setOwnerId", on<DbObject>([](DbObject& o, Fixture& f) { return o.setOwnerId(f.block); })},
    };
}

// Setters every entity has, ahead of its kind's own.
std::vector<SetterCase> entitySetters(std::vector<SetterCase> own) {
    // Order is object setters, then the common entity setters, then the kind's own. Line thus gets
    // 4 + 9 + 4 = 17 cases.
    std::vector<SetterCase> all = objectSetters();
    // Both setLayer forms target the "Other" layer that Fixture adds, so the id and the name reach
    // the same record.
    std::vector<SetterCase> common = {
        {"setLayer(id)", on<Entity>([](Entity& e, Fixture& f) { return e.setLayer(f.layer); })},
        {"setLayer(name)", on<Entity>([](Entity& e, Fixture&) { return e.setLayer("Other"); })},
        {"setColorIndex", on<Entity>([](Entity& e, Fixture&) { return e.setColorIndex(1); })},
        {"setLinetype(name)", on<Entity>([](Entity& e, Fixture&) { return e.setLinetype("Continuous"); })},
        {"setLinetypeScale", on<Entity>([](Entity& e, Fixture&) { return e.setLinetypeScale(2); })},
        {"setLineWeight", on<Entity>([](Entity& e, Fixture&) { return e.setLineWeight(50); })},
        {"setVisibility", on<Entity>([](Entity& e, Fixture&) { return e.setVisibility(false); })},
        {"setPropertiesFrom", on<Entity>([](Entity& e, Fixture&) {
             // The source line is never added to the database; setPropertiesFrom only takes its
             // color 3 from it.
             Line source;
             source.setColorIndex(3);
             return e.setPropertiesFrom(source);
         })},
        {"transformBy", on<Entity>([](Entity& e, Fixture&) {
             // A translation by (5, 6, 0) moves every kind's points, so its filed geometry changes
             // whatever its shape.
             return e.transformBy(geom::Matrix3d::translation({5, 6, 0}));
         })},
    };
    all.insert(all.end(), common.begin(), common.end());
    all.insert(all.end(), own.begin(), own.end());
    return all;
}

// Symbol table records get the object setters, then setName, then their kind's own.
// RegAppTableRecord, with no own setters, gets 5 cases.
std::vector<SetterCase> recordSetters(std::vector<SetterCase> own) {
    std::vector<SetterCase> all = objectSetters();
    // "Renamed" is used by no record in the fixture, so the rename is not blocked by a name
    // already taken.
    all.push_back({"setName", on<SymbolTableRecord>(
                                  [](SymbolTableRecord& r, Fixture&) { return r.setName("Renamed"); })});
    all.insert(all.end(), own.begin(), own.end());
    return all;
}

// One normal off the Z axis, shared by every kind's setNormal case.
const geom::Vector3d kTilted{0, 1, 1};

// Each maker leaves in place whatever its removal setters need: the dictionary entry "ENTRY", the
// group's member, the data table's one row and the polyline's second vertex.
std::vector<KindCase> kindCases() {
    return {
        {"LayerTableRecord", [](Fixture& f) { return f.addRecord(f.db.layerTableId(), new LayerTableRecord, "L"); },
         recordSetters({
             {"setColorIndex", on<LayerTableRecord>([](auto& r, Fixture&) { return r.setColorIndex(1); })},
             {"setLinetypeObjectId", on<LayerTableRecord>([](auto& r, Fixture& f) { return r.setLinetypeObjectId(f.db.celtype()); })},
             {"setLineWeight", on<LayerTableRecord>([](auto& r, Fixture&) { return r.setLineWeight(50); })},
             {"setIsOff", on<LayerTableRecord>([](auto& r, Fixture&) { return r.setIsOff(true); })},
             {"setIsFrozen", on<LayerTableRecord>([](auto& r, Fixture&) { return r.setIsFrozen(true); })},
             {"setIsLocked", on<LayerTableRecord>([](auto& r, Fixture&) { return r.setIsLocked(true); })},
             {"setIsPlottable", on<LayerTableRecord>([](auto& r, Fixture&) { return r.setIsPlottable(false); })},
         })},
        {"TextStyleTableRecord",
         [](Fixture& f) { return f.addRecord(f.db.textStyleTableId(), new TextStyleTableRecord, "S"); },
         recordSetters({
             {"setFileName", on<TextStyleTableRecord>([](auto& r, Fixture&) { return r.setFileName("simplex"); })},
             {"setBigFontFileName", on<TextStyleTableRecord>([](auto& r, Fixture&) { return r.setBigFontFileName("gbcbig"); })},
             {"setTextSize", on<TextStyleTableRecord>([](auto& r, Fixture&) { return r.setTextSize(3.5); })},
             {"setXScale", on<TextStyleTableRecord>([](auto& r, Fixture&) { return r.setXScale(0.7); })},
             {"setObliquingAngle", on<TextStyleTableRecord>([](auto& r, Fixture&) { return r.setObliquingAngle(0.2); })},
             {"setFont", on<TextStyleTableRecord>([](auto& r, Fixture&) { return r.setFont("SimSun", true, false, 134, 2); })},
             {"setIsShapeFile", on<TextStyleTableRecord>([](auto& r, Fixture&) { return r.setIsShapeFile(true); })},
             {"setIsVertical", on<TextStyleTableRecord>([](auto& r, Fixture&) { return r.setIsVertical(true); })},
             {"setPriorSize", on<TextStyleTableRecord>([](auto& r, Fixture&) { return r.setPriorSize(5); })},
         })},
        {"LinetypeTableRecord",
         [](Fixture& f) { return f.addRecord(f.db.linetypeTableId(), new LinetypeTableRecord, "T"); },
         recordSetters({
             {"setComments", on<LinetypeTableRecord>([](auto& r, Fixture&) { return r.setComments("dashed"); })},
             {"setDashes", on<LinetypeTableRecord>([](auto& r, Fixture&) { return r.setDashes({0.5, -0.25}); })},
         })},
        {"BlockTableRecord", [](Fixture& f) { return f.addRecord(f.db.blockTableId(), new BlockTableRecord, "K"); },
         recordSetters({
             {"setOrigin", on<BlockTableRecord>([](auto& r, Fixture&) { return r.setOrigin({1, 2, 0}); })},
             {"setComments", on<BlockTableRecord>([](auto& r, Fixture&) { return r.setComments("note"); })},
             {"setPreviewIcon", on<BlockTableRecord>([](auto& r, Fixture&) { return r.setPreviewIcon({1, 2, 3}); })},
             {"setExternalReference", on<BlockTableRecord>([](auto& r, Fixture&) {
                  // Turns block "K" into an external reference to "plan.dwg".
                  return r.setExternalReference(BlockTableRecord::kExternalReference, "plan.dwg");
              })},
         })},
        {"RegAppTableRecord", [](Fixture& f) { return f.addRecord(f.db.regAppTableId(), new RegAppTableRecord, "APP"); },
         recordSetters({})},
        {"Dictionary",
         [](Fixture& f) {
             auto* dictionary = new Dictionary;
             ObjectId id = f.addObject(dictionary);
             ObjectPtr<Dictionary> open(id, OpenMode::ForWrite);
             ObjectId entry;
             auto* record = new Xrecord;
             // Gives remove("ENTRY") something to remove.
             EXPECT_EQ(open->setAt("ENTRY", record, entry), Status::Ok);
             record->close();
             return id;
         },
         [] {
             std::vector<SetterCase> all = objectSetters();
             all.push_back({"setAt", on<Dictionary>([](Dictionary& d, Fixture&) {
                                // The unique_ptr keeps ownership until setAt succeeds. On
                                // NotOpenForWrite it deletes the Xrecord, so a refused call leaves
                                // no stray object behind.
                                auto record = std::make_unique<Xrecord>();
                                ObjectId id;
                                const Status status = d.setAt("NEW", record.get(), id);
                                // Only a successful setAt hands the record to the dictionary;
                                // release() then stops the unique_ptr from deleting it, and
                                // close() ends its open.
                                if (status == Status::Ok)
                                    record.release()->close();
                                return status;
                            })});
             all.push_back({"remove", on<Dictionary>([](Dictionary& d, Fixture&) { return d.remove("ENTRY"); })});
             return all;
         }()},
        {"Xrecord", [](Fixture& f) { return f.addObject(new Xrecord); },
         [] {
             std::vector<SetterCase> all = objectSetters();
             all.push_back({"setFromRbChain", on<Xrecord>([](Xrecord& x, Fixture&) {
                                // A string item under code 1 and an integer 3 under code 70
                                // replace the Xrecord's empty data.
                                ResBufPtr chain(buildRbChain({{1, std::string("text")}, {70, 3}}));
                                return x.setFromRbChain(chain.get());
                            })});
             return all;
         }()},
        {"Group",
         [](Fixture& f) {
             auto* group = new Group;
             // The group starts with the fixture's line, the one that remove(f.member) takes out
             // again.
             group->append(f.member);
             return f.addObject(group);
         },
         [] {
             std::vector<SetterCase> all = objectSetters();
             all.push_back({"setDescription", on<Group>([](Group& g, Fixture&) { return g.setDescription("wires"); })});
             all.push_back({"setSelectable", on<Group>([](Group& g, Fixture&) { return g.setSelectable(false); })});
             all.push_back({"append", on<Group>([](Group& g, Fixture& f) {
                                // The new line enters the database before append runs, so even the
                                // refused case adds a line. Only the group is snapshotted, so that
                                // line does not matter here.
                                auto* line = new Line;
                                line->setEndPoint({0, 1, 0});
                                return g.append(f.addEntity(line));
                            })});
             all.push_back({"remove", on<Group>([](Group& g, Fixture& f) { return g.remove(f.member); })});
             return all;
         }()},
        {"DataTable",
         [](Fixture& f) {
             auto* table = new DataTable;
             // One integer column "n" and one row holding 1. appendRow({DataCell(2)}) matches that
             // single column, and removeRowAt(0) removes the only row.
             table->appendColumn(DataCellType::Integer, "n");
             table->appendRow({DataCell(1)}, true);
             return f.addObject(table);
         },
         [] {
             std::vector<SetterCase> all = objectSetters();
             all.push_back({"setTableName", on<DataTable>([](DataTable& t, Fixture&) { return t.setTableName("T"); })});
             all.push_back({"appendColumn", on<DataTable>([](DataTable& t, Fixture&) {
                                return t.appendColumn(DataCellType::Text, "s");
                            })});
             all.push_back({"appendRow", on<DataTable>([](DataTable& t, Fixture&) { return t.appendRow({DataCell(2)}, true); })});
             all.push_back({"removeRowAt", on<DataTable>([](DataTable& t, Fixture&) { return t.removeRowAt(0); })});
             return all;
         }()},
        {"Line",
         [](Fixture& f) {
             auto* line = new Line;
             line->setEndPoint({1, 0, 0});
             return f.addEntity(line);
         },
         entitySetters({
             {"setStartPoint", on<Line>([](Line& l, Fixture&) { return l.setStartPoint({0, 3, 0}); })},
             {"setEndPoint", on<Line>([](Line& l, Fixture&) { return l.setEndPoint({4, 0, 0}); })},
             {"setThickness", on<Line>([](Line& l, Fixture&) { return l.setThickness(2); })},
             {"setNormal", on<Line>([](Line& l, Fixture&) { return l.setNormal(kTilted); })},
         })},
        {"Circle",
         [](Fixture& f) {
             auto* circle = new Circle;
             // A radius of 1 makes setRadius(3) a real change.
             circle->setRadius(1);
             return f.addEntity(circle);
         },
         entitySetters({
             {"setCenter", on<Circle>([](Circle& c, Fixture&) { return c.setCenter({2, 2, 0}); })},
             {"setRadius", on<Circle>([](Circle& c, Fixture&) { return c.setRadius(3); })},
             {"setThickness", on<Circle>([](Circle& c, Fixture&) { return c.setThickness(2); })},
             {"setNormal", on<Circle>([](Circle& c, Fixture&) { return c.setNormal(kTilted); })},
         })},
        {"Arc",
         [](Fixture& f) {
             auto* arc = new Arc;
             arc->setRadius(1);
             // With radius 1 and end angle 1, setStartAngle(0.5), setEndAngle(2) and setRadius(3)
             // each change a stored value.
             arc->setEndAngle(1);
             return f.addEntity(arc);
         },
         entitySetters({
             {"setCenter", on<Arc>([](Arc& a, Fixture&) { return a.setCenter({2, 2, 0}); })},
             {"setRadius", on<Arc>([](Arc& a, Fixture&) { return a.setRadius(3); })},
             {"setStartAngle", on<Arc>([](Arc& a, Fixture&) { return a.setStartAngle(0.5); })},
             {"setEndAngle", on<Arc>([](Arc& a, Fixture&) { return a.setEndAngle(2); })},
             {"setThickness", on<Arc>([](Arc& a, Fixture&) { return a.setThickness(2); })},
             {"setNormal", on<Arc>([](Arc& a, Fixture&) { return a.setNormal(kTilted); })},
         })},
        {"Point", [](Fixture& f) { return f.addEntity(new Point); },
         entitySetters({
             {"setPosition", on<Point>([](Point& p, Fixture&) { return p.setPosition({1, 1, 0}); })},
             {"setThickness", on<Point>([](Point& p, Fixture&) { return p.setThickness(2); })},
             {"setNormal", on<Point>([](Point& p, Fixture&) { return p.setNormal(kTilted); })},
         })},
        {"Text",
         [](Fixture& f) {
             auto* text = new Text;
             // Starting from "A" makes setTextString("B") a change.
             text->setTextString("A");
             return f.addEntity(text);
         },
         entitySetters({
             {"setPosition", on<Text>([](Text& t, Fixture&) { return t.setPosition({1, 1, 0}); })},
             {"setAlignmentPoint", on<Text>([](Text& t, Fixture&) { return t.setAlignmentPoint({2, 1, 0}); })},
             {"setHeight", on<Text>([](Text& t, Fixture&) { return t.setHeight(7); })},
             {"setRotation", on<Text>([](Text& t, Fixture&) { return t.setRotation(1); })},
             {"setWidthFactor", on<Text>([](Text& t, Fixture&) { return t.setWidthFactor(0.7); })},
             {"setOblique", on<Text>([](Text& t, Fixture&) { return t.setOblique(0.2); })},
             {"setTextString", on<Text>([](Text& t, Fixture&) { return t.setTextString("B"); })},
             {"setTextStyle", on<Text>([](Text& t, Fixture& f) { return t.setTextStyle(f.style); })},
             {"setHorizontalMode", on<Text>([](Text& t, Fixture&) { return t.setHorizontalMode(TextHorzMode::Center); })},
             {"setVerticalMode", on<Text>([](Text& t, Fixture&) { return t.setVerticalMode(TextVertMode::Top); })},
             {"setThickness", on<Text>([](Text& t, Fixture&) { return t.setThickness(2); })},
             {"setNormal", on<Text>([](Text& t, Fixture&) { return t.setNormal(kTilted); })},
         })},
        {"MText",
         [](Fixture& f) {
             auto* text = new MText;
             // Starting contents "A" make setContents("B") a change.
             text->setContents("A");
             return f.addEntity(text);
         },
         entitySetters({
             {"setLocation", on<MText>([](MText& t, Fixture&) { return t.setLocation({1, 1, 0}); })},
             {"setContents", on<MText>([](MText& t, Fixture&) { return t.setContents("B"); })},
             {"setTextHeight", on<MText>([](MText& t, Fixture&) { return t.setTextHeight(7); })},
             {"setWidth", on<MText>([](MText& t, Fixture&) { return t.setWidth(30); })},
             {"setRotation", on<MText>([](MText& t, Fixture&) { return t.setRotation(1); })},
             {"setAttachment", on<MText>([](MText& t, Fixture&) { return t.setAttachment(MTextAttachment::MiddleCenter); })},
             {"setTextStyle", on<MText>([](MText& t, Fixture& f) { return t.setTextStyle(f.style); })},
             {"setNormal", on<MText>([](MText& t, Fixture&) { return t.setNormal(kTilted); })},
             {"setLineSpacingFactor", on<MText>([](MText& t, Fixture&) { return t.setLineSpacingFactor(2); })},
         })},
        {"Polyline",
         [](Fixture& f) {
             auto* polyline = new Polyline;
             polyline->addVertexAt(0, {0, 0});
             // Two vertices, at indices 0 and 1, keep each index used below in range.
             // addVertexAt(2) appends after the last vertex, removeVertexAt(1) drops the second,
             // and setPointAt(1) and setBulgeAt(0) touch existing vertices.
             polyline->addVertexAt(1, {1, 0});
             return f.addEntity(polyline);
         },
         entitySetters({
             {"addVertexAt", on<Polyline>([](Polyline& p, Fixture&) { return p.addVertexAt(2, {1, 1}); })},
             {"removeVertexAt", on<Polyline>([](Polyline& p, Fixture&) { return p.removeVertexAt(1); })},
             {"setPointAt", on<Polyline>([](Polyline& p, Fixture&) { return p.setPointAt(1, {2, 0}); })},
             {"setBulgeAt", on<Polyline>([](Polyline& p, Fixture&) { return p.setBulgeAt(0, 1); })},
             {"setWidthsAt", on<Polyline>([](Polyline& p, Fixture&) { return p.setWidthsAt(0, 0.1, 0.2); })},
             {"setClosed", on<Polyline>([](Polyline& p, Fixture&) { return p.setClosed(true); })},
             {"setPlinegen", on<Polyline>([](Polyline& p, Fixture&) { return p.setPlinegen(true); })},
             {"setElevation", on<Polyline>([](Polyline& p, Fixture&) { return p.setElevation(3); })},
             {"setConstantWidth", on<Polyline>([](Polyline& p, Fixture&) { return p.setConstantWidth(0.5); })},
             {"setThickness", on<Polyline>([](Polyline& p, Fixture&) { return p.setThickness(2); })},
             {"setNormal", on<Polyline>([](Polyline& p, Fixture&) { return p.setNormal(kTilted); })},
             {"setShape", on<Polyline>([](Polyline& p, Fixture&) {
                  PolylineShape shape;
                  // Two vertices at (0,0) and (5,5) replace the made shape, whose second vertex is
                  // (1,0).
                  shape.vertices = {{{0, 0}}, {{5, 5}}};
                  return p.setShape(shape);
              })},
         })},
        {"Polyline2d",
         [](Fixture& f) {
             auto* polyline = new Polyline2d;
             PolylineShape shape;
             shape.vertices = {{{0, 0}}, {{1, 0}}};
             // The shape is set before the entity enters the database, while it is not yet open
             // through any id.
             polyline->setShape(shape);
             return f.addEntity(polyline);
         },
         entitySetters({
             {"setClosed", on<Polyline2d>([](Polyline2d& p, Fixture&) { return p.setClosed(true); })},
             {"setShape", on<Polyline2d>([](Polyline2d& p, Fixture&) {
                  PolylineShape shape;
                  shape.vertices = {{{0, 0}}, {{5, 5}}};
                  return p.setShape(shape);
              })},
         })},
        {"Polyline3d",
         [](Fixture& f) { return f.addEntity(new Polyline3d({{0, 0, 0}, {1, 0, 1}})); },
         entitySetters({
             {"setClosed", on<Polyline3d>([](Polyline3d& p, Fixture&) { return p.setClosed(true); })},
             {"setVertices", on<Polyline3d>([](Polyline3d& p, Fixture&) { return p.setVertices({{0, 0, 0}, {5, 5, 5}}); })},
         })},
        {"PolyFaceMesh",
         [](Fixture& f) { return f.addEntity(new PolyFaceMesh({{0, 0, 0}, {1, 0, 0}, {0, 1, 0}}, {{1, 2, 3, 0}})); },
         entitySetters({
             {"setVertices", on<PolyFaceMesh>([](PolyFaceMesh& p, Fixture&) {
                  // Three vertices replace three: only the positions change, so face 1,2,3 still
                  // refers to valid vertices.
                  return p.setVertices({{0, 0, 0}, {5, 0, 0}, {0, 5, 0}});
              })},
             {"setFaces", on<PolyFaceMesh>([](PolyFaceMesh& p, Fixture&) { return p.setFaces({{1, -2, 3, 0}}); })},
         })},
        {"PolygonMesh",
         [](Fixture& f) { return f.addEntity(new PolygonMesh(1, 2, {{0, 0, 0}, {1, 0, 0}})); },
         entitySetters({
             {"setGrid", on<PolygonMesh>([](PolygonMesh& p, Fixture&) {
                  // The grid goes from 1 by 2 to 2 by 1. Two vertices match both sizes, and the
                  // second vertex moves from (1,0,0) to (0,1,0).
                  return p.setGrid(2, 1, {{0, 0, 0}, {0, 1, 0}});
              })},
             {"setClosedInM", on<PolygonMesh>([](PolygonMesh& p, Fixture&) { return p.setClosedInM(true); })},
             {"setClosedInN", on<PolygonMesh>([](PolygonMesh& p, Fixture&) { return p.setClosedInN(true); })},
             {"setDensities", on<PolygonMesh>([](PolygonMesh& p, Fixture&) { return p.setDensities(6, 6); })},
             {"setSmoothType", on<PolygonMesh>([](PolygonMesh& p, Fixture&) { return p.setSmoothType(5); })},
         })},
        {"BlockReference",
         [](Fixture& f) {
             auto* reference = new BlockReference;
             // The reference starts on block "B", so switching it to model space below is a
             // change.
             reference->setBlockTableRecord(f.block);
             return f.addEntity(reference);
         },
         entitySetters({
             {"setBlockTableRecord", on<BlockReference>([](BlockReference& r, Fixture& f) {
                  return r.setBlockTableRecord(f.db.modelSpaceId());
              })},
             {"setPosition", on<BlockReference>([](BlockReference& r, Fixture&) { return r.setPosition({1, 1, 0}); })},
             {"setScaleFactors", on<BlockReference>([](BlockReference& r, Fixture&) { return r.setScaleFactors({2, 2, 2}); })},
             {"setRotation", on<BlockReference>([](BlockReference& r, Fixture&) { return r.setRotation(1); })},
             {"setNormal", on<BlockReference>([](BlockReference& r, Fixture&) { return r.setNormal(kTilted); })},
             {"appendAttribute", on<BlockReference>([](BlockReference& r, Fixture&) {
                  // Ownership passes to the block reference only when appendAttribute succeeds, as
                  // with the dictionary's setAt. A refused call lets the unique_ptr delete the
                  // attribute.
                  auto attribute = std::make_unique<AttributeReference>();
                  attribute->setTag("T");
                  ObjectId id;
                  const Status status = r.appendAttribute(attribute.get(), id);
                  if (status == Status::Ok)
                      attribute.release()->close();
                  return status;
              })},
         })},
        {"AttributeDefinition",
         [](Fixture& f) {
             auto* definition = new AttributeDefinition;
             // A tag is set first so the later setTag("U") replaces an existing value.
             definition->setTag("T");
             return f.addEntity(definition);
         },
         entitySetters({
             {"setTag", on<AttributeDefinition>([](AttributeDefinition& a, Fixture&) { return a.setTag("U"); })},
             {"setPrompt", on<AttributeDefinition>([](AttributeDefinition& a, Fixture&) { return a.setPrompt("?"); })},
             {"setInvisible", on<AttributeDefinition>([](AttributeDefinition& a, Fixture&) { return a.setInvisible(true); })},
             {"setConstant", on<AttributeDefinition>([](AttributeDefinition& a, Fixture&) { return a.setConstant(true); })},
             {"setVerifiable", on<AttributeDefinition>([](AttributeDefinition& a, Fixture&) { return a.setVerifiable(true); })},
             {"setPreset", on<AttributeDefinition>([](AttributeDefinition& a, Fixture&) { return a.setPreset(true); })},
         })},
        {"AttributeReference",
         [](Fixture& f) {
             auto* attribute = new AttributeReference;
             attribute->setTag("T");
             return f.addEntity(attribute);
         },
         entitySetters({
             {"setTag", on<AttributeReference>([](AttributeReference& a, Fixture&) { return a.setTag("U"); })},
             {"setInvisible", on<AttributeReference>([](AttributeReference& a, Fixture&) { return a.setInvisible(true); })},
             {"setConstant", on<AttributeReference>([](AttributeReference& a, Fixture&) { return a.setConstant(true); })},
         })},
    };
}

// A fresh fixture for each kind and setter keeps one case's changes out of the next. The trace
// names the case that fails, such as "Line::setEndPoint".
TEST(WriteGuard, EverySetterRefusesAnObjectOpenForReadAndChangesNothing) {
    for (const KindCase& kind : kindCases()) {
        for (const SetterCase& setter : kind.setters) {
            SCOPED_TRACE(std::string(kind.kind) + "::" + setter.name);
            Fixture f;
            // make runs against this case's own fixture, so ids such as f.layer and f.block belong
            // to the same database.
            const ObjectId id = kind.make(f);
            {
                // The read open lives in its own block, so it ends before the write open below and
                // the object is never open both ways at once.
                ObjectPtr<DbObject> reading(id, OpenMode::ForRead);
                ASSERT_TRUE(reading);
                const Snapshot before = snapshot(*reading);
                EXPECT_EQ(setter.call(*reading, f), Status::NotOpenForWrite);
                // An equal snapshot shows the refusal changed no filed field, owner, extension
                // dictionary or xdata.
                EXPECT_TRUE(snapshot(*reading) == before);
            }
            // The same call on the object open for write goes through and is seen.
            ObjectPtr<DbObject> writing(id, OpenMode::ForWrite);
            ASSERT_TRUE(writing);
            const Snapshot before = snapshot(*writing);
            // The same Setter object and the same fixture run again. Only the open mode differs
            // from the read attempt.
            EXPECT_EQ(setter.call(*writing, f), Status::Ok);
            // This check requires every case's value to differ from the made object's state: a
            // setter handed the value it already had would fail here. That is why the makers and
            // the fixture set up different starting values.
            EXPECT_FALSE(snapshot(*writing) == before);
        }
    }
}

// A symbol table open for read takes no new record, and the record stays out of the database.
TEST(WriteGuard, TableOpenForReadTakesNoRecord) {
    Fixture f;
    ObjectPtr<SymbolTable> layers(f.db.layerTableId(), OpenMode::ForRead);
    // The unique_ptr keeps the record, because a refused add does not take it; it is deleted when
    // the test ends.
    auto record = std::make_unique<LayerTableRecord>();
    record->setName("New");
    EXPECT_EQ(layers->add(record.get()), Status::NotOpenForWrite);
    // The refused record stays out of the database, and the table has no entry under its name.
    EXPECT_FALSE(record->isDatabaseResident());
    EXPECT_FALSE(layers->has("New"));
}

// Changes made while the object is open for write are reported once, when the write open ends.
TEST(WriteGuard, ChangesAreReportedOnceWhenTheWriteOpenEnds) {
    // Counts objectModified notifications; the other reactor callbacks are left as DatabaseReactor
    // has them.
    struct Counter : DatabaseReactor {
        void objectModified(const Database*, const DbObject*) override { ++modified; }
        int modified = 0;
    };
    Fixture f;
    Counter counter;
    f.db.addReactor(&counter);
    {
        ObjectPtr<LayerTableRecord> layer(f.layer, OpenMode::ForWrite);
        layer->setColorIndex(1);
        layer->setIsOff(true);
        layer->setLineWeight(50);
        // Three changes during one write open give no notification while the open lasts.
        EXPECT_EQ(counter.modified, 0);
    }
    // Closing the write open gives exactly one notification for all three changes.
    EXPECT_EQ(counter.modified, 1);
    {
        ObjectPtr<LayerTableRecord> layer(f.layer, OpenMode::ForRead);
        // A refused setter on a read open leaves color 1 from the write block in place.
        EXPECT_EQ(layer->setColorIndex(2), Status::NotOpenForWrite);
        EXPECT_EQ(layer->colorIndex(), 1);
    }
    // Ending a read open, even one with a refused setter, adds no notification.
    EXPECT_EQ(counter.modified, 1);
    // counter is destroyed before f, so it is removed first and the database never holds a reactor
    // that no longer exists.
    f.db.removeReactor(&counter);
}

} // namespace
