// The layer visibility and lock commands: which layers each group reaches (all, the configured
// systems', the others, those of picked entities) and the one flag each command sets; and the
// command that keeps only a picked entity's layer on.

#include "VossikFixture.h"

#include "app/core/WorkerRegistry.h"
#include "app/layers/LayersWorkers.h"

#include "config/DbBase.h"

#include "testing/Input.h"

#include "cad/entities/Line.h"

#include <string>
#include <vector>

namespace {

using testsupport::LayerFlags;
using testsupport::LayerSpec;

class LayerCommands : public testsupport::VossikHost {
protected:
    // The fixture's registry gets the layer commands so run can look them up by name. Configured
    // systems are reset so each test sees S1 twice and one name with no layer.
    void SetUp() override {
        VossikHost::SetUp();
        bindLayersWorkers(m_workers);
        // "S1" named twice, and a system whose layer the drawing lacks.
        std::vector<Blayerdata>& systems = DbBase::instance()->systemLayers.records;
        systems.clear();
        for (const char* name : {"S1", "S2", "S1", "Missing"}) {
            systems.emplace_back();
            systems.back().LNAME = name;
        }
    }

    // "0" is the current layer.
    void drawing() {
        // Layer "0" is there besides these five. In LayerFlags, the third value is locked and the
        // fourth is off.
        newDrawingWith({{.name = "S1"},
                        {.name = "S2", .off = true},
                        {.name = "X"},
                        {.name = "Y", .off = true, .locked = true},
                        {.name = "Z", .locked = true}});
        for (const char* name : {"X", "S1", "X", "Z"}) {
            auto* line = new cad::Line({0, 0, 0}, {10, 0, 0});
            line->setLayer(testsupport::layerId(name));
            m_lines.push_back(
                testsupport::addEntity(*cad::DocumentManager::instance().workingDatabase(), line));
        }
    }

    std::string pick(std::size_t line) const { return "#" + m_lines[line].handle().text() + "\n"; }

    // After the command runs, the input queue must be empty, so a leftover answer fails the case
    // as surely as a missing one.
    void run(const std::string& command, const std::string& script = {}) {
        testsupport::feed(script);
        const CommandWorker worker = m_workers.find(command);
        ASSERT_NE(worker, nullptr) << command;
        worker();
        EXPECT_EQ(shared::InputQueue::instance().peek(), nullptr) << command << ": every answer is taken";
    }

    WorkerRegistry m_workers;
    cad::ObjectIdArray m_lines;
};

TEST_F(LayerCommands, EachCommandSetsItsFlagOnItsGroupOnly) {
    // As drawn: 0, S1, S2 off, X, Y off and locked, Z locked.
    const LayerFlags on{"0"}, s1{"S1"}, s2Off{"S2", false, false, true}, x{"X"},
        yOffLocked{"Y", false, true, true}, zLocked{"Z", false, true};
    const struct {
        const char* command;
        std::string script; // picks on X, S1, X again and Z where the command asks
        std::vector<LayerFlags> after;
    } cases[] = {
        {"kq_MY_layer_off", "", {on, {"S1", false, false, true}, s2Off, x, yOffLocked, zLocked}},
        {"kq_MY_layer_on", "", {on, s1, {"S2"}, x, yOffLocked, zLocked}},
        {"kq_MY_layer_LO", "", {on, {"S1", false, true}, {"S2", false, true, true}, x, yOffLocked, zLocked}},
        {"kq_MY_layer_U", "", {on, s1, s2Off, x, yOffLocked, zLocked}},
        {"kq_oth_layer_LO", "", {{"0", false, true}, s1, s2Off, {"X", false, true}, yOffLocked, zLocked}},
        {"kq_oth_layer_U", "", {on, s1, s2Off, x, {"Y", false, false, true}, {"Z"}}},
        {"kq_oth_layer_off",
         "",
         {{"0", false, false, true},
          s1,
          s2Off,
          {"X", false, false, true},
          yOffLocked,
          {"Z", false, true, true}}},
        {"kq_oth_layer_on", "", {on, s1, s2Off, x, {"Y", false, true}, zLocked}},
        {"kq_all_layer_on", "", {on, s1, {"S2"}, x, {"Y", false, true}, zLocked}},
        {"kq_all_layer_U", "", {on, s1, s2Off, x, {"Y", false, false, true}, {"Z"}}},
        {"kq_ENT_layer_off",
         "PICKS",
         {on,
          {"S1", false, false, true},
          s2Off,
          {"X", false, false, true},
          yOffLocked,
          {"Z", false, true, true}}},
        {"kq_ENT_layer_on", "PICKS", {on, s1, s2Off, x, yOffLocked, zLocked}},
        {"kq_ENT_layer_LO",
         "PICKS",
         {on, {"S1", false, true}, s2Off, {"X", false, true}, yOffLocked, zLocked}},
        {"kq_ENT_layer_U", "PICKS", {on, s1, s2Off, x, yOffLocked, {"Z"}}},
        {"kq_ENT_layer_off", "*cancel*\n", {on, s1, s2Off, x, yOffLocked, zLocked}},
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(test.command + std::string(" ") + test.script);
        // drawing() appends to m_lines, so the ids of the previous case are cleared first.
        m_lines.clear();
        drawing();
        run(test.command,
            test.script == "PICKS" ? pick(0) + pick(1) + pick(2) + pick(3) + "\n" : test.script);
        EXPECT_EQ(layers(), test.after);
    }
}

TEST_F(LayerCommands, KeepingOnePickedLayerSwitchesEveryOtherLayerOff) {
    drawing();
    run("KQ_s_layer_one", pick(0));
    EXPECT_EQ(layers(), (std::vector<LayerFlags>{{"0", false, false, true},
                                                 {"S1", false, false, true},
                                                 {"S2", false, false, true},
                                                 {"X"},
                                                 {"Y", false, true, true},
                                                 {"Z", false, true, true}}))
        << "the current layer 0 goes off too; the picked entity's layer X stays as it was";
    EXPECT_NE(shared::CommandLine::instance().transcript().find("\n请选择要处理的图层上的对象:"),
              std::string::npos);

    drawing();
    // A cancelled pick switches nothing off.
    run("KQ_s_layer_one", "*cancel*\n");
    EXPECT_EQ(
        layers(),
        (std::vector<LayerFlags>{
            {"0"}, {"S1"}, {"S2", false, false, true}, {"X"}, {"Y", false, true, true}, {"Z", false, true}}));
}

} // namespace
