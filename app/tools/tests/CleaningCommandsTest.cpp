// The cleaning commands: texts deleted by prefix (the answer remembered as the next default),
// attributes, attribute definitions and dimensions deleted, and block contents put on the block's
// layer.

#include "VossikFixture.h"

#include "app/tools/CleaningCommands.h"

#include "toolkit/CKQBlk.h"
#include "toolkit/CKQBlkAtt.h"
#include "toolkit/CKQEnt.h"
#include "toolkit/KQLayer.h"
#include "toolkit/VYKMTXT.h"

#include "testing/Input.h"

#include "cad/ObjectPtr.h"
#include "cad/entities/AlignedDimension.h"
#include "cad/entities/AttributeDefinition.h"
#include "cad/entities/AttributeReference.h"
#include "cad/entities/BlockReference.h"
#include "cad/entities/Circle.h"
#include "cad/entities/Line.h"
#include "cad/entities/MText.h"
#include "cad/entities/Text.h"

#include <string>
#include <vector>

namespace {

class CleaningCommands : public testsupport::VossikHost {
protected:
    void SetUp() override {
        VossikHost::SetUp();
        // Layer S exists from the start so that the block-layer test can put its reference on it.
        newDrawingWith({{.name = "S"}});
    }

    cad::Database& db() { return *cad::DocumentManager::instance().workingDatabase(); }
    cad::ObjectId add(cad::Entity* entity) { return testsupport::addEntity(db(), entity); }

    // A reference at the origin, with attributes of those tags.
    cad::ObjectId reference(cad::ObjectId block, const std::vector<std::string>& tags) {
        const cad::ObjectId id = add(new cad::BlockReference({0, 0, 0}, block));
        // Attributes are appended through the open reference. Each new attribute is closed right
        // after, while the reference closes when open leaves scope.
        cad::ObjectPtr<cad::BlockReference> open(id, cad::OpenMode::ForWrite);
        for (const std::string& tag : tags) {
            auto* attribute = new cad::AttributeReference({0, 0, 0}, "V", tag);
            cad::ObjectId attributeId;
            EXPECT_EQ(open->appendAttribute(attribute, attributeId), cad::Status::Ok);
            attribute->close();
        }
        return id;
    }

    // The plain text of every text of model space, in drawing order.
    std::vector<std::string> texts() {
        std::vector<std::string> found;
        for (cad::ObjectId id : CKQBlk::GetAllEnt(db().modelSpaceId()))
            if (const std::string text = VYKMTXT(id).Getuntext(); !text.empty())
                found.push_back(text);
        return found;
    }

    // Every entity of model space, by the window around the drawing.
    static std::string everything() { return "W\n-1000,-1000\n1000,1000\n\n"; }
};

TEST_F(CleaningCommands, TextsGoByPrefixAndTheAnswerIsTheNextDefault) {
    for (const char* text : {"A1", "B2", "A", "C1"})
        add(new cad::Text({0, 0, 0}, text));
    auto* formatted = new cad::MText;
    // The formatting codes wrap the content, so its plain text is B7 and the B prefix has to match
    // it through the unformatted text.
    formatted->setContents("{\\C1;B7}");
    add(formatted);

    // Prefixes A and B delete A1, B2 and the multiline B7. The text "A", equal to a prefix with
    // nothing after it, stays, as does C1.
    testsupport::feed("A,B\n" + everything());
    KQclearTZTXT();
    EXPECT_EQ(texts(), (std::vector<std::string>{"A", "C1"}));

    shared::CommandLine::instance().clear();
    // The cancel comes at the prefix prompt, which must already offer the last answer "A,B" as its
    // default at the very start of the transcript.
    testsupport::feed("*cancel*\n");
    KQclearTZTXT();
    EXPECT_EQ(
        shared::CommandLine::instance().transcript().rfind("\n请选择要删除的字的前缀,*表示所有<A,B>: ", 0),
        0u)
        << shared::CommandLine::instance().transcript();
    EXPECT_EQ(texts(), (std::vector<std::string>{"A", "C1"})) << "a cancelled prompt deletes nothing";

    // Enter keeps the prefixes; "*" takes every text.
    testsupport::feed("\n" + everything());
    KQclearTZTXT();
    EXPECT_EQ(texts(), (std::vector<std::string>{"A", "C1"}));
    // With "*" every text goes. The empty queue afterwards shows that each run consumed its whole
    // script.
    testsupport::feed("*\n" + everything());
    KQclearTZTXT();
    EXPECT_EQ(texts(), std::vector<std::string>{});
    EXPECT_EQ(shared::InputQueue::instance().peek(), nullptr);
}

TEST_F(CleaningCommands, EachDeletingCommandTakesOnlyItsKindOfEntity) {
    // Each case lists the model-space types left after its command, with the inserted reference's
    // attributes listed right after the INSERT.
    const struct {
        void (*command)();
        const char* name;
        std::vector<std::string> kept;
    } cases[] = {
        {&KQcBATT, "KQcBATT", {"INSERT", "ATTDEF", "DIMENSION", "LINE"}},
        {&KQcATT, "KQcATT", {"INSERT", "ATTRIB", "ATTRIB", "DIMENSION", "LINE"}},
        {&KQQLBZ, "KQQLBZ", {"INSERT", "ATTRIB", "ATTRIB", "ATTDEF", "LINE"}},
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(test.name);
        // Each case starts from a new drawing, so one command's deletions do not carry into the
        // next case.
        newDrawingWith({});
        const cad::ObjectId block = testsupport::addBlock(db(), "B", {new cad::Line({0, 0, 0}, {1, 0, 0})});
        const cad::ObjectId inserted = reference(block, {"T1", "T2"});
        add(new cad::AttributeDefinition({0, 0, 0}, "D", "TAG", "prompt"));
        auto* dimension = new cad::AlignedDimension;
        dimension->setXLine2Point({100, 0, 0});
        add(dimension);
        add(new cad::Line({0, 0, 0}, {10, 10, 0}));
        // The window covers every entity, so each command sees all the kinds and must pick out
        // only its own.
        testsupport::feed(everything());
        test.command();
        std::vector<std::string> kept;
        for (cad::ObjectId id : CKQBlk::GetAllEnt(db().modelSpaceId())) {
            kept.push_back(CKQEnt::gettype(id));
            if (id == inserted)
                for (cad::ObjectId attribute : CKQBlkAtt::GetAllAttrib(id))
                    kept.push_back(CKQEnt::gettype(attribute));
        }
        EXPECT_EQ(kept, test.kept);
    }
}

TEST_F(CleaningCommands, BlockContentsGoOntoTheReferencesLayer) {
    const cad::ObjectId inner = testsupport::addBlock(db(), "INNER", {new cad::Circle({0, 0, 0}, 5)});
    const cad::ObjectId outer = testsupport::addBlock(
        db(), "OUTER", {new cad::Line({0, 0, 0}, {1, 0, 0}), new cad::BlockReference({0, 0, 0}, inner)});
    const cad::ObjectId placed = reference(outer, {"T"});
    {
        cad::ObjectPtr<cad::Entity> open(placed, cad::OpenMode::ForWrite);
        open->setLayer(testsupport::layerId("S"));
    }
    // The reference is picked by its handle, and the empty line ends the selection.
    testsupport::feed("#" + placed.handle().text() + "\n\n");
    KQSBL();
    // Collected in order: OUTER's line, then OUTER's nested reference, then INNER's circle, then
    // the reference's attribute, which gives S, 0, S, S.
    std::vector<std::string> onLayers;
    for (cad::ObjectId block : {outer, inner})
        for (cad::ObjectId id : CKQBlk::GetAllEnt(block))
            onLayers.push_back(KQLayer::GetlayerName(id));
    for (cad::ObjectId attribute : CKQBlkAtt::GetAllAttrib(placed))
        onLayers.push_back(KQLayer::GetlayerName(attribute));
    // The line and the nested block's circle move; the nested reference keeps its layer, as the
    // toolkit moves what references show and leaves references where they are.
    EXPECT_EQ(onLayers, (std::vector<std::string>{"S", "0", "S", "S"}));
    // The transcript must hold the command's prompt for picking blocks.
    EXPECT_NE(shared::CommandLine::instance().transcript().find("\n请选择要修改图层的图块"),
              std::string::npos);
}

} // namespace
