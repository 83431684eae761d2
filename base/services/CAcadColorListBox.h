#pragma once
// A list box painted in colours given by colour codes of the kind GetRGBColor takes: its
// background as a solid brush, its text colour set on the device context of its colour request.

#include "ui/controls/ListBox.h"
#include "ui/dc/DeviceContext.h"

#include <memory>

class CAcadColorListBox : public ui::ListBox {
public:
    // The system's button face as background and button text colour as text colour.
    explicit CAcadColorListBox(ui::Window* parent = nullptr, int id = 0,
                               unsigned style = ui::WsChild | ui::WsVisible | ui::LbsNotify);
    explicit CAcadColorListBox(Deferred deferred);

    // A new background brush of the code's colour; the list is repainted when it next paints.
    void SetAcadColor(long code);
    void SetForeColor(long code);

    // The colour request reflected to the list: transparent text background and the text colour
    // on the context, the background brush selected and returned. A disabled list answers no
    // brush, so the default colours apply.
    const ui::Brush* CtlColor(ui::DeviceContext* dc, unsigned ctlColor);

private:
    void initColors();

    std::unique_ptr<ui::Brush> m_pBkBrush;
    ui::ColorRef m_crText = 0;
    ui::ColorRef m_crBk = 0;
};
