#pragma once
// The cable tray's settings dialog "桥架参数设置": one grid row per segment (width, height,
// partition, text shown, delete mark) and a grid of the tray-wide display properties. OK writes
// every change into the tray it was given (open for write); "保存缺省" stores the tray-wide
// properties as the defaults of "QJLINE".

#include "cad/Vocabulary.h"
#include "ui/controls/ComboBox.h"
#include "ui/dialog/Dialog.h"
#include "ui/dialog/DialogTemplate.h"
#include "ui/grid/Grid.h"

#include <memory>

class FCQJLine;

namespace os {
class ResourceModule;
}

class DLGQJline : public ui::Dialog {
public:
    static constexpr int kTemplateId = 200;
    static constexpr int kTextPosition = 205;
    static constexpr int kSegmentFrame = 208;
    static constexpr int kPropertyFrame = 209;
    static constexpr int kSaveDefaults = 210;
    static constexpr int kAutoText = 219;
    static constexpr int kSegmentGrid = 890346;
    static constexpr int kPropertyGrid = 890347;

    // Fills the four configurable lists from "QJLINE".
    explicit DLGQJline(ui::Window* parent = nullptr);
    ~DLGQJline() override;

    // Set by the caller before the dialog is shown.
    int m_segment = 0;
    FCQJLine* m_tray = nullptr;

    cad::StringArray m_gcblList;
    cad::StringArray m_weightList;
    cad::StringArray m_heightList;
    cad::StringArray m_formatList;
    cad::StringArray m_positionList{"头尾显示", "头显示", "尾显示", "中间显示"};
    cad::StringArray m_modeList{"实心多段线", "空心多段线"};

    bool onInitDialog() override;
    void onOK() override;
    ui::LResult windowProc(unsigned message, ui::WParam wParam, ui::LParam lParam) override;

    // The line types of the application folder's "acad.lin", after "Continuous".
    static cad::StringArray linetypeNames();

private:
    void fillSegments();
    void fillProperties();
    void saveDefaults();
    // The index of the appearance row's text in the appearance list; -1 when it is none of them.
    int modeIndex() const;

    std::unique_ptr<ui::Grid> m_segments;
    std::unique_ptr<ui::Grid> m_properties;
    ui::ComboBox m_position{ui::Window::Deferred{}};
};

// The dialog's description, and Pardel's resources holding it (added on first use).
ui::DialogTemplate trayDialogTemplate();
os::ResourceModule& trayResources();
