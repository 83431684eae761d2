// A test-only module (never part of the system) that knows nothing of Pardel: it reads a drawing as
// any program without Pardel would see it, and watches the save and command events after the
// reactors added before it.
//   W_DRAWING prints what the drawing's dump does not list: the blocks' contents, the current
//           layer and the summary information.
//   W_ASK   asks for a text and prints it back ("asked <text>").
//   W_THAW  thaws and unlocks every layer (entities on a frozen layer cannot be selected)
//   W_HOOK  watches the working drawing's appends of block references and of the swapped kinds
//           ("watch appended <DXF name>").
// Its editor reactor prints "watch <event> <name>: <census>" for every save and command event; the
// census counts the drawing's model-space entities of the swapped kinds and the marked references.

#include "DrawingText.h"

#include "cad/BlockTable.h"
#include "cad/Database.h"
#include "cad/DatabaseReactor.h"
#include "cad/LayerTable.h"
#include "cad/ObjectPtr.h"
#include "cad/RxClass.h"
#include "cad/SummaryInfo.h"
#include "cad/Vocabulary.h"
#include "hostapp/editor/Editor.h"
#include "hostapp/session/DocumentManager.h"
#include "hostapp/session/EditorReactor.h"
#include "hostapp/session/ModuleApp.h"

#include <algorithm>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace {

using cad::ObjectPtr;
using cad::OpenMode;
using namespace swaptest;

// The kinds the census counts, in the order it prints them.
const char* const kCounted[] = {"KQNINSERT", "FCQJLINE", "FCPASLINE", "FNCLEADER", "KQGPLINE", "FNUMLINE"};
// The marks of the swapped references.
const char* const kMarks[] = {"KQBLKCOPY", "KQQJCOPY", "KQPASCOPY", "KQLEADCOPY", "KQGLINECOPY"};

std::vector<cad::ObjectId> modelSpace(cad::Database* db) {
    ObjectPtr<cad::BlockTableRecord> space(db ? db->modelSpaceId() : cad::ObjectId(), OpenMode::ForRead);
    return space ? space->entityIds() : std::vector<cad::ObjectId>{};
}

std::string nameOf(cad::ObjectId record) {
    ObjectPtr<cad::SymbolTableRecord> named(record, OpenMode::ForRead);
    return named ? named->getName() : "?";
}

bool marked(const cad::Entity& entity) {
    const std::vector<std::string> apps = entity.xDataApplications();
    return std::ranges::any_of(kMarks,
                               [&](const char* mark) { return std::ranges::find(apps, mark) != apps.end(); });
}

// "KQNINSERT=0 FCQJLINE=1 ... marked=0".
std::string census(cad::Database* db) {
    std::map<std::string, int> counts;
    int marks = 0;
    for (cad::ObjectId id : modelSpace(db)) {
        ObjectPtr<cad::Entity> entity(id, OpenMode::ForRead);
        if (!entity)
            continue;
        ++counts[entity->dxfName()];
        if (entity->dxfName() == "INSERT" && marked(*entity))
            ++marks;
    }
    std::string text;
    for (const char* kind : kCounted)
        text += std::string(kind) + "=" + std::to_string(counts[kind]) + " ";
    return text + "marked=" + std::to_string(marks);
}

// What the drawing's dump does not list: the contents of every block but the two spaces, the
// current layer and the summary information.
void drawingCommand() {
    cad::Database* db = cad::DocumentManager::instance().workingDatabase();
    std::string text = "\n[W_DRAWING]";
    ObjectPtr<cad::BlockTable> blocks(db->blockTableId(), OpenMode::ForRead);
    for (cad::ObjectId id : blocks ? blocks->recordIds() : std::vector<cad::ObjectId>{}) {
        ObjectPtr<cad::BlockTableRecord> block(id, OpenMode::ForRead);
        if (!block || id == db->modelSpaceId() || id == db->paperSpaceId())
            continue;
        text += "\nblock " + block->getName() + ":";
        for (cad::ObjectId part : block->entityIds()) {
            ObjectPtr<cad::Entity> entity(part, OpenMode::ForRead);
            text += entity ? " " + entity->dxfName() + "@" + entity->layer() : " ?";
        }
    }
    text += "\nclayer=" + nameOf(db->clayer());
    const cad::SummaryInfo& summary = db->summaryInfo();
    text += "\nsummary author=" + summary.author + " title=" + summary.title + " subject=" + summary.subject +
            " keywords=" + summary.keywords;
    print(text + "\n[W_DRAWING end]");
}

void thawCommand() {
    cad::Database* db = cad::DocumentManager::instance().workingDatabase();
    ObjectPtr<cad::LayerTable> table(db->layerTableId(), OpenMode::ForRead);
    for (cad::ObjectId id : table ? table->recordIds() : std::vector<cad::ObjectId>{})
        if (ObjectPtr<cad::LayerTableRecord> layer{id, OpenMode::ForWrite}) {
            layer->setIsFrozen(false);
            layer->setIsLocked(false);
        }
}

void askCommand() {
    std::string answer;
    if (cad::Editor::instance().getString(true, "\nAnswer: ", answer) == cad::RTNORM)
        print("\nasked " + answer);
}

class Watcher : public cad::EditorReactor {
public:
    void commandWillStart(const std::string& name) override { told("commandWillStart", name, working()); }
    void commandEnded(const std::string& name) override { told("commandEnded", name, working()); }
    void commandCancelled(const std::string& name) override { told("commandCancelled", name, working()); }
    void commandFailed(const std::string& name) override { told("commandFailed", name, working()); }
    void beginSave(cad::Database* db, const std::string& name) override { told("beginSave", name, db); }
    void saveComplete(cad::Database* db, const std::string& name) override { told("saveComplete", name, db); }

private:
    static cad::Database* working() { return cad::DocumentManager::instance().workingDatabase(); }
    static void told(const char* event, const std::string& name, cad::Database* db) {
        print("\nwatch " + std::string(event) + " " + name + ": " + census(db));
    }
};

class AppendWatcher : public cad::DatabaseReactor {
public:
    void objectAppended(const cad::Database* db, const cad::DbObject* object) override {
        const auto* entity = cad::rxCast<cad::Entity>(object);
        if (!entity || db != watched)
            return;
        const std::string kind = entity->dxfName();
        if (kind == "INSERT" || std::ranges::find(kCounted, kind) != std::end(kCounted))
            print("\nwatch appended " + kind);
    }
    void databaseToBeDestroyed(const cad::Database* db) override {
        if (db == watched)
            watched = nullptr;
    }
    cad::Database* watched = nullptr;
};

Watcher watcher;
AppendWatcher appendWatcher;

void hookCommand() {
    cad::Database* db = cad::DocumentManager::instance().workingDatabase();
    if (appendWatcher.watched)
        appendWatcher.watched->removeReactor(&appendWatcher);
    appendWatcher.watched = db;
    db->addReactor(&appendWatcher);
}

const char* kGroup = "SWAPWATCH";

class SwapWatchApp : public cad::ModuleApp {
public:
    SwapWatchApp()
        : ModuleApp({{kGroup, "W_DRAWING", "W_DRAWING", cad::CommandFlag::Modal, &drawingCommand},
                     {kGroup, "W_ASK", "W_ASK", cad::CommandFlag::Modal, &askCommand},
                     {kGroup, "W_THAW", "W_THAW", cad::CommandFlag::Modal, &thawCommand},
                     {kGroup, "W_HOOK", "W_HOOK", cad::CommandFlag::Modal, &hookCommand}}) {}

protected:
    cad::AppResult onInitApp(void* packet) override {
        cad::EditorEvents::instance().addReactor(&watcher);
        return ModuleApp::onInitApp(packet);
    }
    cad::AppResult onUnloadApp(void* packet) override {
        cad::EditorEvents::instance().removeReactor(&watcher);
        if (appendWatcher.watched)
            appendWatcher.watched->removeReactor(&appendWatcher);
        appendWatcher.watched = nullptr;
        return ModuleApp::onUnloadApp(packet);
    }
};

SwapWatchApp app;

} // namespace

extern "C" cad::AppResult cadModuleEntry(cad::AppMessage message, void* packet) {
    return app.dispatch(message, packet);
}
