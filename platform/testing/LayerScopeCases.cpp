/*
 * Checks that a layer scope gives a drawing's layers back as they were. expectLayersGivenBack runs
 * each entry of kCases in a fresh drawing made the working database, with four layers A to D
 * carrying set flags. It then runs the scope passed in; inside it, every layer must read thawed
 * and unlocked with A still off, and the case's edits are applied. Afterwards all layer flags are
 * compared with the case's expected list. The helpers find a layer by name and open it for write
 * to edit it.
 */
#include "LayerScopeCases.h"

#include "Drawing.h"

#include "cad/LayerTable.h"
#include "cad/ObjectPtr.h"
#include "hostapp/session/DocumentManager.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace testsupport {

namespace {

using cad::Database;
using cad::LayerTableRecord;

// For a name that is not in the table, the test fails and a default id comes back.
cad::ObjectId layerNamed(Database& drawing, const std::string& name) {
    cad::ObjectPtr<cad::LayerTable> table(drawing.layerTableId(), cad::OpenMode::ForRead);
    cad::ObjectId id;
    EXPECT_EQ(table->getAt(name, id), cad::Status::Ok) << name;
    return id;
}

void change(Database& drawing, const std::string& name, const std::function<void(LayerTableRecord&)>& edit) {
    cad::ObjectPtr<LayerTableRecord> layer(layerNamed(drawing, name), cad::OpenMode::ForWrite);
    // A failed open stops here without calling the edit.
    ASSERT_TRUE(layer) << name;
    edit(*layer);
}

// Inside the scope: every layer thawed and unlocked, "A" still off.
void expectOpen(const Database& drawing, const char* when) {
    for (const LayerFlags& flags : layerFlags(drawing))
        EXPECT_EQ(flags, (LayerFlags{flags.name, false, false, flags.name == "A"})) << when;
}

struct LayerScopeCase {
    const char* what;
    std::function<void(Database&, const InScope&)> inside;
    std::vector<LayerFlags> after;
};

// These are the flags a fresh drawing shows after the four layers are added, with no flag given
// for layer 0. Cases that leave the layers unchanged expect this list.
const std::vector<LayerFlags> kBefore{
    {"0"}, {"A", true, true, true}, {"B", true}, {"C", false, true}, {"D", true, true}};

const LayerScopeCase kCases[] = {
    {"nothing changes a layer", [](Database&, const InScope&) {}, kBefore},
    {"a scope inside leaves the restore to the outer one",
     [](Database& drawing, const InScope& inScope) {
         // The same scope runs nested inside itself with nothing to do.
         inScope([] {});
         expectOpen(drawing, "after the inner scope");
     },
     kBefore},
    {"a layer made inside keeps the flags it was given",
     [](Database& drawing, const InScope&) {
         addLayer(drawing, {.name = "E", .frozen = true, .locked = true});
     },
     {{"0"}, {"A", true, true, true}, {"B", true}, {"C", false, true}, {"D", true, true}, {"E", true, true}}},
    {"a layer deleted inside leaves its record without effect",
     [](Database& drawing, const InScope&) {
         change(drawing, "B", [](LayerTableRecord& layer) { layer.erase(); });
     },
     {{"0"}, {"A", true, true, true}, {"C", false, true}, {"D", true, true}}},
    {"a frozen layer made current inside is locked again but stays thawed",
     [](Database& drawing, const InScope&) { drawing.setClayer(layerNamed(drawing, "D")); },
     {{"0"}, {"A", true, true, true}, {"B", true}, {"C", false, true}, {"D", false, true}}},
    {"a layer renamed inside keeps the flags it has at the end; its old name finds no layer",
     [](Database& drawing, const InScope&) {
         change(drawing, "C", [](LayerTableRecord& layer) {
             layer.setName("C2");
             layer.setIsOff(true);
         });
     },
     {{"0"}, {"A", true, true, true}, {"B", true}, {"C2", false, false, true}, {"D", true, true}}},
};

} // namespace

void expectLayersGivenBack(const InScope& inScope) {
    cad::DocumentManager& documents = cad::DocumentManager::instance();
    Database* const working = documents.workingDatabase();
    for (const LayerScopeCase& test : kCases) {
        SCOPED_TRACE(test.what);
        Database drawing;
        // Each case gets a drawing of its own, so no case sees another case's edits.
        documents.setWorkingDatabase(&drawing);
        for (const LayerSpec& spec :
             std::vector<LayerSpec>{{.name = "A", .off = true, .frozen = true, .locked = true},
                                    {.name = "B", .frozen = true},
                                    {.name = "C", .locked = true},
                                    {.name = "D", .frozen = true, .locked = true}})
            addLayer(drawing, spec);
        inScope([&] {
            expectOpen(drawing, "inside the scope");
            test.inside(drawing, inScope);
        });
        EXPECT_EQ(layerFlags(drawing), test.after);
        // The working database is put back before drawing is destroyed at the end of the
        // iteration, so it never names a drawing that is gone.
        documents.setWorkingDatabase(working);
    }
}

} // namespace testsupport
