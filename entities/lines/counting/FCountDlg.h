#pragma once
// The counting line's edit dialog ("统计线信息"): a grid of the line's records (right) and a grid
// of its properties (left). OK stores what was read back in the line; "保存缺省" stores it as the
// defaults of new lines and leaves the line alone.

#include "entities/lines/counting/FCountData.h"

#include "ui/dialog/Dialog.h"
#include "ui/grid/Grid.h"

#include <memory>

class FCountLine;

class FCountDlg : public ui::Dialog {
public:
    static constexpr int kTemplateId = 2440;
    static constexpr int kRecordsFrame = 208;
    static constexpr int kPropertiesFrame = 209;
    static constexpr int kSaveDefaults = 207;
    static constexpr int kRecordsGrid = 890346;
    static constexpr int kPropertiesGrid = 890347;

    // The line stays open for write while the dialog runs; the caller closes it.
    explicit FCountDlg(FCountLine* line);
    ~FCountDlg() override;

    FCountLine* m_line;

protected:
    bool onInitDialog() override;
    void onOK() override;
    ui::LResult windowProc(unsigned message, ui::WParam wParam, ui::LParam lParam) override;

private:
    // What the grids show, read back into a copy of `data`; the width and colour read go to the
    // out values.
    void readBack(FCountData& data, double& width, int& color);
    void fillRecords(const FCountData& data);
    void fillProperties(const FCountData& data);
    void saveDefaults();

    std::unique_ptr<ui::Grid> m_records;
    std::unique_ptr<ui::Grid> m_properties;
};
