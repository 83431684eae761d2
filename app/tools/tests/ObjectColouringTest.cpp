// Command KQSZDS and its dialog: layer colours from the table and the entities of those layers made
// ByLayer (whatever characters the layer names hold), selected objects coloured with texts left
// alone on request, and the drawing's table of default layer colours.

#include "VossikFixture.h"

#include "app/tools/CDLGEntco.h"
#include "app/tools/ObjectColouring.h"

#include "config/KQdbDef.h"
#include "toolkit/CKQBlk.h"
#include "toolkit/CKQBlkAtt.h"
#include "toolkit/KQGridARX.h"
#include "toolkit/KQLayer.h"

#include "testing/Input.h"

#include "cad/DatabaseReactor.h"
#include "cad/ObjectPtr.h"
#include "cad/entities/AttributeReference.h"
#include "cad/entities/BlockReference.h"
#include "cad/entities/Circle.h"
#include "cad/entities/Line.h"
#include "cad/entities/MText.h"
#include "cad/entities/Text.h"
#include "os/Clock.h"
#include "os/Resources.h"
#include "shared/CommandLine.h"
#include "ui/MessageBox.h"
#include "ui/dialog/ScriptedUser.h"

#include <sstream>
#include <string>
#include <vector>

namespace {

// Lets the platform clock run 600 ms further at each change of an object, so a progress meter sees
// the time a run takes.
class ClockRunningWithChanges : public cad::DatabaseReactor {
public:
    ClockRunningWithChanges() { os::Clock::fix(at(0)); }
    ~ClockRunningWithChanges() override { os::Clock::release(); }
    void objectModified(const cad::Database*, const cad::DbObject*) override {
        m_elapsed += 600;
        os::Clock::fix(at(m_elapsed));
    }

private:
    static os::LocalTime at(int ms) { return {2024, 3, 5, 10, ms / 60000, ms / 1000 % 60, ms % 1000, 2}; }
    int m_elapsed = 0;
};

// The lines the progress meters wrote: their records, and what they showed the user.
std::vector<std::string> meterLines() {
    std::istringstream transcript(shared::CommandLine::instance().transcript());
    std::vector<std::string> lines;
    for (std::string line; std::getline(transcript, line);)
        if (line.starts_with("[progress") || line.starts_with("正在处理"))
            lines.push_back(line);
    return lines;
}

class ObjectColouring : public testsupport::VossikHost {
protected:
    cad::Database& db() { return *cad::DocumentManager::instance().workingDatabase(); }

    // The entity with the colour on the layer.
    cad::ObjectId add(cad::Entity* entity, int colour, const std::string& layer = "0") {
        entity->setColorIndex(colour);
        entity->setLayer(testsupport::layerId(layer));
        return testsupport::addEntity(db(), entity);
    }

    // A reference with its own colour and attributes of colour 5.
    cad::ObjectId reference(cad::ObjectId block, int colour, const std::string& layer = "0",
                            int attributes = 1) {
        const cad::ObjectId id = add(new cad::BlockReference({0, 0, 0}, block), colour, layer);
        cad::ObjectPtr<cad::BlockReference> open(id, cad::OpenMode::ForWrite);
        for (int k = 0; k < attributes; ++k) {
            auto* attribute = new cad::AttributeReference({0, 0, 0}, "V", "T" + std::to_string(k));
            attribute->setColorIndex(5);
            cad::ObjectId attributeId;
            EXPECT_EQ(open->appendAttribute(attribute, attributeId), cad::Status::Ok);
            attribute->close();
        }
        return id;
    }

    static int colourOf(cad::ObjectId id) {
        cad::ObjectPtr<cad::Entity> entity(id, cad::OpenMode::ForRead);
        return entity ? entity->colorIndex() : -1;
    }

    // Each entity's colour, a block's entities and a reference's attributes after the entity.
    static std::vector<int> colours(const cad::ObjectIdArray& ids) {
        std::vector<int> found;
        for (cad::ObjectId id : ids)
            found.push_back(colourOf(id));
        return found;
    }

    std::string layerColours() {
        std::vector<layerdata> layers;
        KQLayer::GetAllLayerdata(layers, &db());
        std::string text;
        for (const layerdata& layer : layers)
            text += layer.name + ":" + std::to_string(layer.colour) + " ";
        return text;
    }

    static std::string defaultTable() {
        KQGrid grid;
        KQGridARX::open(kDefaultLayerColourTable, grid);
        std::string text;
        for (int row = 0; row < grid.GetRowS(); ++row)
            text += grid.GetData(row, 0) + ":" + grid.GetData(row, 1) + " ";
        return text;
    }

    void run(const std::string& script) {
        testsupport::feed(script);
        KQSZDS();
        EXPECT_EQ(os::resourceStackDepth(), 0u) << "the resources are given back";
        EXPECT_EQ(shared::InputQueue::instance().peek(), nullptr) << "every answer is taken";
        EXPECT_TRUE(ui::rejectedUserActions().empty()) << "every action is taken";
        ui::clearRejectedUserActions();
    }
};

// Layer names holding the characters of the filter's wildcard patterns each match only their own
// layer, so the entities on them are found.
TEST_F(ObjectColouring, TheTableModeMakesEveryEntityOfTheListedLayersByLayerButNotBlockReferences) {
    newDrawingWith({{.name = "1#"}, {.name = "[A]"}, {.name = "@B"}, {.name = "C"}});
    const cad::ObjectId inner = testsupport::addBlock(db(), "INNER", {new cad::Circle({0, 0, 0}, 5)});
    cad::ObjectId innerCircle = CKQBlk::GetAllEnt(inner).front();
    {
        cad::ObjectPtr<cad::Entity> circle(innerCircle, cad::OpenMode::ForWrite);
        circle->setColorIndex(4);
    }
    auto* defined = new cad::Line({0, 0, 0}, {1, 0, 0});
    defined->setColorIndex(2);
    const cad::ObjectId outer =
        testsupport::addBlock(db(), "OUTER", {defined, new cad::BlockReference({0, 0, 0}, inner)});
    const cad::ObjectIdArray lines{add(new cad::Line({0, 0, 0}, {10, 0, 0}), 1, "1#"),
                                   add(new cad::Line({0, 0, 0}, {10, 0, 0}), 1, "[A]"),
                                   add(new cad::Line({0, 0, 0}, {10, 0, 0}), 1, "@B"),
                                   add(new cad::Line({0, 0, 0}, {10, 0, 0}), 2, "C")};
    const cad::ObjectId placed = reference(outer, 3, "C");

    run("@dlg 206 click\n@dlg 263 check 1\n@dlg 256 select blue\n@dlg 261 click\n@dlg ok click\n");

    EXPECT_EQ(colours(lines), (std::vector<int>{256, 256, 256, 256}));
    EXPECT_EQ(colourOf(placed), 3) << "a reference keeps its own colour";
    const cad::ObjectIdArray shown{CKQBlk::GetAllEnt(outer).front(), innerCircle,
                                   CKQBlkAtt::GetAllAttrib(placed).front()};
    EXPECT_EQ(colours(shown), (std::vector<int>{256, 256, 256})) << "what it shows, nested blocks included";
    EXPECT_EQ(layerColours(), "0:5 1#:5 [A]:5 @B:5 C:5 ");
}

TEST_F(ObjectColouring, TheSelectionModeLeavesTextsAloneOnRequestButNotTextsInsideBlocks) {
    newDrawingWith({});
    auto* inside = new cad::Text({0, 0, 0}, "inside");
    inside->setColorIndex(3);
    const cad::ObjectId block = testsupport::addBlock(db(), "LABEL", {inside});
    auto* notes = new cad::MText;
    notes->setContents("notes");
    const cad::ObjectIdArray picked{add(new cad::Text({0, 0, 0}, "A1"), 2), add(notes, 2),
                                    add(new cad::Line({0, 0, 0}, {10, 0, 0}), 2), reference(block, 4)};

    run("@dlg 259 select red\n@dlg 258 check 1\n@dlg ok click\nW\n-100,-100\n100,100\n\n");

    EXPECT_EQ(colours(picked), (std::vector<int>{2, 2, 1, 4}));
    EXPECT_EQ(colours({CKQBlk::GetAllEnt(block).front(), CKQBlkAtt::GetAllAttrib(picked[3]).front()}),
              (std::vector<int>{1, 1}));
    EXPECT_EQ(KQdbDef::ini_DEFString("9", "DEFCO", "DEF"), "1") << "the colour is the next default";
    EXPECT_NE(shared::CommandLine::instance().transcript().find("\n请选择要修改颜色的对象"),
              std::string::npos);
}

TEST_F(ObjectColouring, EveryLayerHasADefaultColourFromTheTableOrItsOwn) {
    newDrawingWith({{.name = "K", .color = 3}, {.name = "N", .color = 4}});
    KQGrid stored(2, 2);
    stored.SetData(0, 0, "K");
    stored.SetData(0, 1, "6");
    stored.SetData(1, 0, "GONE");
    stored.SetData(1, 1, "2");
    KQGridARX::Save(kDefaultLayerColourTable, stored);

    // Cancel too leaves the table brought up to date.
    run("@dlg cancel click\n");
    EXPECT_EQ(defaultTable(), "0:7 K:6 N:4 ");
    EXPECT_EQ(layerColours(), "0:7 K:3 N:4 ");

    // N's default saved as red; then every ticked layer, K no longer, takes its default colour.
    ui::clearShownMessageBoxes();
    run("@dlg 206 click\n@dlg 1260 edit 3,3 red\n@dlg 264 click\n@dlg yes click\n@dlg ok click\n"
        "@dlg ok click\n");
    EXPECT_EQ(defaultTable(), "0:7 K:6 N:1 ");
    ASSERT_EQ(ui::shownMessageBoxes().size(), 2u);
    EXPECT_EQ(ui::shownMessageBoxes()[0].text, "是否要更新图层的颜色信息到文件?");
    EXPECT_EQ(ui::shownMessageBoxes()[1].text, "保存成功!");
    run("@dlg 206 click\n@dlg 1260 click 2,1,3,3\n@dlg 262 click\n@dlg ok click\n");
    EXPECT_EQ(layerColours(), "0:7 K:3 N:1 ");
}

// Each reference's attributes are coloured under a meter of their own, which takes over the status
// bar's one meter from the references' meter: it is the attributes' progress the user sees.
TEST_F(ObjectColouring, EachReferencesAttributesTakeTheOneProgressMeterOver) {
    newDrawingWith({});
    const cad::ObjectId block = testsupport::addBlock(db(), "B", {new cad::Line({0, 0, 0}, {1, 0, 0})});
    const cad::ObjectId placed = reference(block, 4, "0", 2);
    ClockRunningWithChanges clock;
    db().addReactor(&clock);
    run("@dlg 259 select red\n@dlg ok click\nW\n-100,-100\n100,100\n\n");
    db().removeReactor(&clock);

    EXPECT_EQ(colours(CKQBlkAtt::GetAllAttrib(placed)), (std::vector<int>{1, 1}));
    EXPECT_EQ(meterLines(), (std::vector<std::string>{
                                "[progress \"正在处理图块...\" 0-1]", "[progress 0%]",
                                "[progress \"正在处理对象...\" 0-2]", "[progress 0%]", "[progress 50%]",
                                "[progress 100%]", "正在处理对象... 100%", "[progress done]",
                                "[progress \"正在处理对象...\" 0-0]", "[progress 100%]", "[progress done]"}));
}

// A layer's colour dragged onto another layer's colour cell gives that layer the colour; the cell
// dragged from keeps its own, as no empty text names a colour.
TEST_F(ObjectColouring, ALayersColourDraggedOntoAnothersGivesItThatColour) {
    newDrawingWith({{.name = "A", .color = 1}, {.name = "B", .color = 3}});
    // Columns of 200, 40, 60 and 60 pixels, rows of 20: the colour cells of A (row 2) and B (row 3).
    run("@dlg 206 click\n@dlg 1260 click 2,2\n@dlg 1260 lbuttondown 270,50\n@dlg 1260 mousemove 270,70\n"
        "@dlg 1260 lbuttonup 270,70\n@dlg ok click\n");
    EXPECT_EQ(layerColours(), "0:7 A:1 B:1 ");
}

} // namespace
