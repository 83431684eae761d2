#pragma once
// The text settings dialog "文字外观配置": the number texts' height, text style, colour and layer
// in a grid laid over the dialog's frame control.

#include "ui/dialog/Dialog.h"
#include "ui/dialog/DialogTemplate.h"
#include "ui/grid/Grid.h"

#include <memory>
#include <string>

class DLGTextCfg : public ui::Dialog {
public:
    static constexpr int kTemplateId = 224;
    static constexpr int kGridFrame = 204;
    static constexpr int kGrid = 89087;

    DLGTextCfg();

    // Shown when the dialog opens; after OK, what the grid holds (the colour as its index).
    std::string height;
    std::string style;
    std::string colour;
    std::string layer;

protected:
    bool onInitDialog() override;
    void onOK() override;

private:
    std::unique_ptr<ui::Grid> m_grid;
};

ui::DialogTemplate textSettingsDialogTemplate();
