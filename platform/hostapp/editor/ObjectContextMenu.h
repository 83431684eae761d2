#pragma once
// Object context menus: a module adds a context to one of its entity classes, under its
// application's id; when the user right-clicks with entities of that class (or of classes derived
// from it) in the pick-first set, the context gives the menu shown (`getMenuContext`), may adjust
// it just before it shows (`onUpdateMenu`), and handles the id of the item the user chose
// (`onCommand`). The context belongs to the module; adding does not take it over.

#include "cad/ObjectId.h"
#include "cad/RxClass.h"
#include "cad/Vocabulary.h"
#include "ui/Menu.h"

#include <string>
#include <string_view>
#include <vector>

namespace cad {

class UIContext {
public:
    virtual ~UIContext() = default;
    // The menu for a selection of entities of `cls`; null for no menu. The context keeps it.
    virtual ui::Menu* getMenuContext(const RxClass* cls, const ObjectIdArray& selection) = 0;
    // The item with that id was chosen.
    virtual void onCommand(unsigned id) = 0;
    // Called after getMenuContext, before the menu shows.
    virtual void onUpdateMenu() {}
    // Called when the menu has closed, after onCommand when an item was chosen.
    virtual void onEndMenu() {}
};

// Adds the context to the class under the application's id; false for a null class or context,
// or when the context is already added to that class.
bool addObjectContextMenu(const RxClass* cls, UIContext* context, std::string_view appId);
// Removes it again; false when it was not added to that class.
bool removeObjectContextMenu(const RxClass* cls, UIContext* context);

// A context added to a class, as the host lists them.
struct ObjectContextMenuEntry {
    const RxClass* cls;
    UIContext* context;
    std::string appId;
};
// The contexts added now, in the order they were added.
std::vector<ObjectContextMenuEntry> objectContextMenus();

// What a right-click with the pick-first set did.
enum class ContextMenuResult {
    Chosen,      // the context's onCommand ran with the chosen item's id
    Dismissed,   // the menu showed and the user chose nothing
    NoSelection, // the pick-first set is empty
    NoMenu,      // no context of the selection's class gave a menu
    NoSuchItem,  // the menu has no enabled command item of that text
};

// The user right-clicks with the pick-first set and chooses the item of that text (`&` and case
// ignored; an empty text dismisses the menu). The context is the one added to the nearest class,
// from the first entity's class up through its parents, of which every selected entity is a kind.
ContextMenuResult rightClickPickFirst(std::string_view itemText, unsigned* chosenId = nullptr);

} // namespace cad
