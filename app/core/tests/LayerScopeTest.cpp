// The command scope: every layer thawed and unlocked while the command runs, and afterwards the
// frozen and locked flags each layer had, matched by its exact name; the off flag is never touched.

#include "VossikFixture.h"

#include "app/core/LayerStates.h"

#include "cad/LayerTable.h"
#include "cad/ObjectPtr.h"

#include <functional>
#include <string>
#include <vector>

namespace {

using cad::LayerTableRecord;
using cad::ObjectPtr;
using cad::OpenMode;
using testsupport::LayerFlags;
using testsupport::layerId;
using testsupport::LayerSpec;
using LayerScopeTest = testsupport::VossikHost;

cad::Database& working() {
    return *cad::DocumentManager::instance().workingDatabase();
}

void change(const std::string& name, const std::function<void(LayerTableRecord&)>& edit) {
    ObjectPtr<LayerTableRecord> layer(layerId(name), OpenMode::ForWrite);
    ASSERT_TRUE(layer) << name;
    edit(*layer);
}

TEST_F(LayerScopeTest, EachLayerGetsBackTheFlagsItHadByItsNameWhateverTheCommandDid) {
    const std::vector<LayerSpec> drawing{{.name = "A", .off = true, .frozen = true, .locked = true},
                                         {.name = "B", .frozen = true},
                                         {.name = "C", .locked = true},
                                         {.name = "D", .frozen = true, .locked = true}};
    const struct {
        const char* what;
        std::function<void()> command;
        std::vector<LayerFlags> after;
    } cases[] = {
        {"a command that changes no layer",
         [] {},
         {{"0"}, {"A", true, true, true}, {"B", true}, {"C", false, true}, {"D", true, true}}},
        {"a layer made by the command keeps the flags the command gave it",
         [] { testsupport::addLayer(working(), {.name = "E", .frozen = true, .locked = true}); },
         {{"0"},
          {"A", true, true, true},
          {"B", true},
          {"C", false, true},
          {"D", true, true},
          {"E", true, true}}},
        {"a layer the command deletes leaves its record without effect",
         [] { change("B", [](LayerTableRecord& layer) { layer.erase(); }); },
         {{"0"}, {"A", true, true, true}, {"C", false, true}, {"D", true, true}}},
        {"a frozen layer the command makes current is locked again but stays thawed",
         [] { working().setClayer(layerId("D")); },
         {{"0"}, {"A", true, true, true}, {"B", true}, {"C", false, true}, {"D", false, true}}},
        {"a layer the command renames keeps the flags it has at the end; its old name finds no layer",
         [] {
             change("C", [](LayerTableRecord& layer) {
                 layer.setName("C2");
                 layer.setIsOff(true);
             });
         },
         {{"0"}, {"A", true, true, true}, {"B", true}, {"C2", false, false, true}, {"D", true, true}}},
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(test.what);
        newDrawingWith(drawing);
        {
            const CLayerScope scope;
            for (const LayerFlags& flags : layers())
                EXPECT_EQ(flags, (LayerFlags{flags.name, false, false, flags.name == "A"}))
                    << "thawed and unlocked, off untouched, while the command runs";
            test.command();
        }
        EXPECT_EQ(layers(), test.after);
    }
}

TEST_F(LayerScopeTest, AScopeInsideAnotherLeavesTheRestoreToTheOuterOne) {
    newDrawingWith({{.name = "A", .frozen = true, .locked = true}});
    {
        const CLayerScope outer;
        { const CLayerScope inner; }
        EXPECT_EQ(layer("A"), (LayerFlags{"A"}));
    }
    EXPECT_EQ(layer("A"), (LayerFlags{"A", true, true}));
}

} // namespace
