#pragma once
// The dialog "图块管线配置表": one block's quantity of each type of the chosen system, entered in
// a grid and added to the counting configuration on OK.

#include "entities/lines/counting/FCountBase.h"

#include "ui/controls/ComboBox.h"
#include "ui/dialog/Dialog.h"
#include "ui/grid/Grid.h"

#include <memory>
#include <string>

class FCountDLGCfg : public ui::Dialog {
public:
    static constexpr int kTemplateId = 218;
    static constexpr int kSystemCombo = 205;
    static constexpr int kGridFrame = 230;
    static constexpr int kGridId = 834346;

    explicit FCountDLGCfg(std::string blockName);
    ~FCountDLGCfg() override;

    std::string m_blockName;
    BlkGXdata m_data;
    ui::ComboBox m_system{ui::Window::Deferred{}};

protected:
    bool onInitDialog() override;
    void onOK() override;

private:
    std::unique_ptr<ui::Grid> m_grid;
};
