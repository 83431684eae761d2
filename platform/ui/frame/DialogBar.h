#pragma once
// Dialog bars: control bars of the host's main frame made from a dialog description, with the
// description's controls (the class library's dialog bar, the host's `CAdUiDialogBar`). A bar
// aligned at the top is docked there: as wide as the frame's client area and as high as its
// description, below the shown bars docked before it. The frame lays its bars out again whenever it
// is resized and whenever a bar is shown or hidden through it (showControlBar).
//
// A bar reflects the notifications (WM_NOTIFY) its controls send it back to the control that sent
// them, as WmReflectNotify with the same parameters, so a control handles its own notifications
// unless the derived bar handles them first. The scripted user reaches the controls of a shown bar
// with `(bar BAR CONTROL ACTION VALUE)` (PaletteActions.h).

#include "ui/Window.h"

#include <memory>
#include <vector>

namespace ui {

// The control-bar bits of a bar's style (the low word; the high word holds the window style).
enum ControlBarStyle : unsigned {
    CbrsBorderBottom = 0x0800,
    CbrsAlignTop = 0x2000,
};

class DialogBar : public Window {
public:
    DialogBar();
    ~DialogBar() override;

    // Creates the bar's window in the frame (the host's main frame when null) from the dialog
    // description of that id, found through the current resource module as a dialog's is, with the
    // window and control-bar style and the bar's id, and lays the frame's bars out. False when the
    // description is missing, WM_CREATE refuses, or the bar has a window already.
    bool create(Window* frame, int templateId, unsigned style, int id);
    unsigned barStyle() const { return m_barStyle; }
    // The height the description gives the bar.
    int barHeight() const { return m_height; }

protected:
    // WM_NOTIFY from a child is reflected back to it.
    LResult windowProc(unsigned message, WParam wParam, LParam lParam) override;

private:
    unsigned m_barStyle = 0;
    int m_height = 0;
    std::vector<std::unique_ptr<Window>> m_controls;
};

// Shows or hides the bar and lays the frame's bars out again (`ShowControlBar`; the host's delay
// flag changes nothing without a screen).
void showControlBar(DialogBar& bar, bool show, bool delay);
// Docks the frame's shown top-aligned bars one below the other over its client width.
void layOutDialogBars(const Window& frame);

// Every dialog bar object, in the order they were made.
const std::vector<DialogBar*>& dialogBars();

} // namespace ui
