#pragma once
// The frame dialog "图框属性" of KQCRTK: frame type (the "KQ" blocks of the template drawing), scale,
// a custom sheet lengthened along its long side, floor, the statistics flag and the title-block
// attribute values. Every change of choice imports the block of the name it builds, so the preview
// shows the block of the current choice; the attribute rows are those of the frame type selected
// at start.

#include "app/sheets/TKAttList.h"
#include "app/sheets/TKFrameData.h"

#include "services/CBlockView.h"

#include "ui/controls/ComboBox.h"
#include "ui/dialog/Dialog.h"
#include "ui/dialog/DialogTemplate.h"
#include "ui/grid/Grid.h"

#include <memory>
#include <string>

class DLGTKZJ : public ui::Dialog {
public:
    static constexpr int kTemplateId = 215;
    static constexpr int kPaper = 204;
    static constexpr int kFrameType = 205;
    static constexpr int kLandscape = 206;
    static constexpr int kPortrait = 207;
    static constexpr int kScale = 208;
    static constexpr int kLengthening = 211;
    static constexpr int kCustom = 214;
    static constexpr int kStatistics = 215;
    static constexpr int kSheetX = 221;
    static constexpr int kSheetY = 2020;
    static constexpr int kFloor = 258;
    static constexpr int kPreviewFrame = 259;
    static constexpr int kGridFrame = 201;
    static constexpr int kGrid = 2150;

    DLGTKZJ();

    // The choice as gathered at the last change and at OK.
    TKFrameData m_data;
    TKAttList m_atts;
    // The name of the block the choice builds, and the title block's "TZINFO" and "BL" texts.
    std::string m_blockName;
    std::string m_tzinfo;
    std::string m_bl;

protected:
    bool onInitDialog() override;
    void onOK() override;
    ui::LResult windowProc(unsigned message, ui::WParam wParam, ui::LParam lParam) override;

private:
    // Paper from the frame type, the enabled fields, the sheet size, then Gather and the preview.
    void Update();
    // Reads the controls into the record, imports the block of the built name and formats the
    // title-block texts.
    void Gather();
    std::string selectedText(const ui::ComboBox& combo) const;

    ui::ComboBox m_frameTypes{ui::Window::Deferred{}};
    ui::ComboBox m_papers{ui::Window::Deferred{}};
    ui::ComboBox m_lengthenings{ui::Window::Deferred{}};
    ui::ComboBox m_scales{ui::Window::Deferred{}};
    CBlockView m_preview;
    std::unique_ptr<ui::Grid> m_grid;
};

ui::DialogTemplate frameDialogTemplate();
