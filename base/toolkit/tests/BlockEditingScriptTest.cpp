// One editing session driven by script text as cadhost reads it: equipment blocks with attributes
// are inserted from a side drawing (dragged into place, one of them cancelled), tagged and put on
// a layer; one is picked by handle and numbered, the tagged ones are picked by a filtered window,
// moved together with the jig and their names edited; the drawing is saved, reopened and read
// back through the toolkit with the expected blocks, attributes and layers.

#include "cad/BlockTable.h"
#include "cad/Database.h"
#include "cad/ObjectPtr.h"
#include "cad/data/DataClasses.h"
#include "cad/entities/AttributeDefinition.h"
#include "cad/entities/AttributeReference.h"
#include "cad/entities/BlockReference.h"
#include "cad/entities/Circle.h"
#include "cad/entities/Line.h"
#include "shared/ScriptParser.h"
#include "testing/Drawing.h"
#include "testing/HostTest.h"
#include "testing/Input.h"
#include "testing/TempFolder.h"
#include "toolkit/CDrag.h"
#include "toolkit/CKQBlk.h"
#include "toolkit/CKQBlkAtt.h"
#include "toolkit/CKQBlkInfo.h"
#include "toolkit/FSsget.h"
#include "toolkit/KQLayer.h"
#include "toolkit/KQT.h"
#include "toolkit/layerdata.h"

#include <algorithm>
#include <map>

namespace {

using namespace cad;
using geom::Point3d;
using Texts = std::map<std::string, std::string>;

const char* const kApp = "KQSB";
const char* const kLayer = "设备";

class BlockEditingScriptTest : public testsupport::HostTest {
protected:
    void SetUp() override {
        HostTest::SetUp();
        ASSERT_EQ(registerDataClasses(), Status::Ok);
        library = folder.file("ZARADODI.dwg");
        Database side;
        addBlock(side, "EQUIP",
                 {new Circle({0, 0, 0}, 1), new AttributeDefinition({0, -2, 0}, "0", "NO", "编号"),
                  new AttributeDefinition({0, -4, 0}, "设备", "NAME", "名称")});
        addBlock(side, "PANEL",
                 {new Line({-1, 0, 0}, {1, 0, 0}), new AttributeDefinition({0, -2, 0}, "P", "NO", "")});
        ASSERT_EQ(side.saveAs(library), Status::Ok);
        DocumentManager::instance().newDocument();
    }

    static void addBlock(Database& db, const std::string& name, const std::vector<Entity*>& entities) {
        ObjectPtr<BlockTable> table(db.blockTableId(), OpenMode::ForWrite);
        auto* block = new BlockTableRecord;
        block->setName(name);
        ASSERT_EQ(table->add(block), Status::Ok);
        for (Entity* entity : entities) {
            ASSERT_EQ(block->appendEntity(entity), Status::Ok);
            entity->close();
        }
        block->close();
    }

    static std::string handleOf(ObjectId id) { return "#" + KQT::GetObjectHandle(id); }

    static Texts textsOf(ObjectId reference) {
        Texts texts;
        CKQBlkAtt::GetAttText(reference, texts);
        return texts;
    }

    testsupport::TempFolder folder;
    std::string library;
};

TEST_F(BlockEditingScriptTest, InsertPickMoveEditSaveAndReadBack) {
    // Insert: two pumps dragged into place, a third drag cancelled; a panel placed without a drag.
    testsupport::feed("; first pump: passes (5,5) and lands at (10,10)\n"
                      "~5,5\n"
                      "10,10\n"
                      "; second pump\n"
                      "~20,10\n"
                      "30,10\n"
                      "; the third is cancelled\n"
                      "~50,50\n"
                      "*cancel*\n");
    const ObjectId pump1 = CKQBlk::InsertBlockRef(library, "EQUIP", 0, 1, 0, 0);
    const ObjectId pump2 = CKQBlk::InsertBlockRef(library, "EQUIP", 0, 1, 0, 0);
    EXPECT_TRUE(CKQBlk::InsertBlockRef(library, "EQUIP", 0, 1, 0, 0).isNull());
    ASSERT_FALSE(pump1.isNull());
    ASSERT_FALSE(pump2.isNull());
    CKQBlkInfo panel;
    ASSERT_EQ(panel.insterbm(library, "PANEL", {60, 10, 0}, 0, 1, 0, 0), 1);
    // A wire inside the window, which the type filter leaves out.
    ASSERT_FALSE(KQT::AddToModelSpaceAndClonse(new Line({0, 12, 0}, {70, 12, 0}),
                                               DocumentManager::instance().workingDatabase())
                     .isNull());

    // The pumps carry the equipment tag and go on the equipment layer.
    ASSERT_TRUE(KQT::SetXData(pump1, kApp, "pump"));
    ASSERT_TRUE(KQT::SetXData(pump2, kApp, "pump"));
    ASSERT_EQ(KQLayer::AddLayer(kLayer, 3), 1);
    ASSERT_EQ(KQLayer::SetEntLayer(ObjectIdArray{pump1, pump2}, kLayer), 1);

    // Pick by handle: the panel carries no tag and is refused; the first pump is numbered.
    testsupport::feed(handleOf(panel.id) + "\n" + handleOf(pump1) + "\nP-01\n");
    FSsget ss;
    ObjectId picked;
    Point3d pickedAt;
    ASSERT_TRUE(ss.GetOneEnt("\n选择设备:", "INSERT", kApp, picked, pickedAt, true));
    EXPECT_EQ(picked, pump1);
    std::string number;
    ASSERT_TRUE(ss.Getstr("\n输入编号:", number, ""));
    EXPECT_EQ(CKQBlkAtt::SetAttText(pump1, "NO", number), 1);

    // A window around everything keeps the tagged references only; the jig moves them down by 5,
    // and the second pump is renamed.
    testsupport::feed("W\n"
                      "-5,-10\n"
                      "70,20\n"
                      "\n"
                      "~1,1\n"
                      "0,-5\n"
                      "泵房\n");
    ObjectIdArray tagged;
    ASSERT_TRUE(ss.Getss("选择要移动的设备", "INSERT,KQNINSERT", kApp, tagged));
    EXPECT_EQ(tagged, (ObjectIdArray{pump1, pump2}));
    Point3d to;
    ASSERT_EQ(CDrag::Move(to, tagged, "\n请选择插入点:", {0, 0, 0}), 1);
    std::string name;
    ASSERT_TRUE(ss.Getstr("\n输入名称:", name, ""));
    EXPECT_EQ(CKQBlkAtt::SetAttText(pump2, "NAME", name), 1);
    EXPECT_EQ(shared::InputQueue::instance().peek(), nullptr);
    EXPECT_NE(shared::CommandLine::instance().transcript().find("\n选择不正确！"), std::string::npos);

    // Save, close, and open the drawing again.
    const std::string saved = folder.file("pumps.dwg");
    DocumentManager& documents = DocumentManager::instance();
    ASSERT_EQ(documents.saveDocument(documents.currentDocument(), saved), Status::Ok);
    ASSERT_EQ(documents.closeDocument(documents.currentDocument()), Status::Ok);
    ASSERT_EQ(documents.openDocument(saved), Status::Ok);
    Database* db = documents.workingDatabase();

    ObjectIdArray blocks;
    ASSERT_TRUE(ss.GetBLKxss("", blocks));
    ASSERT_EQ(blocks.size(), 3u);
    struct Expected {
        std::string block;
        Point3d position;
        std::string layer;
        Texts texts;
        bool tagged;
    };
    const Expected expected[] = {
        {"EQUIP", {10, 5, 0}, kLayer, {{"NO", "P-01"}, {"NAME", "设备"}}, true},
        {"EQUIP", {30, 5, 0}, kLayer, {{"NO", "0"}, {"NAME", "泵房"}}, true},
        {"PANEL", {60, 10, 0}, "0", {{"NO", "P"}}, false},
    };
    for (std::size_t i = 0; i < blocks.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(CKQBlk::GetBlkRefName(blocks[i]), expected[i].block);
        EXPECT_EQ(CKQBlk::GetBlockpt(blocks[i]), expected[i].position);
        EXPECT_EQ(KQLayer::GetlayerName(blocks[i]), expected[i].layer);
        EXPECT_EQ(textsOf(blocks[i]), expected[i].texts);
        EXPECT_EQ(KQT::ifXData(blocks[i], kApp), expected[i].tagged);
        // The attributes moved with their reference.
        for (ObjectId attribute : CKQBlkAtt::GetAllAttrib(blocks[i])) {
            ObjectPtr<AttributeReference> opened(attribute, OpenMode::ForRead);
            ASSERT_TRUE(opened);
            const geom::Vector3d below{0, opened->tag() == "NAME" ? -4.0 : -2.0, 0};
            EXPECT_EQ(opened->position(), expected[i].position + below);
            EXPECT_TRUE(opened->visible());
        }
    }
    ObjectIdArray lines;
    ASSERT_TRUE(ss.Getxss("LINE", "", lines));
    EXPECT_EQ(lines.size(), 1u);
    EXPECT_EQ(KQLayer::GetlayerName(lines.front()), "0");
    EXPECT_EQ(KQLayer::GetEntByLayer(kLayer, db).size(), 2u);
    std::vector<layerdata> layers;
    KQLayer::GetAllLayerdata(layers, db);
    const auto equipment = std::find_if(layers.begin(), layers.end(),
                                        [](const layerdata& layer) { return layer.name == kLayer; });
    ASSERT_NE(equipment, layers.end());
    EXPECT_EQ(equipment->colour, 3);
}

} // namespace
