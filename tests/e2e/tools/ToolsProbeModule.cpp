// A test-only module that uses the host's tool facilities as an application does: it draws a block
// and a reference to clip, reports the blocks' preview icons, closes the Properties palette, types
// a text into a new word-processor document, and shows a modeless dialog while it asks for a
// point. It prints what it sees, so the script's transcript shows it; what it made it takes away
// as it unloads.

#include "cad/BlockTable.h"
#include "cad/ObjectPtr.h"
#include "cad/Vocabulary.h"
#include "cad/entities/BlockReference.h"
#include "cad/entities/Circle.h"
#include "cad/entities/Line.h"
#include "cad/entities/Polyline.h"
#include "gfx/Dib.h"
#include "hostapp/editor/Editor.h"
#include "hostapp/session/CommandStack.h"
#include "hostapp/session/DocumentManager.h"
#include "hostapp/session/ModuleApp.h"
#include "office/WordApplication.h"
#include "os/NumberText.h"
#include "shared/CommandLine.h"
#include "ui/dialog/Dialog.h"
#include "ui/dialog/ModelessDialogs.h"
#include "ui/frame/PropertiesPalette.h"

#include <filesystem>
#include <memory>
#include <string>

namespace {

void print(const std::string& text) {
    shared::CommandLine::instance().print("\n" + text);
}

cad::Database& drawing() {
    return *cad::DocumentManager::instance().workingDatabase();
}

cad::ObjectId appendTo(cad::ObjectId block, cad::Entity* entity) {
    cad::ObjectPtr<cad::BlockTableRecord> space(block, cad::OpenMode::ForWrite);
    cad::ObjectId id;
    space->appendEntity(entity, id);
    entity->close();
    return id;
}

// A block "DETAIL" (two lines through its middle, a circle at it, a small circle in a corner)
// referenced at 100,100, and a closed square polyline around the reference's middle.
void drawDetail() {
    cad::Database& db = drawing();
    cad::ObjectId block;
    {
        cad::ObjectPtr<cad::BlockTable> blocks(db.blockTableId(), cad::OpenMode::ForWrite);
        auto* record = new cad::BlockTableRecord;
        record->setName("DETAIL");
        blocks->add(record, block);
        record->close();
    }
    for (cad::Entity* entity : {static_cast<cad::Entity*>(new cad::Line({-10, 0, 0}, {10, 0, 0})),
                                static_cast<cad::Entity*>(new cad::Line({-10, -10, 0}, {10, 10, 0})),
                                static_cast<cad::Entity*>(new cad::Circle({0, 0, 0}, 2)),
                                static_cast<cad::Entity*>(new cad::Circle({8, 8, 0}, 1))})
        appendTo(block, entity);
    const cad::ObjectId reference =
        appendTo(db.modelSpaceId(), new cad::BlockReference({100, 100, 0}, block));
    auto* frame = new cad::Polyline;
    const geom::Point2d corners[] = {{95, 95}, {95, 105}, {105, 105}, {105, 95}};
    for (unsigned int i = 0; i < 4; ++i)
        frame->addVertexAt(i, corners[i]);
    frame->setClosed(true);
    const cad::ObjectId framed = appendTo(db.modelSpaceId(), frame);
    print("reference #" + reference.handle().text() + ", frame #" + framed.handle().text());
}

// Each block's icon: its size and how many of its pixels are dark.
void reportIcons() {
    cad::ObjectPtr<cad::BlockTable> table(drawing().blockTableId(), cad::OpenMode::ForRead);
    for (cad::ObjectId id : table->recordIds()) {
        cad::ObjectPtr<cad::BlockTableRecord> record(id, cad::OpenMode::ForRead);
        if (record->isLayout())
            continue;
        const std::optional<gfx::Image> icon = gfx::readPackedDib(record->previewIcon());
        if (!icon) {
            print("icon " + record->getName() + ": none");
            continue;
        }
        int dark = 0;
        for (const gfx::Rgb& pixel : icon->pixels)
            dark += pixel.red < 128 ? 1 : 0;
        print("icon " + record->getName() + ": " + std::to_string(icon->width) + "x" +
              std::to_string(icon->height) + ", " + std::to_string(dark) + " dark pixels");
    }
}

void reportExtents() {
    cad::ObjectPtr<cad::BlockTableRecord> space(drawing().modelSpaceId(), cad::OpenMode::ForRead);
    for (cad::ObjectId id : space->entityIds()) {
        cad::ObjectPtr<cad::BlockReference> reference(id, cad::OpenMode::ForRead);
        geom::Extents3d extents;
        if (!reference || reference->getGeomExtents(extents) != cad::Status::Ok)
            continue;
        print("extents #" + id.handle().text() + ": " + os::formatFixed(extents.minPoint.x, 2) + "," +
              os::formatFixed(extents.minPoint.y, 2) + " to " + os::formatFixed(extents.maxPoint.x, 2) + "," +
              os::formatFixed(extents.maxPoint.y, 2));
    }
}

void closeProperties() {
    print(ui::closePropertiesPalette() ? "properties palette closed" : "properties palette was not shown");
}

// Types two lines into a new document, as a module writes texts to the word processor.
void writeWord() {
    const auto word = office::WordApplication::start();
    if (!word) {
        print("the word processor cannot be started");
        return;
    }
    word->setVisible(true);
    word->setWindowState(office::WordWindowState::Maximized);
    std::string error;
    const auto document = word->documents().add("", false, office::WordDocumentType::Blank, error);
    word->typeText("一层照明\n    二层插座\n    ");
    document->printOut();
    print("document " + document->name() + " shown as " +
          std::filesystem::path(document->shownFile()).filename().string() + ", " +
          std::to_string(document->paragraphs().size()) + " paragraphs, printed " +
          std::to_string(office::WordApplication::printedDocuments().size()));
}

constexpr int kName = 1001;
constexpr int kApply = 1002;

// A modeless dialog: Apply prints the name; asked whether it keeps the focus, it says no.
class NameDialog : public ui::Dialog {
public:
    NameDialog()
        : Dialog(ui::DialogTemplate{"名称",
                                    {200, 200, 400, 300},
                                    ui::WsPopup | ui::WsCaption | ui::WsVisible,
                                    {{kName, ui::kEditKind, "", {10, 10, 150, 30}, ui::WsTabStop},
                                     {kApply, ui::kButtonKind, "应用", {10, 40, 90, 60}, ui::WsTabStop}}}) {}

protected:
    ui::LResult windowProc(unsigned message, ui::WParam wParam, ui::LParam lParam) override {
        if (message == ui::WmKeepFocus) {
            print("dialog asked to keep the focus: no");
            return 0;
        }
        if (message == ui::WmCommand && ui::loWord(wParam) == kApply)
            print("dialog applies " + dlgItemText(kName));
        return Dialog::windowProc(message, wParam, lParam);
    }
};

std::unique_ptr<NameDialog> g_dialog;

void pickWithDialog() {
    g_dialog = std::make_unique<NameDialog>();
    g_dialog->createModeless();
    geom::Point3d point;
    if (cad::Editor::instance().getPoint("\nPick point: ", point) == cad::RTNORM)
        print("picked " + os::formatFixed(point.x, 2) + "," + os::formatFixed(point.y, 2));
}

class ToolsProbeApp : public cad::ModuleApp {
public:
    ToolsProbeApp()
        : ModuleApp({{"TOOLSPROBE", "TOOLSDRAW", "TOOLSDRAW", cad::CommandFlag::Modal, &drawDetail},
                     {"TOOLSPROBE", "TOOLSICONS", "TOOLSICONS", cad::CommandFlag::Modal, &reportIcons},
                     {"TOOLSPROBE", "TOOLSEXTENTS", "TOOLSEXTENTS", cad::CommandFlag::Modal, &reportExtents},
                     {"TOOLSPROBE", "TOOLSPROPS", "TOOLSPROPS", cad::CommandFlag::Modal, &closeProperties},
                     {"TOOLSPROBE", "TOOLSWORD", "TOOLSWORD", cad::CommandFlag::Modal, &writeWord},
                     {"TOOLSPROBE", "TOOLSPICK", "TOOLSPICK", cad::CommandFlag::Modal, &pickWithDialog}}) {}

protected:
    cad::AppResult onUnloadApp(void* packet) override {
        g_dialog.reset();
        return ModuleApp::onUnloadApp(packet);
    }
};

ToolsProbeApp app;

} // namespace

extern "C" cad::AppResult cadModuleEntry(cad::AppMessage message, void* packet) {
    return app.dispatch(message, packet);
}
