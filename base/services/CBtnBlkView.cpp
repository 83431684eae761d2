/*
 * Draws one block table record in a small graphics view and turns mouse input into camera moves
 * and messages to its owner. init creates the graphics device, view and model once; SetBlockViewId
 * adds the record and frames its extents; painting, sizing, panning, orbiting and zooming then
 * work on that view. A left click reports the preview to its owner, can drag the block name as
 * text, and passes the block id to the owner's owner. A right press and release ask the owner to
 * open and close an enlarged view.
 */
#include "services/CBtnBlkView.h"

#include "cad/BlockTable.h"
#include "cad/ObjectPtr.h"
#include "hostapp/session/ColorSettings.h"
#include "toolkit/CKQBlk.h"
#include "toolkit/CKQGeo.h"
#include "toolkit/KQT.h"
#include "ui/DragDrop.h"
#include "ui/MessageQueue.h"
#include "ui/WindowClass.h"
#include "ui/dc/SystemMetrics.h"

#include <algorithm>
#include <cmath>
#include <numbers>

// Registered by name, so every window that uses the same name gets the same message number.
const unsigned WM_BTNBLKVIEW = ui::registerWindowMessage("BtnBlkView");
const unsigned WM_BTNBLKBIGVIEW = ui::registerWindowMessage("BtnBlkBigView");
const unsigned WM_BTNLIST = ui::registerWindowMessage("BtnList");

namespace {

constexpr const char* kClassName = "BtnBlkView";
// How long a press waits before it counts as the start of a drag.
constexpr unsigned kDragWaitMs = 250;

// Splits a ColorRef with red in the low byte, green next and blue above it.
gfx::Rgb rgbOf(std::uint32_t colorRef) {
    return {static_cast<std::uint8_t>(colorRef), static_cast<std::uint8_t>(colorRef >> 8),
            static_cast<std::uint8_t>(colorRef >> 16)};
}

// A point of the trackball: the position over a sphere of radius `radius` around the centre, or
// on its rim when the position lies outside it.
geom::Vector3d trackballPoint(ui::Point point, double cx, double cy, double radius) {
    // Y is flipped because window y grows downward. With radius 40 around (50, 50), the point (50,
    // 50) gives (0, 0, 1), while (130, 50) gives x = 2 and planar 4, so it becomes the rim point
    // (1, 0, 0). Either way the result has unit length.
    geom::Vector3d v{(point.x - cx) / radius, (cy - point.y) / radius, 0};
    const double planar = v.x * v.x + v.y * v.y;
    if (planar > 1) {
        const double length = std::sqrt(planar);
        v.x /= length;
        v.y /= length;
    } else {
        v.z = std::sqrt(1 - planar);
    }
    return v;
}

} // namespace

namespace trelmo {

ui::LParam BlkIdToLParam(cad::ObjectId id) {
    // The id travels as its integer form in a message's lParam; BlkIdFromLParam reverses this.
    return id.asInt();
}

cad::ObjectId BlkIdFromLParam(ui::LParam lParam) {
    return cad::ObjectId::fromInt(lParam);
}

} // namespace trelmo

CBtnBlkView::CBtnBlkView() : ui::Window(Deferred{}) {
    // Each preview tries to register the class, and RegisterWindowClass returns early once the
    // class exists.
    RegisterWindowClass();
}

CBtnBlkView::~CBtnBlkView() {
    // The graphics objects are released before the window is destroyed.
    clearAll();
    destroyWindow();
}

int CBtnBlkView::RegisterWindowClass() {
    if (ui::findWindowClass(kClassName))
        return 1;
    ui::WindowClass windowClass;
    windowClass.name = kClassName;
    windowClass.style = ui::CsDblClks | ui::CsHRedraw | ui::CsVRedraw;
    windowClass.cursor = ui::loadSystemCursor(ui::IdcArrow);
    windowClass.backgroundColor = ui::ColorBtnFace;
    return ui::registerWindowClass(windowClass) ? 1 : 0;
}

int CBtnBlkView::Create(const ui::Rect& rect, ui::Window* parent, int id, unsigned style) {
    return create(parent, rect, id, style) ? 1 : 0;
}

void CBtnBlkView::init() {
    // The tooltip is rebuilt on every call, but the graphics objects only on the first: a second
    // init finds m_manager set and stops.
    tooltip = std::make_unique<ui::ToolTip>(this);
    tooltip->activate(enabletooltip != 0);
    if (m_manager)
        return;
    m_manager = gfx::graphicsManager();
    // Without a graphics manager the preview keeps no view, and the drawing methods below then do
    // nothing.
    if (!m_manager)
        return;
    m_factory = &m_manager->factory();
    const ui::Rect client = clientRect();
    m_device = m_manager->createDevice(client.width(), client.height());
    // An unselected preview shows the host's model-space background, as a deselected one does.
    ShowModelBackground();
    m_view = m_factory->createView();
    m_model = m_manager->createModel();
    m_device->add(m_view);
}

void CBtnBlkView::SetBlockViewId(cad::ObjectId id) {
    {
        // The record is opened only for this check and is closed at the end of the block, before
        // the extents are read.
        cad::ObjectPtr<cad::BlockTableRecord> record(id, cad::OpenMode::ForRead);
        if (record && m_view)
            m_view->add(id, m_model);
    }
    geom::Extents3d box;
    KQT::GetEntExtents(CKQBlk::GetAllEnt(id), box);
    if (box.isValid() && m_view) {
        const geom::Point3d centre = CKQGeo::Mid(box.minPoint, box.maxPoint);
        // The camera looks straight down from one unit above the centre, with y up, over a field
        // 5% larger than the extents: a 100 x 50 block around (50, 25) gives a field of 105 x
        // 52.5.
        m_view->camera().setView(centre + geom::Vector3d{0, 0, 1}, centre, {0, 1, 0},
                                 1.05 * (box.maxPoint.x - box.minPoint.x),
                                 1.05 * (box.maxPoint.y - box.minPoint.y), true);
    }
    // The id is stored even when the record did not open, so tips and messages still carry it.
    blockid = id;
    AddTip();
}

void CBtnBlkView::erasePreview() {
    if (!m_view)
        return;
    m_view->erase(nullptr);
    if (m_model)
        m_manager->destroyModel(m_model);
    m_model = nullptr;
}

void CBtnBlkView::clearAll() {
    // There is nothing to release when init never got a manager, and all pointers are reset
    // afterwards, so a repeat call does nothing.
    if (!m_manager)
        return;
    // The view leaves the device before it is deleted; the model and then the device go after it.
    if (m_device && m_view)
        m_device->erase(m_view);
    if (m_view)
        m_factory->deleteView(m_view);
    if (m_model)
        m_manager->destroyModel(m_model);
    if (m_device)
        m_manager->destroyDevice(m_device);
    m_manager = nullptr;
    m_factory = nullptr;
    m_device = nullptr;
    m_view = nullptr;
    m_model = nullptr;
}

bool CBtnBlkView::ShowModelBackground() {
    cad::ColorSettings colors;
    // Returns false when the host colours cannot be read, and true when there is no device, in
    // which case nothing is painted.
    if (!cad::getCurrentColors(colors))
        return false;
    if (m_device)
        m_device->setBackground(rgbOf(colors.modelBackground));
    return true;
}

void CBtnBlkView::SetEnableTooltip(int enable) {
    enabletooltip = enable;
    if (tooltip)
        tooltip->activate(enable != 0);
}

void CBtnBlkView::SetRenderMode(gfx::RenderMode mode) {
    if (m_view)
        m_view->setRenderMode(mode);
}

std::string CBtnBlkView::TipText() const {
    std::string text = CKQBlk::GetBlkRecName(blockid);
    const std::string description = CKQBlk::GetBlkRecDescribe(blockid);
    // With a description the tip reads name <description>; otherwise it is the name alone.
    if (!description.empty())
        text += " <" + description + ">";
    return text;
}

void CBtnBlkView::AddTip() {
    // Called on a block change, a click and a right release, so the tip follows the current block.
    if (tooltip)
        tooltip->addTool(this, TipText());
}

bool CBtnBlkView::preTranslateMessage(ui::Message& message) {
    // Messages go to the tooltip first, so it sees the pointer's movements.
    if (tooltip)
        tooltip->relayEvent(message);
    return ui::Window::preTranslateMessage(message);
}

void CBtnBlkView::Repaint() {
    invalidate();
    updateWindow();
}

void CBtnBlkView::OnPaint() {
    if (m_view) {
        m_view->invalidate();
        m_device->update();
    }
    // The window is validated even without a view, so an empty preview does not keep getting paint
    // requests.
    validate();
}

void CBtnBlkView::OnSize(int width, int height) {
    if (m_device)
        m_device->onSize(width, height);
}

void CBtnBlkView::OnLButtonDown(ui::Point point) {
    // Capture is taken before any check, so the release comes back here and OnLButtonUp frees it,
    // even on an empty cell.
    setCapture();
    if (enablepan) {
        panning = true;
        lastpoint = point;
    }
    if (!blockid.isValid())
        return;
    // With selection on, the pressed preview shows the selection colour; the owner restores the
    // previous preview's background.
    if (enablesel && m_device)
        m_device->setBackground(trelmo::kBtnBlkSelColor);
    invalidate();
    setFocus();
    updateWindow();
    // Copied before the owner is told, since the owner may destroy this preview.
    const cad::ObjectId block = blockid;
    if (ui::Window* target = owner())
        target->sendMessage(WM_BTNBLKVIEW, 0, ui::toLParam(this));
    // The owner may have destroyed this preview (a new page) while it was told.
    if (!ui::isWindow(this))
        return;
    AddTip();
    // With drag on, a quick click released within the wait stops here, while a held press drags
    // the name and still reports the block. With drag off, every click reports it.
    if (enabledrag && !DragBlockName())
        return;
    ui::Window* target = owner();
    // The block goes to the owner's owner, the window that holds the block view.
    if (ui::Window* holder = target ? target->owner() : nullptr)
        holder->sendMessage(WM_BTNLIST, 0, trelmo::BlkIdToLParam(block));
}

bool CBtnBlkView::DragBlockName() {
    // Blocks the thread for the wait, then looks for a left-button release already queued for this
    // window.
    ui::sleep(kDragWaitMs);
    ui::Message release;
    if (ui::peekMessage(release, this, ui::WmLButtonUp, ui::WmLButtonUp, false))
        return false;
    ui::DataSource source;
    // The block record's name is what gets dropped, as plain text with the copy effect.
    source.cacheText(ui::CfText, CKQBlk::GetBlkRecName(blockid));
    source.doDragDrop(ui::DropEffectCopy);
    return true;
}

void CBtnBlkView::OnLButtonUp() {
    ui::releaseCapture();
    if (enablepan)
        panning = false;
}

void CBtnBlkView::OnMButtonDown(ui::Point point) {
    setFocus();
    // The preview takes the focus even when orbiting is off.
    if (!enableorbit)
        return;
    orbiting = true;
    setCapture();
    lastpoint = point;
}

void CBtnBlkView::OnMButtonUp() {
    if (!enableorbit)
        return;
    orbiting = false;
    ui::releaseCapture();
}

void CBtnBlkView::OnRButtonDown() {
    setFocus();
    setCapture();
    // wParam 0 with the block id asks the owner for the enlarged preview; the release sends 1 to
    // close it.
    if (ui::Window* target = owner())
        target->sendMessage(WM_BTNBLKBIGVIEW, 0, trelmo::BlkIdToLParam(blockid));
}

void CBtnBlkView::OnRButtonUp() {
    setFocus();
    ui::releaseCapture();
    if (ui::Window* target = owner())
        target->sendMessage(WM_BTNBLKBIGVIEW, 1, ui::toLParam(this));
    // The tip is added again only if this window survived the owner's handling.
    if (ui::isWindow(this))
        AddTip();
}

void CBtnBlkView::Pan(ui::Point point) {
    const gfx::Camera& camera = m_view->camera();
    // Maps device pixels into eye coordinates: the viewing matrix times the inverse of the
    // world-to-device matrix.
    const geom::Matrix3d toEye =
        camera.viewingMatrix() * camera.worldToDeviceMatrix(m_device->width(), m_device->height()).inverse();
    // The move runs opposite to the mouse in x, and y is flipped for the downward window axis, so
    // dragging 10 pixels right gives (-10, 0, 0) before the transform.
    const geom::Vector3d move{static_cast<double>(lastpoint.x - point.x),
                              static_cast<double>(point.y - lastpoint.y), 0};
    m_view->camera().dolly(move.transformedBy(toEye));
}

void CBtnBlkView::Orbit(ui::Point point) {
    const gfx::Viewport viewport = m_view->viewport();
    const int width = viewport.maxX - viewport.minX + 1;
    const int height = viewport.maxY - viewport.minY + 1;
    // The centre is truncated to whole pixels: a viewport from 0 to 99 gives width 100 and cx 50,
    // and a square one gives radius 40.
    const double cx = static_cast<int>(width / 2.0 + viewport.minX);
    const double cy = static_cast<int>(height / 2.0 + viewport.minY);
    const double radius = 0.4 * std::min(width, height);
    const geom::Vector3d from = trackballPoint(lastpoint, cx, cy, radius);
    const geom::Vector3d to = trackballPoint(point, cx, cy, radius);
    // Both trackball points have unit length, so the cross product points along the rotation axis
    // and its length is the sine of the angle between them.
    const geom::Vector3d axis = from.crossProduct(to);
    const double length = axis.length();
    // Roll and pitch turn the camera so the axis lines up with the one orbit turns about; the
    // rotation is applied, then both are undone in reverse order.
    const double roll = std::atan2(axis.x, axis.y);
    const double pitch =
        length == 0 ? std::numbers::pi / 2 : std::acos(axis.z / length) + std::numbers::pi / 2;
    // min keeps asin inside its domain when rounding lifts the length above 1.
    const double amount = std::asin(std::min(length, 1.0));
    gfx::Camera& camera = m_view->camera();
    camera.roll(roll);
    camera.orbit(0, pitch);
    camera.orbit(amount, 0);
    camera.orbit(0, -pitch);
    camera.roll(-roll);
}

void CBtnBlkView::OnMouseMove(ui::Point point) {
    if (!m_view || (!panning && !orbiting))
        return;
    // Panning wins when both flags are set.
    if (panning)
        Pan(point);
    else
        Orbit(point);
    Repaint();
    // Each move is measured from the previous event, not from the press.
    lastpoint = point;
}

bool CBtnBlkView::OnMouseWheel(short delta) {
    // False lets the default procedure handle the wheel; with zoom off, the wheel is still
    // swallowed.
    if (!m_view)
        return false;
    if (!enablezoom)
        return true;
    // Any negative delta zooms by 0.8, and anything else, zero included, by 1.2, whatever the size
    // of the wheel step.
    m_view->camera().zoom(delta < 0 ? 0.8 : 1.2);
    Repaint();
    return true;
}

ui::LResult CBtnBlkView::windowProc(unsigned message, ui::WParam wParam, ui::LParam lParam) {
    // Decoded for every message but used only by the mouse handlers, where lParam holds the
    // pointer position.
    const ui::Point point = ui::pointFromLParam(lParam);
    switch (message) {
    case ui::WmPaint:
        OnPaint();
        return 0;
    case ui::WmSize:
        // The low word is the new width and the high word the new height.
        OnSize(static_cast<int>(ui::loWord(static_cast<std::uintptr_t>(lParam))),
               static_cast<int>(ui::hiWord(static_cast<std::uintptr_t>(lParam))));
        return 0;
    case ui::WmLButtonDown:
        OnLButtonDown(point);
        return 0;
    case ui::WmLButtonUp:
        OnLButtonUp();
        return 0;
    case ui::WmMButtonDown:
        OnMButtonDown(point);
        return 0;
    case ui::WmMButtonUp:
        OnMButtonUp();
        return 0;
    case ui::WmRButtonDown:
        OnRButtonDown();
        return 0;
    case ui::WmRButtonUp:
        OnRButtonUp();
        return 0;
    case ui::WmMouseMove:
        OnMouseMove(point);
        return 0;
    case ui::WmMouseWheel:
        // The wheel delta is the signed high word of wParam.
        if (OnMouseWheel(static_cast<short>(ui::hiWord(wParam))))
            return 0;
        break;
    default:
        break;
    }
    return defaultWindowProc(message, wParam, lParam);
}
