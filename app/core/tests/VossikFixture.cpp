/*
 * Backs the frame's tests. Each test gets a fresh host, the shared scratch installation and an
 * output folder of its own. Drawings are built either as new documents or as files saved and
 * opened again, with given layers. Further helpers read layers back, load and unload the module,
 * and convert text tables to and from KQGrid. `expectResourcesBalanced` is meant to be called
 * after a command returns.
 */
#include "VossikFixture.h"

#include "toolkit/CKQBlk.h"

#include "cad/LayerTable.h"
#include "cad/ObjectPtr.h"
#include "hostapp/selection/SelectionSets.h"
#include "os/Resources.h"
#include "shared/HostSettings.h"

namespace testsupport {

// getAt's status is not checked: a missing name leaves the id as default-constructed, which is the
// null id the header promises.
cad::ObjectId layerId(const std::string& name) {
    const cad::Database* db = cad::DocumentManager::instance().workingDatabase();
    cad::ObjectPtr<cad::LayerTable> table(db->layerTableId(), cad::OpenMode::ForRead);
    cad::ObjectId id;
    table->getAt(name, id);
    return id;
}

ScratchInstallation& installation() {
    // A function-local static: made on the first call and kept for the rest of the process.
    static ScratchInstallation kept;
    return kept;
}

void VossikHost::SetUp() {
    HostTest::SetUp();
    // Called in every SetUp so the installation exists before anything reads the configuration;
    // only the first test creates it.
    installation();
    shared::HostSettings::instance().setOutputFolder(m_output.path());
}

cad::Document* VossikHost::newDrawingWith(const std::vector<LayerSpec>& layers) {
    cad::Document* document = cad::DocumentManager::instance().newDocument();
    for (const LayerSpec& spec : layers)
        addLayer(*document->database(), spec);
    return document;
}

cad::Document* VossikHost::openDrawingWith(const std::vector<LayerSpec>& layers) {
    // The counter gives each saved file its own name ("opened1.dwg", "opened2.dwg", ...), since
    // the installation's folder outlives every test.
    static int opened = 0;
    const std::string path = installation().root.file("opened" + std::to_string(++opened) + ".dwg");
    {
        // The scratch database ends at the closing brace, before its file is opened as a document.
        cad::Database drawing;
        for (const LayerSpec& spec : layers)
            addLayer(drawing, spec);
        EXPECT_EQ(drawing.saveAs(path), cad::Status::Ok);
    }
    cad::Document* document = nullptr;
    // If opening fails, the failure is reported and null is returned.
    EXPECT_EQ(cad::DocumentManager::instance().openDocument(path, &document), cad::Status::Ok);
    return document;
}

std::vector<LayerFlags> VossikHost::layers() const {
    return layerFlags(*cad::DocumentManager::instance().workingDatabase());
}

// A linear search over every layer, returning the first match by exact name.
std::optional<LayerFlags> VossikHost::layer(const std::string& name) const {
    for (const LayerFlags& flags : layers())
        if (flags.name == name)
            return flags;
    return std::nullopt;
}

void VossikHost::loadVossik() {
    // gtest's ASSERT returns only from this helper, so after a failed load the calling test goes
    // on running.
    ASSERT_EQ(cad::ModuleLoader::instance().load("Vossik.arx"), cad::Status::Ok)
        << cad::ModuleLoader::instance().lastError();
}

void VossikHost::unloadVossik() {
    ASSERT_EQ(cad::ModuleLoader::instance().unload("Vossik.arx"), cad::Status::Ok);
}

KQGrid gridOf(const Rows& rows) {
    // The column count is taken from the first row, and no rows give an empty 0-by-0 grid.
    KQGrid grid(static_cast<int>(rows.size()), rows.empty() ? 0 : static_cast<int>(rows.front().size()));
    for (std::size_t row = 0; row < rows.size(); ++row)
        for (std::size_t col = 0; col < rows[row].size(); ++col)
            grid.SetData(static_cast<int>(row), static_cast<int>(col), rows[row][col]);
    return grid;
}

Rows rowsOf(const KQGrid& grid) {
    // Every row is allocated first and then filled cell by cell, in the grid's own order.
    Rows rows(static_cast<std::size_t>(grid.GetRowS()));
    for (int row = 0; row < grid.GetRowS(); ++row)
        for (int col = 0; col < grid.GetColS(); ++col)
            rows[static_cast<std::size_t>(row)].push_back(grid.GetData(row, col));
    return rows;
}

void expectResourcesBalanced() {
    EXPECT_EQ(cad::SelectionSets::instance().openCount(), 0) << "a selection set is left open";
    EXPECT_EQ(os::resourceStackDepth(), 0u) << "the resources are not given back";
    const cad::Database* db = cad::DocumentManager::instance().workingDatabase();
    // Each model-space entity is opened for read. One that will not open is reported by its handle
    // as left open.
    for (cad::ObjectId id : CKQBlk::GetAllEnt(db->modelSpaceId()))
        EXPECT_TRUE(cad::ObjectPtr<cad::Entity>(id, cad::OpenMode::ForRead))
            << "#" << id.handle().text() << " is left open";
}

} // namespace testsupport
