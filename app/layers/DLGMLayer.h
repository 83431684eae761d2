#pragma once
// Command KQMLayCFG and its dialog "图层管理": the project's systems (name, abbreviation, layer,
// colour, line type) edited in a grid. OK makes the grid's rows the configuration store's
// system layers, dropping rows without a layer name, and saves their text form into the
// project's "kqcfg.ini"; the command then gives the working drawing the layers it lacks. Cancel
// changes nothing.

#include "cad/Vocabulary.h"
#include "ui/dialog/Dialog.h"
#include "ui/dialog/DialogTemplate.h"
#include "ui/grid/Grid.h"

#include <memory>

class Blayerdata;

class DLGMLayer : public ui::Dialog {
public:
    static constexpr int kTemplateId = 201;
    static constexpr int kAdd = 200;
    // Shown nowhere and without handlers.
    static constexpr int kDelete = 201;
    static constexpr int kUp = 202;
    static constexpr int kDown = 203;
    // The frame whose area the grid takes.
    static constexpr int kGridFrame = 204;
    static constexpr int kGrid = 1204;

    // The grid's columns.
    enum Column { Number, SystemName, Abbreviation, LayerName, Colour, Linetype, Columns };

    // Reads the line types the line-type column offers.
    explicit DLGMLayer(ui::Window* parent = nullptr);
    ~DLGMLayer() override;

    // "Continuous", then the names the application folder's "acad.lin" defines.
    cad::StringArray m_linetypes;

protected:
    bool onInitDialog() override;
    void onOK() override;
    ui::LResult windowProc(unsigned message, ui::WParam wParam, ui::LParam lParam) override;

private:
    void fillRow(int row, const Blayerdata& system);
    // A row at the end: colour 7, the first line type; the focus goes to its layer name.
    void addRow();
    void sizeColumns();

    std::unique_ptr<ui::Grid> m_grid;
};

ui::DialogTemplate systemLayerDialogTemplate();

// Command KQMLayCFG (inside a command scope): with the module's resources current, runs the
// dialog and after OK adds the layers of the configured systems the drawing lacks.
void KQMLayCFG();
