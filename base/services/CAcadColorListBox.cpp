/*
 * Sets a list box's colours from colour codes at construction and answers its colour request with
 * them. SetAcadColor rebuilds the background brush, SetForeColor only stores the text colour, and
 * CtlColor hands both to the device context.
 */
#include "services/CAcadColorListBox.h"

#include "services/AcadColor.h"

namespace {

constexpr long kButtonFaceCode = -16;
constexpr long kButtonTextCode = -19;

} // namespace

CAcadColorListBox::CAcadColorListBox(ui::Window* parent, int id, unsigned style)
    : ui::ListBox(parent, id, style) {
    initColors();
}

CAcadColorListBox::CAcadColorListBox(Deferred deferred) : ui::ListBox(deferred) {
    initColors();
}

void CAcadColorListBox::initColors() {
    // Through GetRGBColor, the code -16 becomes system colour index 15, and -19 becomes index 18.
    SetAcadColor(kButtonFaceCode);
    SetForeColor(kButtonTextCode);
}

void CAcadColorListBox::SetAcadColor(long code) {
    m_crBk = static_cast<ui::ColorRef>(GetRGBColor(code));
    m_pBkBrush = std::make_unique<ui::Brush>(ui::Brush{m_crBk});
}

void CAcadColorListBox::SetForeColor(long code) {
    m_crText = static_cast<ui::ColorRef>(GetRGBColor(code));
}

const ui::Brush* CAcadColorListBox::CtlColor(ui::DeviceContext* dc, unsigned) {
    if (!isEnabled() || dc == nullptr || !m_pBkBrush)
        return nullptr;
    dc->setBkMode(ui::Transparent);
    dc->setTextColor(m_crText);
    dc->selectBrush(*m_pBkBrush);
    return m_pBkBrush.get();
}
