#pragma once
// The leader dialog "标注编辑": the leader's text in an edit box (top line first), its look in a
// property grid, and a tree of favourite texts and of the texts of the drawing's leaders, which a
// double-click puts into the edit box. OK writes into the leader it was given (open for write);
// "保存为缺省" stores the grid as the defaults of new leaders; the favourites are kept in the
// settings whenever the dialog goes away.

#include "cad/Vocabulary.h"
#include "ui/controls/Edit.h"
#include "ui/controls/TreeControl.h"
#include "ui/dialog/Dialog.h"
#include "ui/dialog/DialogTemplate.h"
#include "ui/grid/Grid.h"

#include <memory>

class FNCLeader;
struct LeaderData;

namespace os {
class ResourceModule;
}

class DLGLeader : public ui::Dialog {
public:
    static constexpr int kTemplateId = 202;
    static constexpr int kTree = 202;
    static constexpr int kEdit = 204;
    static constexpr int kSaveDefaults = 207;
    static constexpr int kGridFrame = 230;
    static constexpr int kGrid = 890347;
    static constexpr unsigned kDeleteFavourite = 40857;
    static constexpr unsigned kAddFavourite = 40858;
    static constexpr unsigned kReplaceText = 40859;
    // A stored text ends every line, top line first, with this.
    static constexpr const char* kLineEnd = "#--#";

    // Reads the favourites and the texts of the drawing's leaders.
    explicit DLGLeader(ui::Window* parent = nullptr);
    // Writes the favourites back, however the dialog ended.
    ~DLGLeader() override;

    // Set by the caller before the dialog is shown.
    FNCLeader* m_leader = nullptr;

    const cad::StringArray m_frameList{"无框", "半框", "全框"};
    const cad::StringArray m_positionList{"-4", "-3", "-2", "-1", "0", "1", "2"};
    const cad::StringArray m_arrowList{"无",           "30空心三角形", "30实心三角形", "30箭头",
                                       "60空心三角形", "60实心三角形", "60箭头",       "90空心三角形",
                                       "90实心三角形", "90箭头",       "空心圆",       "实心圆"};
    cad::StringArray m_drawingTexts;
    cad::StringArray m_favourites;

    // The leader's lines as stored in the lists: top line first, each followed by "#--#".
    static std::string storedText(const FNCLeader& leader);

    bool onInitDialog() override;
    void onOK() override;
    ui::LResult windowProc(unsigned message, ui::WParam wParam, ui::LParam lParam) override;

private:
    void fillTree();
    void fillGrid();
    // The grid's text style, heights, modes and sizes into the record.
    void readGrid(LeaderData& d) const;
    // Writes the grid's values as the defaults of new leaders, as the leader record declares them.
    void saveDefaults();
    void onTreeRightClick();
    // The menu commands on the selected tree item.
    void deleteFavourite();
    void addFavourite();
    void replaceText();
    // The index of the row's text in the list (case ignored); -1 when absent.
    int indexIn(int row, const cad::StringArray& list) const;

    std::unique_ptr<ui::Grid> m_grid;
    ui::TreeControl m_tree{ui::Window::Deferred{}};
    ui::Edit m_edit{ui::Window::Deferred{}};
    ui::TreeItem m_favouriteRoot = 0;
    ui::TreeItem m_drawingRoot = 0;
};

// The dialog's description, and Pardel's resources holding it (added on first use).
ui::DialogTemplate leaderDialogTemplate();
os::ResourceModule& leaderResources();
