/*
 * Builds the benchmark drawing in a local database and makes it the host's working drawing. While
 * it is working, it tags every polyline on the frame layer as a count frame, numbered by its place
 * in model space, and stores the counting-block table as a drawing string. It then detaches the
 * database and saves it. makeBlockLibrary works apart from all this: it saves the first
 * kLibraryBlockCount equipment blocks to a file of their own.
 */
#include "CountingDrawing.h"

#include "toolkit/CXData.h"
#include "toolkit/DrawingStrings.h"

#include "cad/BlockTable.h"
#include "cad/Database.h"
#include "cad/ObjectPtr.h"
#include "cad/entities/Polyline.h"
#include "hostapp/session/DocumentManager.h"

#include <stdexcept>
#include <string>
#include <vector>

namespace bench {

namespace {

// Turns any status other than Ok into an exception naming the step, so a run stops at its first
// failure.
void check(cad::Status status, const std::string& what) {
    if (status != cad::Status::Ok)
        throw std::runtime_error("making the counting drawing: " + what + " failed");
}

std::vector<cad::ObjectId> framesInDrawingOrder(cad::Database& db) {
    std::vector<cad::ObjectId> ids;
    {
        cad::ObjectPtr<cad::BlockTableRecord> space(db.modelSpaceId(), cad::OpenMode::ForRead);
        ids = space->entityIds();
    }
    std::vector<cad::ObjectId> frames;
    // Ids that do not open as polylines give a null pointer and are skipped. Frames keep
    // model-space order, which later sets their numbers.
    for (cad::ObjectId id : ids)
        if (cad::ObjectPtr<cad::Polyline> polyline(id, cad::OpenMode::ForRead);
            polyline && polyline->layer() == kFrameLayer)
            frames.push_back(id);
    return frames;
}

// The extended data of a count frame of one floor, as the frame's dialog writes it.
void makeCountFrame(cad::ObjectId frame, int number) {
    // Each group is written on its own call, so a failure throws and leaves the earlier groups on
    // the frame. The first frame gets KQXCOUNTF "1".
    const std::pair<const char*, std::string> groups[] = {
        {"KQXCOUNT", "1"},
        {"KQXCOUNTF", std::to_string(number)},
        {"KQXCOUNTR", kCountZone},
        {"KQXCOUNTS", "ALL"},
        {"KQCOUNTLOUNAME", kCountBuilding},
        {"KQXCOUNTUD", "0"},
        {"KQXCOUNTLR", "0"},
        {"KQXCOUNTPX", "0.00"},
        {"KQXCOUNTPY", "0.00"},
    };
    for (const auto& [app, text] : groups)
        check(CXData::SetXData(frame, app, text), std::string("tagging a frame with ") + app);
}

// Each block counts under its own name: "EQ1;EQ1;个;;;;|EQ2;...".
std::string countingBlockTable() {
    std::string table;
    // Every entry ends with "|", including the last, so the table ends with a trailing "|".
    for (int i = 1; i <= kBlockCount; ++i) {
        const std::string name = "EQ" + std::to_string(i);
        table += name + ";" + name + ";个;;;;|";
    }
    return table;
}

} // namespace

void makeCountingDrawing(std::int64_t references, std::uint64_t seed, const std::string& path) {
    cad::DocumentManager& documents = cad::DocumentManager::instance();
    cad::Database db;
    buildDrawing(db, Size::of(references), seed);
    // This must come before modewritestr, which writes to the working drawing.
    documents.setWorkingDatabase(&db);
    int number = 0;
    for (cad::ObjectId frame : framesInDrawingOrder(db))
        makeCountFrame(frame, ++number);
    const bool stored = modewritestr("KQCOUNDATA", countingBlockTable());
    // The local database is detached before the stored flag is checked, so a throw never leaves
    // the host pointing at a destroyed database.
    documents.setWorkingDatabase(nullptr);
    if (!stored)
        throw std::runtime_error("making the counting drawing: storing its counting blocks failed");
    check(db.saveAs(path), "saving " + path);
}

void makeBlockLibrary(const std::string& projectFolder) {
    cad::Database library;
    for (int i = 1; i <= kLibraryBlockCount; ++i)
        addEquipmentBlock(library, "EQ" + std::to_string(i));
    check(library.saveAs(projectFolder + "/ZARADODI.dwg"), "saving the block library");
}

} // namespace bench
