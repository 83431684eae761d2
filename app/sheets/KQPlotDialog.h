#pragma once
// The batch-plot dialog "KQ批量打印": the plot device, its paper, the plot-style table, orientation,
// offset and scale, remembered in the small settings' section "PLOTDATA", and the sheets to plot
// (every entity tagged "KQTKPLOT", re-picked on request). OK fills the plot job.

#include "services/CKQPrint.h"

#include "ui/controls/ComboBox.h"
#include "ui/dialog/Dialog.h"
#include "ui/dialog/DialogTemplate.h"

namespace trelmo {
class RecordItems;
}

// The entities that are sheets: block references and rectangles tagged with this application.
inline constexpr const char* kPlotSheetTypes = "INSERT,LWPOLYLINE";
inline constexpr const char* kPlotSheetTag = "KQTKPLOT";

class DLGPlot : public ui::Dialog {
public:
    static constexpr int kTemplateId = 200;
    static constexpr int kDevice = 201;
    static constexpr int kStyleTable = 202;
    static constexpr int kLandscape = 204;
    static constexpr int kPortrait = 205;
    static constexpr int kCentred = 207;
    static constexpr int kOffsetX = 208;
    static constexpr int kOffsetY = 209;
    static constexpr int kOrientationFromSheet = 210;
    static constexpr int kFit = 211;
    static constexpr int kPlottedUnits = 212;
    static constexpr int kDrawingUnits = 213;
    static constexpr int kAutomaticPaper = 214;
    static constexpr int kPaper = 215;
    static constexpr int kPickSheets = 217;
    static constexpr int kSheetCount = 224;

    // The job starts from the settings of "PLOTDATA", those missing written back with their defaults.
    DLGPlot();

    // The sheets to plot; the worker fills it before the dialog runs, a re-pick replaces it.
    cad::ObjectIdArray m_sheets;
    // The saved settings; filled from the controls by OK.
    CKQPrint m_job;
    // The scale as the dialog and "BL" give it: drawing units per plotted unit (50 for 1:50). The
    // job takes its inverse, the plotted units per drawing unit the plot command asks for.
    double m_drawingUnits = 1.0;

protected:
    bool onInitDialog() override;
    void onOK() override;
    ui::LResult windowProc(unsigned message, ui::WParam wParam, ui::LParam lParam) override;

private:
    void fillDevices();
    void fillPapers();
    // Enables the controls the check boxes leave to the user and shows the sheet count.
    void update();
    void pickSheets();
    // The settings of "PLOTDATA", in the order they are read and written.
    void settingItems(trelmo::RecordItems& items);

    ui::ComboBox m_devices{ui::Window::Deferred{}};
    ui::ComboBox m_styleTables{ui::Window::Deferred{}};
    ui::ComboBox m_papers{ui::Window::Deferred{}};
};

ui::DialogTemplate plotDialogTemplate();
