#pragma once
// The dialog "对象颜色设置" of command KQSZDS: either a table of the drawing's layers (their
// colours to set, and their default colours kept in the drawing's data table "KQ_OLDLAYETTABLE"),
// or one colour for objects the user selects afterwards. Building the dialog already brings that
// table up to date with the drawing's layers, whether the dialog then ends with OK or not.

#include "toolkit/KQGrid.h"
#include "toolkit/layerdata.h"

#include "ui/controls/ColorComboBox.h"
#include "ui/dialog/Dialog.h"
#include "ui/dialog/DialogTemplate.h"
#include "ui/grid/Grid.h"

#include <memory>
#include <vector>

// The drawing's table of default layer colours: layer name, colour index as "%d".
inline constexpr const char* kDefaultLayerColourTable = "KQ_OLDLAYETTABLE";

class CDLGEntco : public ui::Dialog {
public:
    static constexpr int kTemplateId = 235;
    static constexpr int kByTable = 206;
    // Hidden, and choosing it does nothing.
    static constexpr int kByLayerMode = 207;
    static constexpr int kBySelection = 208;
    static constexpr int kTickAll = 254;
    static constexpr int kTickNone = 255;
    static constexpr int kLayerColour = 256;
    static constexpr int kTree = 257;
    static constexpr int kKeepTextColours = 258;
    static constexpr int kObjectColour = 259;
    static constexpr int kGridFrame = 260;
    static constexpr int kColourTicked = 261;
    static constexpr int kDefaultsToTicked = 262;
    static constexpr int kSetByLayer = 263;
    static constexpr int kSaveDefaults = 264;
    static constexpr int kGrid = 1260;

    // The grid's columns: name, ticked, colour, default colour.
    enum Column { Name, Ticked, Colour, DefaultColour, Columns };
    // What OK chose: the layer table, the hidden mode (no entities), or selected objects.
    enum Mode { TableMode = 0, HiddenMode = 1, SelectionMode = 2 };

    // Reads the drawing's layers and stores the default-colour table anew: one row per layer, its
    // default the one stored for that exact name, else its current colour.
    explicit CDLGEntco(ui::Window* parent = nullptr);
    ~CDLGEntco() override;

    // The drawing's layers; after OK each grid row's name and colour.
    std::vector<layerdata> m_layers;
    // The default-colour table, one row per layer of m_layers as built.
    KQGrid m_defaults;
    // Set by OK.
    int m_mode = SelectionMode;
    int m_colour = 0;
    bool m_byLayer = false;
    bool m_withTexts = true;

protected:
    bool onInitDialog() override;
    void onOK() override;
    ui::LResult windowProc(unsigned message, ui::WParam wParam, ui::LParam lParam) override;

private:
    void fillGrid();
    // Enables the controls of the table mode or of the selection mode.
    void enableMode(int mode);
    void tickAll(bool ticked);
    // Column 2 of every ticked row takes the colour `colourOf` gives for the row.
    template <class ColourOf> void colourTicked(ColourOf colourOf);
    void saveDefaults();

    std::unique_ptr<ui::Grid> m_grid;
    ui::ColorComboBox m_layerColour{ui::Window::Deferred{}};
    ui::ColorComboBox m_objectColour{ui::Window::Deferred{}};
};

ui::DialogTemplate entityColourDialogTemplate();
