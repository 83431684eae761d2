/*
 * Places one entity of a benchmark family in the working drawing and counts the entities
 * afterwards. moduleFamilies is a fixed table pairing each family's name and DXF name with a
 * function that adds one entity at a cell corner and reports success; findModuleFamily looks a
 * family up by name. prepareModuleDrawing adds the three circle blocks that equipment references,
 * broadcast lines and block references look up by name. gridColumns and cellCorner lay N entities
 * out in a square grid, and countModelSpace counts them back by DXF name.
 */
#include "ModuleFamilies.h"

#include "entities/AppendToModelSpace.h"
#include "entities/lines/connections/KQGPLine.h"
#include "entities/lines/connections/KQGPLineData.h"
#include "entities/lines/leaders/FNCLeader.h"
#include "entities/lines/numbers/FLabelLineData.h"
#include "entities/trays/cabletray/FCQJLine.h"
#include "entities/trays/equipref/FCRefInfo.h"
#include "entities/trays/equipref/FNCRef.h"
#include "entities/trays/pasline/FCPASLine.h"

#include "toolkit/CXData.h"

#include "cad/BlockTable.h"
#include "cad/Database.h"
#include "cad/ObjectPtr.h"
#include "cad/entities/BlockReference.h"
#include "cad/entities/Circle.h"
#include "cad/entities/Polyline.h"

#include <stdexcept>

namespace bench {

namespace {

constexpr const char* kEquipmentBlock = "BENCH-EQ";
constexpr const char* kSpeakerBlock = "BENCH-SPEAKER";
constexpr const char* kBoxBlock = "BENCH-BOX";

// An L-shaped route of three points from `at`, inside its cell.
cad::Point3dArray route(const geom::Point3d& at) {
    // The legs run 1200 along x, then 800 along y: from (0,0) to (1200,0) to (1200,800).
    return {at, {at.x + 1200, at.y, 0}, {at.x + 1200, at.y + 800, 0}};
}

cad::ObjectId blockNamed(const std::string& name) {
    cad::ObjectPtr<cad::BlockTable> table(cad::Database::working()->blockTableId(), cad::OpenMode::ForRead);
    cad::ObjectId id;
    // A missing table or block leaves the id default-constructed.
    if (table)
        table->getAt(name, id);
    return id;
}

void addCircleBlock(const std::string& name, double radius) {
    cad::ObjectId id;
    {
        cad::ObjectPtr<cad::BlockTable> table(cad::Database::working()->blockTableId(),
                                              cad::OpenMode::ForWrite);
        auto* block = new cad::BlockTableRecord;
        block->setName(name);
        // Throws when the table cannot be opened for write or the block cannot be added.
        if (!table || table->add(block, id) != cad::Status::Ok)
            throw std::runtime_error("adding the block " + name + " failed");
        block->close();
    }
    cad::ObjectPtr<cad::BlockTableRecord> block(id, cad::OpenMode::ForWrite);
    auto* circle = new cad::Circle({0, 0, 0}, radius);
    block->appendEntity(circle);
    circle->close();
}

bool appended(cad::Entity* entity) {
    cad::ObjectId id;
    if (AppendToModelSpace(entity, id) == cad::Status::Ok)
        return true;
    // A failed entity is deleted here only when it belongs to no database.
    if (!entity->database())
        delete entity;
    return false;
}

bool addTray(const geom::Point3d& at) {
    return appended(new FCQJLine(route(at)));
}

bool addConnectionLine(const geom::Point3d& at) {
    // The module's drawing routine reports success as 1.
    return KQGPLineData().draw(route(at)) == 1;
}

bool addEquipmentReference(const geom::Point3d& at) {
    return FCRefInfo().insterbFm("", kEquipmentBlock, {at.x + 500, at.y + 500, 0}, 0, 1, 0, 0) == 1;
}

// Appended, then marked as the family's command marks what it places.
bool appendedWithMark(cad::Entity* entity, const char* mark) {
    cad::ObjectId id;
    if (AppendToModelSpace(entity, id) != cad::Status::Ok) {
        if (!entity->database())
            delete entity;
        return false;
    }
    // The mark is set as XData on the new object's id, and only after the append succeeded.
    CXData::SetXData(id, mark, true);
    return true;
}

// As the leader command places one: its two points, then its mark.
bool addLeader(const geom::Point3d& at) {
    return appendedWithMark(new FNCLeader(at, {at.x + 600, at.y + 600, 0}), "KQLINELEAD");
}

// As the broadcast command makes one: its route, its two symbol blocks and two middle speakers.
bool addBroadcastLine(const geom::Point3d& at) {
    auto* line = new FCPASLine(route(at));
    line->count = 2;
    // If prepareModuleDrawing has not run, blockNamed gives default ids for the two symbol blocks.
    line->m_speaker = blockNamed(kSpeakerBlock);
    line->m_box = blockNamed(kBoxBlock);
    return appendedWithMark(line, "KQLINEPAS");
}

// A number line through the route with a point record for each vertex.
bool addNumberLine(const geom::Point3d& at) {
    FNUMLineData data;
    cad::Point3dArray points = route(at);
    if (data.drawNUM(points, 100) != 1)
        return false;
    // Adds one record per route vertex, numbered from 1 (three vertices give 1, 2 and 3), to the
    // line that drawNUM created.
    for (std::size_t i = 0; i < points.size(); ++i) {
        FNUMdata record;
        record.num = std::to_string(i + 1);
        data.adddata(data.m_idLine, record);
    }
    return true;
}

bool addPolyline(const geom::Point3d& at) {
    auto* polyline = new cad::Polyline;
    for (const geom::Point3d& point : route(at))
        polyline->addVertexAt(polyline->numVerts(), {point.x, point.y});
    return appended(polyline);
}

bool addBlockReference(const geom::Point3d& at) {
    return appended(new cad::BlockReference({at.x + 500, at.y + 500, 0}, blockNamed(kEquipmentBlock)));
}

} // namespace

const std::vector<ModuleFamily>& moduleFamilies() {
    // Built once on the first call, so pointers from findModuleFamily stay valid for the program's
    // life.
    static const std::vector<ModuleFamily> families{
        {"trays", FCQJLine::kDxfName, addTray},
        {"connection lines", KQGPLine::kDxfName, addConnectionLine},
        {"equipment references", FNCRef::kDxfName, addEquipmentReference},
        {"leaders", FNCLeader::kDxfName, addLeader},
        {"broadcast lines", FCPASLine::kDxfName, addBroadcastLine},
        {"number lines", FNUMLine::kDxfName, addNumberLine},
        {"polylines", "LWPOLYLINE", addPolyline},
        {"block references", "INSERT", addBlockReference},
    };
    return families;
}

const ModuleFamily* findModuleFamily(const std::string& name) {
    for (const ModuleFamily& family : moduleFamilies())
        if (name == family.name)
            return &family;
    return nullptr;
}

void prepareModuleDrawing() {
    addCircleBlock(kEquipmentBlock, 200);
    addCircleBlock(kSpeakerBlock, 50);
    addCircleBlock(kBoxBlock, 80);
}

std::int64_t gridColumns(std::int64_t count) {
    std::int64_t columns = 1;
    // Finds the smallest column count whose square holds count: 10 gives 4, since 3 × 3 = 9 is too
    // few; 0 or 1 gives 1.
    while (columns * columns < count)
        ++columns;
    return columns;
}

geom::Point3d cellCorner(std::int64_t index, std::int64_t columns) {
    // Row-major: index 5 with 4 columns lands in column 1, row 1, one kCellSize across and one up.
    return {static_cast<double>(index % columns) * kCellSize,
            static_cast<double>(index / columns) * kCellSize, 0};
}

std::int64_t countModelSpace(cad::Database& db, const std::string& dxfName) {
    std::vector<cad::ObjectId> ids;
    {
        cad::ObjectPtr<cad::BlockTableRecord> space(db.modelSpaceId(), cad::OpenMode::ForRead);
        if (space)
            ids = space->entityIds();
    }
    std::int64_t count = 0;
    for (cad::ObjectId id : ids) {
        cad::ObjectPtr<cad::Entity> entity(id, cad::OpenMode::ForRead);
        // Entities that cannot be opened are not counted.
        if (entity && entity->dxfName() == dxfName)
            ++count;
    }
    return count;
}

} // namespace bench
