#include "cad/Database.h"
#include "hostapp/session/DocumentManager.h"
#include "hostapp/session/EditorReactor.h"
#include "shared/HostServices.h"

#include <new>

namespace cad {

EditorEvents& EditorEvents::instance() {
    static EditorEvents* events = new EditorEvents;
    return *events;
}

RxEvent& RxEvent::instance() {
    static RxEvent* event = new RxEvent;
    return *event;
}

namespace {

void tellBeginSave(Database& database, const std::string& intendedName) {
    EditorEvents::instance().notify(
        [&](EditorReactor& reactor) { reactor.beginSave(&database, intendedName); });
}

// The document saved takes its new name first, then the editor's reactors hear it, then the event
// reactors.
void tellSaveComplete(Database& database, const std::string& actualName) {
    // The save that named the document names it again once it returns: the file is written whole by
    // now, and memory running out for the name does not fail it.
    try {
        DocumentManager::instance().nameAfterSave(&database, actualName);
    } catch (const std::bad_alloc&) {
    }
    EditorEvents::instance().notify(
        [&](EditorReactor& reactor) { reactor.saveComplete(&database, actualName); });
    RxEvent::instance().notify([&](EventReactor& reactor) { reactor.saveComplete(&database, actualName); });
}

// Every save of every database is told, as soon as the platform is loaded.
const bool kHooked = [] {
    Database::setSaveHooks({&tellBeginSave, &tellSaveComplete});
    return true;
}();

} // namespace

namespace {

// Reactors belong to whoever added them: modules take theirs away as they unload.
[[maybe_unused]] const bool kEditorRegistered = shared::registerHostService({
    .name = "editor reactors",
    .order = 91,
    .reset = shared::nothingToReset,
    .snapshot =
        [](shared::ServiceSnapshot& lines) {
            for (const EditorReactor* reactor : EditorEvents::instance().reactors())
                lines["reactors"].push_back("editor @ " + shared::snapshotAddress(reactor));
        },
});

[[maybe_unused]] const bool kEventRegistered = shared::registerHostService({
    .name = "event reactors",
    .order = 92,
    .reset = shared::nothingToReset,
    .snapshot =
        [](shared::ServiceSnapshot& lines) {
            for (const EventReactor* reactor : RxEvent::instance().reactors())
                lines["reactors"].push_back("event @ " + shared::snapshotAddress(reactor));
        },
});

} // namespace

} // namespace cad
