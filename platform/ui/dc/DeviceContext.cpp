/*
 * Records drawing calls as DrawOp values instead of rendering them. Each call copies the context's
 * current pen, brush, font, colours and background mode into a new op appended to its target list.
 * A memory context starts on its own list and can be pointed at a selected Bitmap's drawing.
 * Client and paint contexts append to a per-window list in a process-wide map, which windowDrawing
 * reads, clearWindowDrawing erases and the registered host-service reset empties. Region keeps a
 * polygon outline with its bounding box and an odd-crossings point test.
 */
#include "ui/dc/DeviceContext.h"

#include "shared/HostServices.h"
#include "ui/Window.h"

#include <algorithm>
#include <map>
#include <sstream>
#include <utility>

namespace ui {

namespace {

// Heap-allocated and never deleted, so the map is never destroyed at exit and stays usable from
// other static objects' destructors.
std::map<const Window*, std::vector<DrawOp>>& windowDrawings() {
    static auto* drawings = new std::map<const Window*, std::vector<DrawOp>>;
    return *drawings;
}

// getline drops a trailing newline, so "a\nb\n" gives two lines. Empty text still yields one empty
// line, so drawn text is never zero lines high.
std::vector<std::string> splitLines(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream stream(text);
    for (std::string line; std::getline(stream, line);)
        lines.push_back(line);
    if (lines.empty())
        lines.emplace_back();
    return lines;
}

} // namespace

Region Region::polygon(std::vector<Point> points) {
    Region region;
    region.m_points = std::move(points);
    return region;
}

// Corners run top-left, top-right, bottom-right, bottom-left. With the pixel-centre test in
// contains, the rect {0,0,2,2} holds pixels (0,0) to (1,1) but not (2,1).
Region Region::rectangle(const Rect& rect) {
    return polygon(
        {{rect.left, rect.top}, {rect.right, rect.top}, {rect.right, rect.bottom}, {rect.left, rect.bottom}});
}

// An empty region gives a default Rect. The right and bottom are the largest coordinates
// themselves, not one past them.
Rect Region::box() const {
    if (m_points.empty())
        return {};
    Rect box{m_points[0].x, m_points[0].y, m_points[0].x, m_points[0].y};
    for (const Point& point : m_points) {
        box.left = std::min(box.left, point.x);
        box.top = std::min(box.top, point.y);
        box.right = std::max(box.right, point.x);
        box.bottom = std::max(box.bottom, point.y);
    }
    return box;
}

bool Region::contains(Point point) const {
    // The alternate rule: a point is inside when a ray from it crosses the outline an odd number of
    // times. Pixel centres are tested, so a rectangle's right and bottom edges stay outside.
    const double x = point.x + 0.5;
    const double y = point.y + 0.5;
    bool inside = false;
    // j starts at the last point and trails i, so the last-to-first edge closes the outline. With
    // no points, size()-1 wraps, but i < 0 fails at once and the result is false.
    for (std::size_t i = 0, j = m_points.size() - 1; i < m_points.size(); j = i++) {
        const Point& a = m_points[i];
        const Point& b = m_points[j];
        // Only edges straddling the horizontal through y pass the first test, so b.y != a.y and
        // the division never divides by zero. The second test counts a crossing only when it lies
        // right of x.
        if ((a.y > y) != (b.y > y) && x < a.x + (y - a.y) * (b.x - a.x) / static_cast<double>(b.y - a.y))
            inside = !inside;
    }
    return inside;
}

// A memory context draws into its own list until a bitmap is selected.
DeviceContext::DeviceContext() : m_target(&m_own), m_memory(true) {}

// Draws append to `target`, which must outlive this context.
DeviceContext::DeviceContext(std::vector<DrawOp>& target) : m_target(&target) {}

// A context that is not a memory context refuses the bitmap and keeps its target. A null bitmap
// switches back to the context's own list. Either way, the previously selected bitmap is returned.
Bitmap* DeviceContext::selectBitmap(Bitmap* bitmap) {
    if (!m_memory)
        return nullptr;
    m_target = bitmap ? &bitmap->m_drawing : &m_own;
    return std::exchange(m_bitmap, bitmap);
}

// Shifts the source's ops so sourceOrigin lands at rect's top-left. For example, with rect.left 50
// and sourceOrigin.x 10, dx is 40 and an op at x 5 moves to 45. The rect, points and origin all
// move in every op, and nothing is clipped to rect.
void DeviceContext::bitBlt(const Rect& rect, const DeviceContext& source, Point sourceOrigin) {
    const int dx = rect.left - sourceOrigin.x;
    const int dy = rect.top - sourceOrigin.y;
    const auto moved = [dx, dy](Point point) { return Point{point.x + dx, point.y + dy}; };
    // Copied first: the source may be this context.
    const std::vector<DrawOp> operations = source.operations();
    for (DrawOp op : operations) {
        op.rect = {op.rect.left + dx, op.rect.top + dy, op.rect.right + dx, op.rect.bottom + dy};
        for (Point& point : op.points)
            point = moved(point);
        op.origin = moved(op.origin);
        m_target->push_back(std::move(op));
    }
}

// Snapshotting the state here means later select calls leave ops already recorded unchanged. The
// returned reference stays valid only until the next push onto the same list.
DrawOp& DeviceContext::record(DrawKind kind) {
    DrawOp& op = m_target->emplace_back();
    op.kind = kind;
    op.pen = m_pen;
    op.brush = m_brush;
    op.font = m_font;
    op.textColor = m_textColor;
    op.backgroundColor = m_bkColor;
    op.backgroundMode = m_bkMode;
    return op;
}

// Each selector returns the previous value so the caller can restore it.
Pen DeviceContext::selectPen(const Pen& pen) {
    return std::exchange(m_pen, pen);
}

Brush DeviceContext::selectBrush(const Brush& brush) {
    return std::exchange(m_brush, brush);
}

Font DeviceContext::selectFont(const Font& font) {
    return std::exchange(m_font, font);
}

ColorRef DeviceContext::setTextColor(ColorRef color) {
    return std::exchange(m_textColor, color);
}

ColorRef DeviceContext::setBkColor(ColorRef color) {
    return std::exchange(m_bkColor, color);
}

BackgroundMode DeviceContext::setBkMode(BackgroundMode mode) {
    return std::exchange(m_bkMode, mode);
}

Point DeviceContext::moveTo(Point point) {
    return std::exchange(m_position, point);
}

// Chains from the current position and moves it to the end point. polyline and polygon leave the
// position where it was.
void DeviceContext::lineTo(Point point) {
    record(DrawKind::Line).points = {m_position, point};
    m_position = point;
}

void DeviceContext::polyline(const std::vector<Point>& points) {
    record(DrawKind::Polyline).points = points;
}

void DeviceContext::polygon(const std::vector<Point>& points) {
    record(DrawKind::Polygon).points = points;
}

void DeviceContext::rectangle(const Rect& rect) {
    record(DrawKind::Rectangle).rect = rect;
}

// A hollow brush records nothing at all. Otherwise the op carries the brush's colour.
void DeviceContext::fillRect(const Rect& rect, const Brush& brush) {
    if (brush.hollow)
        return;
    DrawOp& op = record(DrawKind::FillRect);
    op.rect = rect;
    op.color = brush.color;
}

void DeviceContext::fillSolidRect(const Rect& rect, ColorRef color) {
    fillRect(rect, Brush{color});
}

void DeviceContext::frameRect(const Rect& rect, const Brush& brush) {
    if (brush.hollow)
        return;
    DrawOp& op = record(DrawKind::FrameRect);
    op.rect = rect;
    op.color = brush.color;
}

// The op keeps the outline's points and its bounding box as the rect.
void DeviceContext::fillRegion(const Region& region, const Brush& brush) {
    if (brush.hollow)
        return;
    DrawOp& op = record(DrawKind::FillRegion);
    op.points = region.points();
    op.rect = region.box();
    op.color = brush.color;
}

void DeviceContext::textOut(Point point, const std::string& text) {
    DrawOp& op = record(DrawKind::Text);
    op.text = text;
    op.origin = point;
    const Size size = textExtent(text);
    op.rect = rectAt(point.x, point.y, size.width, size.height);
}

// Width is the widest line's extent, and height is the font height times the line count.
// DtSingleLine keeps the text as one line even if it has newlines. With DtCalcRect nothing is
// drawn and only right and bottom change: two lines at font height 16 give bottom = top + 32.
int DeviceContext::drawText(const std::string& text, Rect& rect, unsigned format) {
    const std::vector<std::string> lines =
        (format & DtSingleLine) ? std::vector<std::string>{text} : splitLines(text);
    int width = 0;
    for (const std::string& line : lines)
        width = std::max(width, textExtent(line).width);
    const int height = m_font.height * static_cast<int>(lines.size());
    if (format & DtCalcRect) {
        rect.right = rect.left + width;
        rect.bottom = rect.top + height;
        return height;
    }
    Point origin{rect.left, rect.top};
    // Horizontal alignment uses the widest line. Vertical centring or bottom alignment applies
    // only with DtSingleLine: for a rect 40 high and a line of 16, DtVCenter puts origin.y at top
    // + 12.
    if (format & DtCenter)
        origin.x = rect.left + (rect.width() - width) / 2;
    else if (format & DtRight)
        origin.x = rect.right - width;
    if (format & DtSingleLine) {
        if (format & DtVCenter)
            origin.y = rect.top + (rect.height() - height) / 2;
        else if (format & DtBottom)
            origin.y = rect.bottom - height;
    }
    // The op keeps the caller's rect and format next to the computed origin.
    DrawOp& op = record(DrawKind::Text);
    op.text = text;
    op.rect = rect;
    op.format = format;
    op.origin = origin;
    return height;
}

Size DeviceContext::textExtent(const std::string& text) const {
    return ui::textExtent(m_font, text);
}

void DeviceContext::drawFrameControl(const Rect& rect, unsigned kind, unsigned state) {
    DrawOp& op = record(DrawKind::FrameControl);
    op.rect = rect;
    op.frameKind = kind;
    op.frameState = state;
}

void DeviceContext::drawImage(const Rect& rect, const gfx::Image& image) {
    DrawOp& op = record(DrawKind::Image);
    op.rect = rect;
    op.image = image;
}

// The window's entry in the shared map is created on first use, and drawing starts in the window's
// font.
ClientDC::ClientDC(Window& window) : DeviceContext(windowDrawings()[&window]) {
    selectFont(window.font());
}

// m_paintRect takes the update rect in the initialiser, before validate runs in the body.
PaintDC::PaintDC(Window& window)
    : DeviceContext(windowDrawings()[&window]), m_paintRect(window.updateRect()) {
    selectFont(window.font());
    window.validate();
}

// operator[] inserts an empty entry for a window that never drew, so reading also adds to the map.
const std::vector<DrawOp>& windowDrawing(const Window& window) {
    return windowDrawings()[&window];
}

void clearWindowDrawing(const Window& window) {
    windowDrawings().erase(&window);
}

namespace {

// Registered during static initialisation. Its reset empties every window's recorded drawing.
[[maybe_unused]] const bool kRegistered = shared::registerHostService({
    .name = "window drawings",
    .order = 105,
    .reset = [] { windowDrawings().clear(); },
    .snapshot = shared::noSnapshot,
});

} // namespace

} // namespace ui
