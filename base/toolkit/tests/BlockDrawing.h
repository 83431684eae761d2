#pragma once
// A working drawing with helpers that build block definitions, references and attributes, and
// write side drawings to a folder of the test's own.

#include "testing/Drawing.h"
#include "testing/TempFolder.h"

#include "cad/Vocabulary.h"
#include "cad/entities/AttributeDefinition.h"
#include "cad/entities/AttributeReference.h"

#include <optional>
#include <string>
#include <vector>

namespace testsupport {

class BlockDrawing : public WorkingDrawing {
protected:
    // Group dictionaries and drawing files need the data classes registered.
    void SetUp() override;

    // A new definition of the drawing (the working one by default) holding the entities, in order.
    static cad::ObjectId addBlock(cad::Database& in, const std::string& name,
                                  std::vector<cad::Entity*> entities);
    cad::ObjectId addBlock(const std::string& name, std::vector<cad::Entity*> entities);
    // A definition's entities, opened for read by the caller's checks.
    static cad::ObjectIdArray entitiesOf(cad::ObjectId block);
    // A reference in model space of the working drawing.
    cad::ObjectId addReference(cad::ObjectId block, geom::Point3d at, double rotation = 0,
                               cad::Scale3d scale = {});
    // Appends an attribute to the reference.
    static cad::ObjectId addAttribute(cad::ObjectId ref, cad::AttributeReference* att);
    static cad::ObjectId addAttribute(cad::ObjectId ref, const std::string& tag, const std::string& text,
                                      geom::Point3d at = {});
    // A left-aligned attribute definition.
    static cad::AttributeDefinition* attDef(const std::string& tag, const std::string& value,
                                            geom::Point3d at, const std::string& prompt = {});
    // The path of a file of that name in the test's own folder, which is made on first use and
    // removed with the fixture.
    std::string pathOf(const std::string& name);
    // Saves the drawing under that name in the test's folder and returns the path.
    std::string save(cad::Database& drawing, const std::string& name);

private:
    std::optional<TempFolder> folder;
};

} // namespace testsupport
