/*
 * Keeps a process-wide list of class, context and application id entries and uses it to answer a
 * right-click on the pick-first set. Adding refuses null arguments and a pair already added;
 * removing drops every matching pair. rightClickPickFirst takes the class of each selected object
 * and walks from the first class up through its parents. It stops at the nearest class that every
 * selected class derives from and that has a context added. It then calls that context in order:
 * getMenuContext, onUpdateMenu, onCommand only when an item is chosen, and onEndMenu on every path
 * once a menu was given.
 */
#include "hostapp/editor/ObjectContextMenu.h"

#include "cad/Database.h"
#include "cad/DbObject.h"
#include "hostapp/selection/SelectionSets.h"
#include "shared/HostServices.h"

#include <algorithm>
#include <vector>

namespace cad {

namespace {

using AddedContext = ObjectContextMenuEntry;

std::vector<AddedContext>& added() {
    // Allocated and never deleted, so the list stays valid even while other static objects are
    // destroyed.
    static auto* contexts = new std::vector<AddedContext>;
    return *contexts;
}

const RxClass* classOf(ObjectId id) {
    DbObject* object = nullptr;
    // An object that does not open yields a null class, and allOfKind fails for every class when
    // any entry is null.
    if (Database::openObject(object, id, OpenMode::ForRead) != Status::Ok)
        return nullptr;
    const RxClass* cls = object->isA();
    object->close();
    return cls;
}

bool allOfKind(const std::vector<const RxClass*>& classes, const RxClass* cls) {
    return std::ranges::all_of(classes,
                               [cls](const RxClass* each) { return each && each->isDerivedFrom(cls); });
}

// The context added to the nearest class that every selected class derives from.
UIContext* contextFor(const std::vector<const RxClass*>& classes, const RxClass*& contextClass) {
    // A class that every selected class derives from but that has no context added is passed over
    // for its parent; at a class with several contexts, the first one added wins.
    for (const RxClass* cls = classes.front(); cls; cls = cls->parent()) {
        if (!allOfKind(classes, cls))
            continue;
        for (const AddedContext& entry : added())
            if (entry.cls == cls) {
                contextClass = cls;
                return entry.context;
            }
    }
    return nullptr;
}

} // namespace

bool addObjectContextMenu(const RxClass* cls, UIContext* context, std::string_view appId) {
    if (!cls || !context)
        return false;
    // Only the same pair is refused; one context may be added to several classes, and one class
    // may have several contexts.
    if (std::ranges::any_of(added(),
                            [&](const AddedContext& e) { return e.cls == cls && e.context == context; }))
        return false;
    added().push_back({cls, context, std::string(appId)});
    return true;
}

bool removeObjectContextMenu(const RxClass* cls, UIContext* context) {
    // Every entry with this class and context is removed; the count erased tells whether there was
    // one.
    return std::erase_if(added(),
                         [&](const AddedContext& e) { return e.cls == cls && e.context == context; }) > 0;
}

std::vector<ObjectContextMenuEntry> objectContextMenus() {
    // Returned by value, so a caller's list is not changed by later adds and removes.
    return added();
}

ContextMenuResult rightClickPickFirst(std::string_view itemText, unsigned* chosenId) {
    const ObjectIdArray selection = SelectionSets::instance().pickFirst();
    if (selection.empty())
        return ContextMenuResult::NoSelection;
    std::vector<const RxClass*> classes;
    for (ObjectId id : selection)
        classes.push_back(classOf(id));
    // A null class past the first entry is not caught here; contextFor then finds no class and the
    // result is NoMenu.
    if (!classes.front())
        return ContextMenuResult::NoMenu;
    const RxClass* cls = nullptr;
    UIContext* context = contextFor(classes, cls);
    // The class handed to the context is the one its entry was found on, which may be a parent of
    // every selected class.
    ui::Menu* menu = context ? context->getMenuContext(cls, selection) : nullptr;
    if (!menu)
        return ContextMenuResult::NoMenu;
    context->onUpdateMenu();
    if (itemText.empty()) {
        context->onEndMenu();
        return ContextMenuResult::Dismissed;
    }
    const unsigned id = menu->findCommand(itemText);
    // An item that is not found still closes the menu through onEndMenu before the result is
    // returned.
    if (id == ui::kNoMenuItem) {
        context->onEndMenu();
        return ContextMenuResult::NoSuchItem;
    }
    if (chosenId)
        *chosenId = id;
    context->onCommand(id);
    context->onEndMenu();
    return ContextMenuResult::Chosen;
}

namespace {

// A context belongs to the module that added it, which takes it away as it unloads.
[[maybe_unused]] const bool kRegistered = shared::registerHostService({
    .name = "object context menus",
    .order = 94,
    .reset = shared::nothingToReset,
    .snapshot =
        [](shared::ServiceSnapshot& lines) {
            // One snapshot line per entry, in the order added: class name, application id and the
            // context's address.
            for (const ObjectContextMenuEntry& entry : objectContextMenus())
                lines["object context menus"].push_back(entry.cls->name() + " : " + entry.appId + " @ " +
                                                        shared::snapshotAddress(entry.context));
        },
});

} // namespace

} // namespace cad
