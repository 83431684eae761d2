#pragma once
// The number line's object context menu (menu resource 204, its pop-up "FNUMLINE"): each item
// queues a command to the current document, so the action runs as an ordinary command afterwards;
// "专业属性" queues "showfline", which opens the dialog of the line remembered here. The menu changes
// nothing in the drawing by itself.

#include "cad/ObjectId.h"
#include "cad/Vocabulary.h"
#include "hostapp/editor/ObjectContextMenu.h"
#include "ui/Menu.h"

class FNUMLEdUIContext : public cad::UIContext {
public:
    // Loads menu 204 from the current resources (the caller makes Pardel's current).
    FNUMLEdUIContext();
    ~FNUMLEdUIContext() override = default;

    // Keeps the selection and hands the host the menu's first pop-up, its items updated.
    ui::Menu* getMenuContext(const cad::RxClass* cls, const cad::ObjectIdArray& selection) override;
    void onCommand(unsigned id) override;
    void onUpdateMenu() override { OnUpdateMenu(); }
    // "批量修改" stays grey; "专业属性" and the block items are enabled for exactly one line; the
    // room items keep their state.
    void OnUpdateMenu();

    // The line "专业属性" chose; null when none.
    cad::ObjectId rememberedLine() const { return m_line; }
    void forgetLine() { m_line = {}; }

private:
    ui::Menu m_menu;
    ui::Menu* m_popup = nullptr;
    cad::ObjectIdArray m_selection;
    cad::ObjectId m_line;
};

// Module command "showfline": opens the dialog of the line the menu remembered, once; nothing when
// there is none.
void showfline();

// The menu's life with the module (Pardel's start-up table): made with Pardel's resources current
// and added to the number line's class, removed and destroyed at unload.
void attachNumberLineMenu();
void detachNumberLineMenu();
// The menu object while the module runs; null otherwise.
FNUMLEdUIContext* numberLineMenu();
