/*
 * Fixture helpers that build block definitions, references and attributes in a drawing, and save
 * side drawings into a folder of the test's own. Callers get ids back, except from attDef, which
 * only builds a definition and adds nothing until it is passed in an addBlock list. pathOf and
 * save share the one folder, made on first use.
 */
#include "BlockDrawing.h"

#include "cad/BlockTable.h"
#include "cad/ObjectPtr.h"
#include "cad/data/DataClasses.h"
#include "cad/entities/BlockReference.h"

namespace testsupport {

void BlockDrawing::SetUp() {
    ASSERT_EQ(cad::registerDataClasses(), cad::Status::Ok);
}

cad::ObjectId BlockDrawing::addBlock(cad::Database& in, const std::string& name,
                                     std::vector<cad::Entity*> entities) {
    return testsupport::addBlock(in, name, entities);
}

cad::ObjectId BlockDrawing::addBlock(const std::string& name, std::vector<cad::Entity*> entities) {
    return testsupport::addBlock(db, name, entities);
}

cad::ObjectIdArray BlockDrawing::entitiesOf(cad::ObjectId block) {
    cad::ObjectPtr<cad::BlockTableRecord> open(block, cad::OpenMode::ForRead);
    // A block that does not open gives an empty list, so a caller's size check fails instead of
    // dereferencing nothing.
    return open ? open->entityIds() : cad::ObjectIdArray();
}

cad::ObjectId BlockDrawing::addReference(cad::ObjectId block, geom::Point3d at, double rotation,
                                         cad::Scale3d scale) {
    auto* ref = new cad::BlockReference(at, block);
    // Rotation and scale are checked with EXPECT, not ASSERT, so the reference is still added and
    // its id returned when either fails.
    EXPECT_EQ(ref->setRotation(rotation), cad::Status::Ok);
    EXPECT_EQ(ref->setScaleFactors(scale), cad::Status::Ok);
    return add(ref);
}

cad::ObjectId BlockDrawing::addAttribute(cad::ObjectId ref, cad::AttributeReference* att) {
    cad::ObjectPtr<cad::BlockReference> open(ref, cad::OpenMode::ForWrite);
    cad::ObjectId id;
    EXPECT_EQ(open->appendAttribute(att, id), cad::Status::Ok);
    // The attribute is closed here; the reference stays open until `open` goes out of scope at the
    // return.
    att->close();
    return id;
}

cad::ObjectId BlockDrawing::addAttribute(cad::ObjectId ref, const std::string& tag, const std::string& text,
                                         geom::Point3d at) {
    return addAttribute(ref, new cad::AttributeReference(at, text, tag));
}

cad::AttributeDefinition* BlockDrawing::attDef(const std::string& tag, const std::string& value,
                                               geom::Point3d at, const std::string& prompt) {
    return new cad::AttributeDefinition(at, value, tag, prompt);
}

std::string BlockDrawing::pathOf(const std::string& name) {
    // Made lazily, so tests that never save or ask for a path create no folder; it lives and dies
    // with the fixture.
    if (!folder)
        folder.emplace();
    return *folder / name;
}

std::string BlockDrawing::save(cad::Database& drawing, const std::string& name) {
    const std::string path = pathOf(name);
    // A failed save is recorded, but the path is still returned so the test can go on.
    EXPECT_EQ(drawing.saveAs(path), cad::Status::Ok);
    return path;
}

} // namespace testsupport
