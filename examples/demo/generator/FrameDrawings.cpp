#include "FrameDrawings.h"

#include "DrawingParts.h"

#include "cad/BlockTable.h"
#include "cad/ObjectPtr.h"
#include "cad/entities/AttributeDefinition.h"
#include "cad/entities/BlockReference.h"
#include "cad/entities/Line.h"
#include "cad/entities/Polyline.h"
#include "cad/entities/Text.h"

#include <iostream>
#include <string>
#include <vector>

namespace demo {

namespace {

// The application whose text gives a frame block's entity its part in fitting the sheet: "W" the
// outer border, "N" the inner one, a two-letter code a line that moves with the sheet's growth.
constexpr const char* kBorderApp = "KQTKLINE";
constexpr double kTextHeight = 3.5;

cad::AttributeDefinition* attribute(double x, double y, const char* tag, const char* prompt,
                                    const char* value = "") {
    return new cad::AttributeDefinition({x, y, 0}, value, tag, prompt, kTextHeight);
}

// "TUZUP": the project's name field that sits in the inner border's top-left corner.
bool addNameField(cad::Database& db, cad::ObjectId& id) {
    auto* field = new cad::Polyline;
    for (const geom::Point2d& p : std::vector<geom::Point2d>{{0, 0}, {120, 0}, {120, -12}, {0, -12}})
        field->addVertexAt(field->numVerts(), p);
    field->setClosed(true);
    return addBlock(db, "TUZUP", {field, new cad::Text({3, -8, 0}, "工程名称", kTextHeight)}, id);
}

// "KQTK-A3": a landscape A3 sheet drawn at paper size, the outer border 420 x 297 from the origin,
// the inner one 25 in from the left (the binding edge) and 5 from the other sides, centring marks on
// the inner border and corner ticks on the outer one that follow the sheet as it grows to the left
// and upward, the name field, and the title block in the bottom-right corner, which never moves.
bool addA3Frame(cad::Database& db, cad::ObjectId nameField) {
    struct Part {
        cad::Entity* entity;
        const char* code;
    };
    const std::vector<Part> parts{
        {border(0, 0, 420, 297), "W"},
        {border(25, 5, 415, 292), "N"},
        {new cad::Line({220, 5, 0}, {220, 10, 0}), "N0"},
        {new cad::Line({410, 148.5, 0}, {415, 148.5, 0}), "N1"},
        {new cad::Line({220, 287, 0}, {220, 292, 0}), "N2"},
        {new cad::Line({25, 148.5, 0}, {30, 148.5, 0}), "N3"},
        {new cad::Line({0, 0, 0}, {10, 10, 0}), "W0"},
        {new cad::Line({410, 287, 0}, {420, 297, 0}), "W2"},
        {new cad::Line({0, 297, 0}, {10, 287, 0}), "W3"},
        {new cad::BlockReference({25, 292, 0}, nameField), nullptr},
        {border(255, 5, 415, 45), nullptr},
        {new cad::Line({255, 25, 0}, {415, 25, 0}), nullptr},
        {new cad::Text({258, 34, 0}, "图名", kTextHeight), nullptr},
        {new cad::Text({258, 14, 0}, "图号", kTextHeight), nullptr},
        {new cad::Text({338, 14, 0}, "比例", kTextHeight), nullptr},
        {attribute(278, 34, "TM", "图名"), nullptr},
        {attribute(278, 14, "TH", "图号"), nullptr},
        {attribute(358, 14, "BL", "比例"), nullptr},
        {attribute(278, 30, "SJ", "设计"), nullptr},
        {attribute(258, 7, "TZINFO", "图纸信息"), nullptr},
    };
    std::vector<cad::Entity*> entities;
    std::vector<const char*> codes;
    for (const Part& part : parts) {
        entities.push_back(part.entity);
        codes.push_back(part.code);
    }
    cad::ObjectId frame;
    return addBlock(db, "KQTK-A3", entities, frame) && tagEntities(frame, kBorderApp, codes);
}

// The catalogue's table: a header row, two sheet rows 8 apart (so a page lists two sheets) with
// the number "#ID" and the sheet number "#TH", and the date "$DATE" under them.
bool addCatalogueTable(cad::Database& db) {
    std::vector<cad::Entity*> entities{
        border(0, 0, 120, 32),
        new cad::Line({0, 8, 0}, {120, 8, 0}),
        new cad::Line({0, 16, 0}, {120, 16, 0}),
        new cad::Line({0, 24, 0}, {120, 24, 0}),
        new cad::Line({20, 8, 0}, {20, 32, 0}),
        new cad::Text({3, 26, 0}, "序号", kTextHeight),
        new cad::Text({23, 26, 0}, "图号", kTextHeight),
        attribute(5, 18, "#ID", "序号"),
        attribute(5, 10, "#ID", "序号"),
        attribute(23, 18, "#TH", "图号"),
        attribute(23, 2, "$DATE", "日期"),
    };
    for (cad::Entity* entity : entities)
        if (!addToModelSpace(db, entity))
            return false;
    return true;
}

} // namespace

bool writeFrameDrawings(const std::filesystem::path& folder) {
    cad::Database frames;
    cad::ObjectId nameField;
    if (!registerApp(frames, kBorderApp) || !addNameField(frames, nameField) ||
        !addA3Frame(frames, nameField)) {
        std::cerr << "make_demo_drawings: the frame blocks could not be made\n";
        return false;
    }
    cad::Database catalogue;
    if (!addCatalogueTable(catalogue)) {
        std::cerr << "make_demo_drawings: the catalogue table could not be made\n";
        return false;
    }
    return save(frames, folder / "DUVA.dwg") && save(catalogue, folder / "tzml.dwg");
}

} // namespace demo
