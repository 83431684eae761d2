#include "cad/Database.h"
#include "cad/session/DocumentManager.h"
#include "cad/session/EditorReactor.h"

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
    DocumentManager::instance().nameAfterSave(&database, actualName);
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

} // namespace cad
