#pragma once
// The numbering dialog "图框编号": number format, digit format and start number in a grid.

#include "app/sheets/CTKNumber.h"

#include "ui/dialog/Dialog.h"
#include "ui/dialog/DialogTemplate.h"
#include "ui/grid/Grid.h"

#include <memory>

class DLGTKNum : public ui::Dialog {
public:
    static constexpr int kTemplateId = 219;
    static constexpr int kGridFrame = 207;
    static constexpr int kGrid = 2190;

    // On OK the settings take the grid's values; otherwise they stay as shown.
    explicit DLGTKNum(TKNumSettings& settings);

protected:
    bool onInitDialog() override;
    void onOK() override;

private:
    TKNumSettings& m_settings;
    std::unique_ptr<ui::Grid> m_grid;
};

ui::DialogTemplate frameNumberDialogTemplate();
