#pragma once
// DLGDrawCFG: the small modeless dialog "配置" that shapes the bundle of parallel connection lines
// of kqconnbbbpl while the user picks its direction: the straight length d1 from the first block to
// its bend, the spacing d2 between the bends of successive lines, and the bend radius r (0: sharp
// corners). It shows a preview of two lines of the bundle in its top left corner. The shape lives
// in section "BLKCONNLINE" of "KORVA.ini": read when the dialog object is made (a missing or empty
// value written back with its default) and written with two decimals when it goes.

#include "ui/dialog/Dialog.h"
#include "ui/dialog/DialogTemplate.h"

namespace ui {
class DeviceContext;
}

class DLGDrawCFG : public ui::Dialog {
public:
    static constexpr int kTemplateId = 232;
    static constexpr int kFirstLength = 215;
    static constexpr int kSpacing = 216;
    static constexpr int kRadius = 217;
    // The preview's place in the client area.
    static constexpr int kPreviewWidth = 150;
    static constexpr int kPreviewHeight = 100;

    explicit DLGDrawCFG(ui::Window* parent = nullptr);
    ~DLGDrawCFG() override;

    double d1 = 500;
    double d2 = 300;
    double r = 0;

protected:
    // The edits show the shape without decimals.
    bool onInitDialog() override;
    // An edit's change takes its text as a number and repaints the preview; the keep-focus query
    // keeps the focus while the cursor is over the dialog, else the controls' values are taken.
    ui::LResult windowProc(unsigned message, ui::WParam wParam, ui::LParam lParam) override;

private:
    // Takes every edit's text as a number.
    void readControls();
    void paintPreview(ui::DeviceContext& dc) const;
};

ui::DialogTemplate drawConfigDialogTemplate();
