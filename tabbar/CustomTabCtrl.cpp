/*
 * Implements the drawing tab strip as a custom-drawn window: tab i in m_items stands for entry i
 * of the bar's document vector, which is held by reference. Each change to the items, the
 * selection or the scroll position goes through RecalcLayout, which sets m_firstVisible and has
 * PlaceTabs give every item its rectangle, mode and outline; tab painting and tab hit testing read
 * only those placements. Presses, moves, the mouse leaving and the timer share m_pressed, the two
 * button states and m_lastStep. The parent hears of presses and selection changes through
 * CTC_NMHDR records, and the reflected selection change and the menu commands call the host's
 * document functions.
 */
#include "tabbar/CustomTabCtrl.h"

#include "gfx/MonochromeBitmap.h"
#include "hostapp/session/DocumentIterator.h"
#include "hostapp/session/DocumentManager.h"
#include "hostapp/session/DocumentRequests.h"
#include "hostapp/session/DrawingCommands.h"
#include "os/Resources.h"
#include "os/Utf8.h"
#include "tabbar/QuinselResources.h"
#include "tabbar/TabLabel.h"
#include "ui/Menu.h"
#include "ui/MessageQueue.h"
#include "ui/WindowClass.h"
#include "ui/controls/Cursor.h"
#include "ui/dc/SystemMetrics.h"

#include <cstdint>
#include <cstring>

namespace {

constexpr const char* kClassName = "CCustomTabCtrl";

constexpr unsigned kScrollTimer = 1;
// A tick every 100 ms but a step only after 250 ms, so a held button steps on the third tick after
// each step, about every 300 ms.
constexpr unsigned kScrollTimerPeriod = 100;
// A held scroll button steps again once this long has passed since its last step.
constexpr unsigned long kScrollStepInterval = 250;

// Labels are measured and drawn in "宋体", 14 pixels high, normal weight.
const ui::Font kLabelFont{"宋体", 14, ui::FwNormal};

// The arrow glyphs: a monochrome bitmap of 32 x 7 pixels, four 8-pixel glyphs side by side (first,
// previous, next, last), rows of 4 bytes from the top.
constexpr std::uint8_t kArrowBits[] = {0xbd, 0xfb, 0xdf, 0xbd, 0xb9, 0xf3, 0xcf, 0x9d, 0xb1, 0xe3,
                                       0xc7, 0x8d, 0xa3, 0xc7, 0xe3, 0xc5, 0xb1, 0xe3, 0xc7, 0x8d,
                                       0xb9, 0xf3, 0xcf, 0x9d, 0xbd, 0xfb, 0xdf, 0xbd};
constexpr int kGlyphWidth = 8;
constexpr int kGlyphHeight = 7;
// Glyph numbers index the strip of four: glyph 1 is cut from x 8, glyph 2 from x 16.
constexpr int kPreviousGlyph = 1;
constexpr int kNextGlyph = 2;

bool inside(const ui::Rect& rect, ui::Point point) {
    // Half-open: a point on the right or bottom edge is outside.
    return point.x >= rect.left && point.x < rect.right && point.y >= rect.top && point.y < rect.bottom;
}

bool isScrollButton(int hit) {
    return hit == kHitLeftButton || hit == kHitRightButton;
}

// The label in the record's 32 bytes: whole characters only, and room for the ending zero byte.
void copyLabel(const std::string& label, char (&text)[32]) {
    std::size_t length = 0;
    while (length < label.size()) {
        const std::size_t next = os::utf8CharacterLength(label, length);
        // A zero length or a character reaching byte 32 ends the copy, so at most 31 bytes stay;
        // 30 bytes and then a 3-byte character stop at 30.
        if (next == 0 || length + next >= sizeof text)
            break;
        length += next;
    }
    std::memcpy(text, label.data(), length);
    text[length] = '\0';
}

} // namespace

// m_documents refers to the caller's vector, which has to outlive the strip; the window is made
// only by Create, and the arrow image is built once here and cropped per glyph when drawn.
CCustomTabCtrl::CCustomTabCtrl(const std::vector<cad::Document*>& documents)
    : Window(Deferred{}), m_documents(documents),
      m_arrows(*gfx::monochromeImage(4 * kGlyphWidth, kGlyphHeight, kArrowBits)) {
    // The registry refuses a name already present, so the check spares a failing call when a
    // second strip is constructed.
    if (!ui::findWindowClass(kClassName))
        ui::registerWindowClass({kClassName, ui::CsVRedraw | ui::CsHRedraw | ui::CsDblClks,
                                 ui::loadSystemCursor(ui::IdcArrow), ui::ColorBtnFace});
}

CCustomTabCtrl::~CCustomTabCtrl() {
    // Runs before the members are destroyed, so the window goes while the items and images it
    // paints with still exist.
    destroyWindow();
}

bool CCustomTabCtrl::Create(unsigned style, const ui::Rect& rect, ui::Window* parent, int id) {
    return create(parent, rect, id, style);
}

const CCustomTabCtrlItem* CCustomTabCtrl::GetItem(int index) const {
    // The bounds check also makes GetItem the validity test for hit codes and for the -1 of no
    // selection.
    return index >= 0 && index < GetItemCount() ? m_items[static_cast<std::size_t>(index)].get() : nullptr;
}

int CCustomTabCtrl::InsertItem(int index, const std::string& label, int data) {
    if (index < 0 || index > GetItemCount())
        return -1;
    m_items.insert(m_items.begin() + index,
                   std::make_unique<CCustomTabCtrlItem>(ShortenTabLabel(label), data));
    // The selection follows its tab: with tab 2 selected, an insertion at 2 makes it 3; with no
    // selection (-1) nothing moves, and the new tab is not selected.
    if (m_selected >= index)
        ++m_selected;
    RecalcLayout(Scroll::Keep);
    invalidate();
    return index;
}

int CCustomTabCtrl::DeleteItem(int index) {
    if (!GetItem(index))
        return -2;
    m_items.erase(m_items.begin() + index);
    const int count = GetItemCount();
    // The deleted tab's successor takes the selection, or the new last tab: three tabs, 2 selected
    // and deleted, leave tab 1 selected. Deleting an earlier tab shifts the index down.
    if (count == 0)
        m_selected = -1;
    else if (index == m_selected)
        Select(index < count ? index : count - 1);
    else if (index < m_selected)
        --m_selected;
    if (m_firstVisible >= count)
        m_firstVisible = count > 0 ? count - 1 : 0;
    RecalcLayout(Scroll::Keep);
    invalidate();
    return 0;
}

int CCustomTabCtrl::SetItemText(int index, const std::string& label) {
    if (!GetItem(index))
        return -2;
    m_items[static_cast<std::size_t>(index)]->SetLabel(ShortenTabLabel(label));
    RecalcLayout(Scroll::Keep);
    invalidate();
    return 0;
}

int CCustomTabCtrl::SetCurSel(int index) {
    if (!GetItem(index))
        return -2;
    // No notification, so the host is not asked to activate a document; the scroll position stays,
    // so the tab may remain out of view.
    Select(index);
    RecalcLayout(Scroll::Keep);
    invalidate();
    return 0;
}

void CCustomTabCtrl::Select(int index) {
    if (GetItem(m_selected))
        m_items[static_cast<std::size_t>(m_selected)]->SetSelected(false);
    m_selected = index;
    m_items[static_cast<std::size_t>(index)]->SetSelected(true);
}

ui::Rect CCustomTabCtrl::LeftButtonRect() const {
    const int h = clientRect().height();
    return {0, 0, h - 2, h};
}

ui::Rect CCustomTabCtrl::RightButtonRect() const {
    const int h = clientRect().height();
    return {h - 2, 0, 2 * h - 3, h};
}

void CCustomTabCtrl::PlaceTabs() {
    const ui::Rect client = clientRect();
    const int h = client.height();
    int x = RightButtonRect().right;
    for (int i = 0; i < GetItemCount(); ++i) {
        CCustomTabCtrlItem& item = *m_items[static_cast<std::size_t>(i)];
        // Tabs scrolled off to the left get an empty rectangle and are not shown, so they neither
        // paint nor hit.
        if (i < m_firstVisible) {
            item.Place({}, TabPaintMode::NotShown);
            continue;
        }
        // Label width plus h + 4 leaves room for two slants of h / 2 and 2 pixels each side: with
        // h = 20 and a 40-pixel label, a tab starting at 37 spans 37 to 101.
        const int width = ui::textExtent(kLabelFont, item.Label()).width + h + 4;
        const ui::Rect rect{x, 0, x + width, h};
        // A tab starting at or past the right edge is not shown; one crossing it is shown clipped.
        const TabPaintMode mode = rect.left >= client.right   ? TabPaintMode::NotShown
                                  : rect.right > client.right ? TabPaintMode::ClippedRight
                                                              : TabPaintMode::FullyShown;
        item.Place(rect, mode);
        // The next tab starts h / 2 before this one ends: in the example, at 101 - 10 = 91.
        x += width - h / 2;
    }
}

// Sets m_firstVisible by the action, then always places the tabs anew so rectangles and modes
// match the scroll position on return.
void CCustomTabCtrl::RecalcLayout(Scroll action, int index) {
    switch (action) {
    case Scroll::Keep:
        break;
    case Scroll::Left:
        if (m_firstVisible > 0)
            --m_firstVisible;
        break;
    case Scroll::Right:
        // The current placement shows whether the last tab still sticks out past the right edge;
        // only then is there a step right, never past the last tab.
        PlaceTabs();
        if (m_firstVisible < GetItemCount() - 1 && m_items.back()->TabRect().right > clientRect().right)
            ++m_firstVisible;
        break;
    case Scroll::MakeVisible:
        if (index < m_firstVisible) {
            m_firstVisible = index;
            break;
        }
        PlaceTabs();
        // Scrolls one tab at a time, placing again each time, until the tab is fully shown or is
        // itself the first visible tab, even if still clipped.
        while (m_firstVisible < index && GetItem(index)->Mode() != TabPaintMode::FullyShown) {
            ++m_firstVisible;
            PlaceTabs();
        }
        break;
    }
    PlaceTabs();
}

int CCustomTabCtrl::HitTest(ui::Point point) const {
    // Scroll buttons are tested first; tabs go in index order, so where two outlines share points
    // the lower index is returned.
    if (m_leftState != ScrollButtonState::Hidden && inside(LeftButtonRect(), point))
        return kHitLeftButton;
    if (m_rightState != ScrollButtonState::Hidden && inside(RightButtonRect(), point))
        return kHitRightButton;
    for (int i = 0; i < GetItemCount(); ++i)
        if (m_items[static_cast<std::size_t>(i)]->HitTest(point))
            return i;
    return kHitNothing;
}

void CCustomTabCtrl::Notify(int code, int index, ui::Point point) {
    CTC_NMHDR record;
    record.hdr = {this, id(), code};
    record.nItem = index;
    record.ptHitTest = point;
    if (const CCustomTabCtrlItem* item = GetItem(index)) {
        copyLabel(item->Label(), record.pszText);
        record.lParam = item->Data();
        record.rItem = item->TabRect();
        record.fSelected = item->IsSelected() ? 1 : 0;
    }
    if (ui::isWindow(parent()))
        parent()->sendMessage(ui::WmNotify, static_cast<ui::WParam>(id()), ui::toLParam(&record));
}

void CCustomTabCtrl::Repaint() {
    invalidate();
    updateWindow();
}

void CCustomTabCtrl::OnPaint() {
    ui::PaintDC dc(*this);
    const ui::Rect client = clientRect();
    // Everything is drawn into an off-screen bitmap of the client size and copied in one blit; the
    // background is filled here.
    ui::Bitmap buffer(client.width(), client.height());
    ui::DeviceContext memory;
    memory.selectBitmap(&buffer);
    memory.fillSolidRect(client, ui::systemColor(ui::ColorBtnFace));
    DrawScrollButton(memory, LeftButtonRect(), m_leftState, kPreviousGlyph);
    DrawScrollButton(memory, RightButtonRect(), m_rightState, kNextGlyph);
    memory.selectFont(kLabelFont);
    memory.setBkMode(ui::Transparent);
    // The selected tab last, so that it lies on top of its neighbours.
    for (const auto& item : m_items)
        if (item->IsShown() && !item->IsSelected())
            DrawTab(memory, *item);
    if (const CCustomTabCtrlItem* selected = GetItem(m_selected); selected && selected->IsShown())
        DrawTab(memory, *selected);
    dc.bitBlt(client, memory, {0, 0});
}

void CCustomTabCtrl::DrawScrollButton(ui::DeviceContext& dc, const ui::Rect& rect, ScrollButtonState state,
                                      int glyph) const {
    if (state == ScrollButtonState::Hidden || m_themed)
        return;
    // The classic look: a push button with the arrow glyph, sunk while pressed, flat while hot.
    unsigned look = ui::DfcsButtonPush;
    if (state == ScrollButtonState::Pressed)
        look |= ui::DfcsPushed;
    else if (state == ScrollButtonState::Hot)
        look |= ui::DfcsFlat;
    dc.drawFrameControl(rect, ui::DfcButton, look);
    const int sunk = state == ScrollButtonState::Pressed ? 1 : 0;
    // Centred, and one pixel right and down while pressed: in a rectangle 0..18 by 0..20 the glyph
    // goes at (5, 6), or (6, 7) pressed.
    const int left = (rect.left + rect.right - kGlyphWidth) / 2 + sunk;
    const int top = (rect.top + rect.bottom - kGlyphHeight) / 2 + sunk;
    dc.drawImage(ui::rectAt(left, top, kGlyphWidth, kGlyphHeight),
                 *gfx::cropped(m_arrows, glyph * kGlyphWidth, 0, kGlyphWidth, kGlyphHeight));
}

void CCustomTabCtrl::DrawTab(ui::DeviceContext& dc, const CCustomTabCtrlItem& item) const {
    const ui::Rect& rect = item.TabRect();
    const int slant = rect.height() / 2;
    const bool selected = item.IsSelected();
    dc.fillRegion(item.Outline(), ui::Brush{ui::systemColor(selected ? ui::ColorWindow : ui::ColorBtnFace)});
    // The two slanted sides and the top; a selected tab is outlined in the text colour with a shadow
    // along its right side.
    const std::vector<ui::Point> sides{{rect.left, rect.bottom - 1},
                                       {rect.left + slant, rect.top},
                                       {rect.right - slant - 1, rect.top},
                                       {rect.right - 1, rect.bottom - 1}};
    // The right and bottom points are pulled in by one because the rectangle's right and bottom
    // are one past its last pixel.
    dc.selectPen({ui::PsSolid, 1, ui::systemColor(selected ? ui::ColorWindowText : ui::ColorBtnShadow)});
    dc.polyline(sides);
    if (selected) {
        dc.selectPen({ui::PsSolid, 1, ui::systemColor(ui::ColorBtnShadow)});
        dc.polyline({{rect.right - slant - 2, rect.top + 1}, {rect.right - 2, rect.bottom - 1}});
    }
    dc.setTextColor(ui::systemColor(selected ? ui::ColorWindowText : ui::ColorBtnText));
    ui::Rect text = item.TextRect();
    dc.drawText(item.Label(), text, ui::DtCenter | ui::DtVCenter | ui::DtSingleLine);
}

void CCustomTabCtrl::OnLButtonDown(unsigned, ui::Point point) {
    const int hit = HitTest(point);
    // The parent hears of every press first, with the hit code even for a button or empty space.
    Notify(kNotifyLeftPressed, hit, point);
    ProcessPress(hit, point);
}

void CCustomTabCtrl::ProcessPress(int hit, ui::Point point) {
    // Capture is taken for every press, so the release reaches the strip even off it.
    setCapture();
    m_pressed = hit;
    if (isScrollButton(hit)) {
        (hit == kHitLeftButton ? m_leftState : m_rightState) = ScrollButtonState::Pressed;
        // The first step comes at once; m_lastStep then starts the 250 ms wait that OnTimer
        // checks.
        ScrollStep(hit);
        m_lastStep = ui::tickCount();
        setTimer(kScrollTimer, kScrollTimerPeriod);
    } else if (hit >= 0) {
        const int before = m_selected;
        Select(hit);
        RecalcLayout(Scroll::MakeVisible, hit);
        Repaint();
        if (m_selected != before)
            Notify(kNotifySelectionChanged, m_selected, point);
    }
}

void CCustomTabCtrl::ScrollStep(int button) {
    RecalcLayout(button == kHitLeftButton ? Scroll::Left : Scroll::Right);
    Repaint();
}

void CCustomTabCtrl::ReleaseButtons() {
    for (ScrollButtonState* state : {&m_leftState, &m_rightState})
        if (*state != ScrollButtonState::Hidden)
            *state = ScrollButtonState::Normal;
    Repaint();
    killTimer(kScrollTimer);
}

void CCustomTabCtrl::OnLButtonUp() {
    ReleaseButtons();
    m_pressed = kHitNothing;
    if (ui::captureWindow() == this)
        ui::releaseCapture();
}

void CCustomTabCtrl::OnLButtonDblClk(ui::Point point) {
    if (HitTest(point) < 0)
        return;
    m_pressed = kHitNothing;
    // The double click's first click has selected the tab already.
    if (m_selected >= 0 && m_selected < static_cast<int>(m_documents.size()))
        cad::closeDocumentAsking(m_documents[static_cast<std::size_t>(m_selected)]);
}

void CCustomTabCtrl::OnRButtonDown(unsigned, ui::Point point) {
    const int hit = HitTest(point);
    Notify(kNotifyRightPressed, hit, point);
    ProcessPress(hit, point);
    std::optional<ui::Menu> menu;
    {
        // The menu is loaded with the module's resources in scope; the scope ends before the menu
        // is shown.
        const os::ResourceScope resources(QuinselResources());
        menu = ui::loadMenuResource(hit >= 0 ? kTabMenu : kStripMenu);
    }
    if (!menu || !menu->subMenu(0))
        return;
    const ui::Point screen = clientToScreen(point);
    menu->subMenu(0)->trackPopupMenu(ui::TpmLeftAlign | ui::TpmRightButton, screen.x, screen.y, this);
}

void CCustomTabCtrl::OnMouseMove(unsigned flags, ui::Point point) {
    // Asked on every move so the strip hears when the mouse leaves, which releases the buttons.
    ui::trackMouseLeave(*this);
    const int hit = HitTest(point);
    // Pressed only while over the button where the press began; hot only while over it with
    // nothing pressed and the left button up. Off a pressed button it shows normal, and OnTimer
    // stops stepping.
    const auto stateOf = [&](int button) {
        if (hit != button)
            return ScrollButtonState::Normal;
        if (m_pressed == button)
            return ScrollButtonState::Pressed;
        if (m_pressed != kHitNothing || (flags & ui::MkLButton))
            return ScrollButtonState::Normal;
        return ScrollButtonState::Hot;
    };
    if (m_leftState != ScrollButtonState::Hidden)
        m_leftState = stateOf(kHitLeftButton);
    if (m_rightState != ScrollButtonState::Hidden)
        m_rightState = stateOf(kHitRightButton);
    Repaint();
}

void CCustomTabCtrl::OnTimer(unsigned timerId) {
    if (timerId != kScrollTimer || !isScrollButton(m_pressed))
        return;
    const ScrollButtonState state = m_pressed == kHitLeftButton ? m_leftState : m_rightState;
    const unsigned long now = ui::tickCount();
    // now - m_lastStep is unsigned, so it stays right when the tick count wraps.
    if (state != ScrollButtonState::Pressed || now - m_lastStep < kScrollStepInterval)
        return;
    ScrollStep(m_pressed);
    m_lastStep = now;
}

void CCustomTabCtrl::OnSelChange() {
    // The selected index picks the document; out of the document vector's range nothing is
    // activated.
    if (m_selected >= 0 && m_selected < static_cast<int>(m_documents.size()))
        cad::DocumentManager::instance().activateDocument(m_documents[static_cast<std::size_t>(m_selected)]);
}

bool CCustomTabCtrl::OnCommand(unsigned command) {
    switch (command) {
    case kCloseCommand:
        if (m_selected >= 0 && m_selected < static_cast<int>(m_documents.size()))
            cad::closeDocumentAsking(m_documents[static_cast<std::size_t>(m_selected)]);
        return true;
    case kNewCommand:
        cad::newDrawing();
        return true;
    case kOpenCommand:
        cad::openDocumentChoosing();
        return true;
    case kCloseAllCommand:
        CloseAll();
        return true;
    case kAboutCommand:
        return true;
    }
    return false;
}

void CCustomTabCtrl::CloseAll() {
    // Closing a document moves those after it, so a live walk would pass over some: the documents
    // are collected first and closed after the walk, and the iterator goes with it.
    std::vector<cad::Document*> open;
    for (cad::DocumentIterator it; !it.done(); it.step())
        open.push_back(it.document());
    for (cad::Document* document : open)
        cad::closeDocumentAsking(document);
}

ui::LResult CCustomTabCtrl::windowProc(unsigned message, ui::WParam wParam, ui::LParam lParam) {
    const ui::Point point = ui::pointFromLParam(lParam);
    const unsigned flags = ui::loWord(wParam);
    switch (message) {
    case ui::WmCreate:
    case ui::WmThemeChanged:
        // Reopened on creation and on each theme change; the result decides whether
        // DrawScrollButton draws the classic buttons.
        m_themed = m_theme.OpenThemeData(*this, "SPIN");
        if (message == ui::WmThemeChanged)
            Repaint();
        break;
    case ui::WmEraseBkgnd:
        // Nothing is erased here: OnPaint fills the whole client area itself.
        return 1;
    case ui::WmPaint:
        OnPaint();
        return 0;
    case ui::WmSize:
        // lParam holds the new width and height; layout waits while either is zero.
        if (ui::loWord(static_cast<ui::WParam>(lParam)) != 0 &&
            ui::hiWord(static_cast<ui::WParam>(lParam)) != 0)
            RecalcLayout(Scroll::Keep);
        break;
    case ui::WmLButtonDown:
        OnLButtonDown(flags, point);
        return 0;
    case ui::WmLButtonUp:
        OnLButtonUp();
        return 0;
    case ui::WmLButtonDblClk:
        OnLButtonDblClk(point);
        return 0;
    case ui::WmRButtonDown:
        OnRButtonDown(flags, point);
        return 0;
    case ui::WmMouseMove:
        OnMouseMove(flags, point);
        return 0;
    case ui::WmMouseLeave:
        ReleaseButtons();
        return 0;
    case ui::WmTimer:
        OnTimer(static_cast<unsigned>(wParam));
        return 0;
    case ui::WmReflectNotify:
        // The parent reflects the strip's own notifications back; only code 3 acts.
        if (ui::fromLParam<ui::NotifyHeader>(lParam)->code == kNotifySelectionChanged)
            OnSelChange();
        return 0;
    case ui::WmCommand:
        if (OnCommand(ui::loWord(wParam)))
            return 0;
        break;
    }
    return Window::windowProc(message, wParam, lParam);
}
