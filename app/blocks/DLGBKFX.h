#pragma once
// The block analysis dialog "图块分析": a row per analysed block (number, name, count of references,
// statistic name, preview icon, a layer to move it to), the fixed-scale and fixed-zero-angle
// settings of the replacement, "从表中删除", which moves the selected rows' blocks into the
// drawing's ignore table, and "恢复被忽略的图块", which empties that table and asks for a fresh
// analysis. OK refuses a statistic name that cannot name a block and a fixed scale below 0.1, with a
// message box, and keeps the dialog open.

#include "app/blocks/BlockReplacement.h"
#include "app/blocks/IgnoreTable.h"

#include "cad/Vocabulary.h"
#include "ui/controls/ImageList.h"
#include "ui/dialog/Dialog.h"
#include "ui/dialog/DialogTemplate.h"
#include "ui/grid/Grid.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

class DLGBKFX : public ui::Dialog {
public:
    static constexpr int kTemplateId = 227;
    static constexpr int kGridFrame = 204;
    static constexpr int kGrid = 890346;
    static constexpr int kSortByPicture = 200;
    static constexpr int kProgress = 225;
    static constexpr int kRemoveRows = 234;
    static constexpr int kScale = 238;
    static constexpr int kFixedScale = 239;
    static constexpr int kFixedZeroAngle = 241;
    static constexpr int kRestoreIgnored = 259;

    enum Column { Number, BlockName, RefCount, StatName, Picture, Id, Layer, Columns };

    // Reads the ignore table into the ignore list.
    DLGBKFX();
    // Stores the ignore list as the ignore table (nothing when it is empty).
    ~DLGBKFX() override;

    bool m_fixedScale = false;
    double m_scale = 1.0;
    bool m_fixedZeroAngle = false;
    std::vector<BKFXData> m_entries;
    cad::StringArray m_ignored;
    // Set when the user emptied the ignore table: the dialog ended as cancelled, and the caller
    // runs a fresh analysis.
    bool m_restart = false;

protected:
    bool onInitDialog() override;
    void onOK() override;
    ui::LResult windowProc(unsigned message, ui::WParam wParam, ui::LParam lParam) override;

private:
    void fillRow(int row, const BKFXData& entry, const cad::StringArray& layers);
    // The first statistic name that cannot name a block; nothing when all can.
    std::optional<std::string> invalidStatName() const;
    // Puts the block's definition's entities and its references on the row's chosen layer.
    void applyLayer(int row) const;
    void removeSelectedRows();
    void restoreIgnored();

    std::unique_ptr<ui::Grid> m_grid;
    ui::ImageList m_images;
};

ui::DialogTemplate blockAnalysisDialogTemplate();
