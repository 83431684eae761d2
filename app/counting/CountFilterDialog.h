#pragma once
// The count filter "统计过滤": selected block references shown grouped by block name and layer, each
// group with its number of references and the block's picture, so that the designer can drop groups
// before the references are used. Groups dropped by "删除选中的行" have their block names added to the
// drawing's ignore table, which leaves those names out of every later filter in that drawing
// (letter case ignored); "删除无名块" drops the groups of anonymous blocks without ignoring them.

#include "cad/Vocabulary.h"
#include "ui/controls/ImageList.h"
#include "ui/dialog/Dialog.h"
#include "ui/dialog/DialogTemplate.h"
#include "ui/grid/Grid.h"

#include <memory>
#include <string>
#include <vector>

// One group of the filter: the references of one block name on one layer.
struct FilterRow {
    std::string kind = "图块";
    std::string layer;
    int count = 0;
    std::string name;
    // The block table record, whose preview icon the row shows.
    cad::ObjectId record;
    cad::ObjectIdArray ids;
    // The block's picture in the dialog's image list; -1 before the dialog shows it.
    int picture = -1;
};

class DLGSSGet : public ui::Dialog {
public:
    static constexpr int kTemplateId = 230;
    static constexpr int kGridFrame = 204;
    static constexpr int kGrid = 890346;
    static constexpr int kDeleteSelected = 234;
    static constexpr int kDeleteAnonymous = 236;
    static constexpr int kSortByLayer = 237;

    enum Column { Number, Name, Count, Layer, Picture, Columns };

    // Reads the drawing's ignore table; keeps, in order, the references whose block names it does
    // not hold (letter case ignored) and groups them by block name and layer, in the order of each
    // group's first reference.
    explicit DLGSSGet(const cad::ObjectIdArray& ids);
    // Stores the ignore list as the drawing's ignore table, however the dialog closed.
    ~DLGSSGet() override;

    std::vector<FilterRow> m_rows;
    // The references the filter gives back on "确定".
    cad::ObjectIdArray m_ids;
    cad::StringArray m_ignored;

protected:
    bool onInitDialog() override;
    ui::LResult windowProc(unsigned message, ui::WParam wParam, ui::LParam lParam) override;

private:
    void fillRow(int row, const FilterRow& group);
    void dropReferences(const FilterRow& group);
    void deleteSelected();
    void deleteAnonymous();
    void sortByLayer();

    std::unique_ptr<ui::Grid> m_grid;
    ui::ImageList m_images;
};

ui::DialogTemplate countFilterDialogTemplate();

// Shows the references in the count filter with the module's resources current. On "确定" the ids
// become the references the user kept and the result is true; on "取消" they stay as they were.
bool FilterCountBlocks(cad::ObjectIdArray& ids);
