#pragma once
// The broadcast line's dialog "广播信息设置": start and end devices, fixed count or fixed spacing of
// the middle speakers with a summary line, and a grid of the line's drawing settings. OK writes the
// grid into the line it was given (open for write) and computes the middle speaker count; the
// dialog stores its modes, count and spacing as defaults when it goes, after OK and cancel alike.

#include "ui/controls/ComboBox.h"
#include "ui/dialog/Dialog.h"
#include "ui/dialog/DialogTemplate.h"
#include "ui/grid/Grid.h"

#include <memory>
#include <string>

class FCPASLine;

namespace os {
class ResourceModule;
}

class DLGPAS : public ui::Dialog {
public:
    static constexpr int kTemplateId = 201;
    static constexpr int kSaveDefaults = 210;
    static constexpr int kCountCombo = 217;
    static constexpr int kFixedCount = 218;
    static constexpr int kFixedSpacing = 220;
    static constexpr int kSpacingCombo = 221;
    static constexpr int kStartNone = 222; // 222..224: none, speaker, box
    static constexpr int kEndNone = 225;   // 225..227
    static constexpr int kGridFrame = 230;
    static constexpr int kSummary = 231;
    static constexpr int kGrid = 890347;

    // Reads its defaults from "PASLINE".
    explicit DLGPAS(ui::Window* parent = nullptr);
    // Stores the modes, count and spacing texts as defaults.
    ~DLGPAS() override;

    FCPASLine* m_line = nullptr;
    int m_startMode = 1;
    int m_endMode = 1;
    int m_layoutMode = 0;
    std::string m_countText;
    std::string m_spacingText;
    std::string m_lengthText = "0";
    int m_resultCount = 0;

    bool onInitDialog() override;
    void onOK() override;
    ui::LResult windowProc(unsigned message, ui::WParam wParam, ui::LParam lParam) override;

    // Radio buttons, combos' enabling and the summary from the fields.
    void refresh();
    // The summary line for the current fields.
    std::string summary() const;

private:
    // The grid's drawing settings into the line.
    void takeGrid(FCPASLine& line) const;
    // Stores the grid's drawing settings as the defaults of new lines.
    void saveDefaults();
    // The middle speakers a fixed spacing gives for the length; none for a spacing of 0 or less.
    int countForSpacing() const;

    std::unique_ptr<ui::Grid> m_grid;
    ui::ComboBox m_countCombo{ui::Window::Deferred{}};
    ui::ComboBox m_spacingCombo{ui::Window::Deferred{}};
};

ui::DialogTemplate broadcastDialogTemplate();
// Pardel's resources with the dialog added (on first use).
os::ResourceModule& broadcastResources();
