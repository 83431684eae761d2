#pragma once
// The recording device context: what the system draws on a window, a memory bitmap or a cell is
// kept in order as drawing operations (fills, frames, lines, polygons and regions, texts, frame
// controls, images) together with the pen, brush, font and colours in effect, so tests can check
// exactly what a paint rule drew. Nothing is rasterised.
//
// A memory context records into its own list, or into the bitmap selected into it; a bitmap's
// drawing is copied onto another context as the host copies pixels (bitBlt). A client context of a window and
// the paint context of a window's paint handler record into the window's drawing (windowDrawing), which keeps
// everything drawn on the window until it is cleared; the paint context validates the window.

#include "gfx/Image.h"
#include "ui/Message.h"
#include "ui/Rect.h"
#include "ui/dc/Color.h"
#include "ui/dc/Font.h"

#include <string>
#include <vector>

namespace ui {

class Window;

enum PenStyle : int {
    PsSolid = 0,
    PsDash = 1,
    PsDot = 2,
    PsNull = 5,
};

struct Pen {
    PenStyle style = PsSolid;
    int width = 1;
    ColorRef color = rgb(0, 0, 0);
    bool operator==(const Pen&) const = default;
};

struct Brush {
    ColorRef color = rgb(255, 255, 255);
    bool hollow = false; // a brush that fills nothing
    bool operator==(const Brush&) const = default;
};

enum BackgroundMode : int {
    Transparent = 1,
    Opaque = 2,
};

// The host's text format flags of drawText.
enum DrawTextFormat : unsigned {
    DtTop = 0x0000,
    DtLeft = 0x0000,
    DtCenter = 0x0001,
    DtRight = 0x0002,
    DtVCenter = 0x0004,
    DtBottom = 0x0008,
    DtWordBreak = 0x0010,
    DtSingleLine = 0x0020,
    DtExpandTabs = 0x0040,
    DtNoClip = 0x0100,
    DtCalcRect = 0x0400,
    DtNoPrefix = 0x0800,
    DtEndEllipsis = 0x8000,
};

// The host's frame-control kinds and states of drawFrameControl.
enum FrameControlKind : unsigned {
    DfcCaption = 1,
    DfcMenu = 2,
    DfcScroll = 3,
    DfcButton = 4,
};
enum FrameControlState : unsigned {
    DfcsButtonCheck = 0x0000,
    DfcsScrollUp = 0x0000,
    DfcsScrollDown = 0x0001,
    DfcsButtonPush = 0x0010,
    DfcsInactive = 0x0100,
    DfcsPushed = 0x0200,
    DfcsChecked = 0x0400,
    DfcsFlat = 0x4000,
};

// An area bounded by a polygon, inside by the alternate (even-odd) rule.
class Region {
public:
    Region() = default;
    static Region polygon(std::vector<Point> points);
    static Region rectangle(const Rect& rect);

    const std::vector<Point>& points() const { return m_points; }
    // The smallest rectangle holding the region (right and bottom exclusive); empty for no region.
    Rect box() const;
    bool contains(Point point) const;

private:
    std::vector<Point> m_points;
};

enum class DrawKind {
    FillRect,     // rect filled with color
    FrameRect,    // one-pixel frame of rect in color
    Rectangle,    // rect outlined with pen and filled with brush
    Line,         // points[0] to points[1] with pen
    Polyline,     // points with pen
    Polygon,      // closed points outlined with pen and filled with brush
    FillRegion,   // the region's points filled with color; rect is its box
    Text,         // text at origin (top-left of its first line); drawText also keeps rect and format
    FrameControl, // rect, frameKind, frameState
    Image,        // image stretched into rect
};

struct DrawOp {
    DrawKind kind = DrawKind::FillRect;
    Rect rect;
    std::vector<Point> points;
    ColorRef color = 0;
    Pen pen;
    Brush brush;
    std::string text;
    unsigned format = 0;
    Point origin;
    Font font;
    ColorRef textColor = 0;
    ColorRef backgroundColor = 0;
    BackgroundMode backgroundMode = Opaque;
    unsigned frameKind = 0;
    unsigned frameState = 0;
    gfx::Image image;
};

// A bitmap a memory device context draws into (`CreateCompatibleBitmap`): its size and what was drawn
// on it, kept as operations in its own coordinates.
class Bitmap {
public:
    Bitmap() = default;
    Bitmap(int width, int height) : m_size{width, height} {}
    Size size() const { return m_size; }
    const std::vector<DrawOp>& drawing() const { return m_drawing; }

private:
    friend class DeviceContext;
    Size m_size;
    std::vector<DrawOp> m_drawing;
};

class DeviceContext {
public:
    // A memory device context, compatible with any window: it records into its own list.
    DeviceContext();
    virtual ~DeviceContext() = default;
    DeviceContext(const DeviceContext&) = delete;
    DeviceContext& operator=(const DeviceContext&) = delete;

    // What was drawn through this context, in order (for a window context, the window's drawing).
    const std::vector<DrawOp>& operations() const { return *m_target; }

    // Selecting a pen, brush or font returns the one it replaces, so the caller can restore it.
    Pen selectPen(const Pen& pen);
    Brush selectBrush(const Brush& brush);
    Font selectFont(const Font& font);
    const Pen& pen() const { return m_pen; }
    const Brush& brush() const { return m_brush; }
    const Font& font() const { return m_font; }
    // Each setter returns the previous value.
    ColorRef setTextColor(ColorRef color);
    ColorRef setBkColor(ColorRef color);
    BackgroundMode setBkMode(BackgroundMode mode);
    ColorRef textColor() const { return m_textColor; }
    ColorRef bkColor() const { return m_bkColor; }

    // Lines from the current position with the selected pen; moveTo returns the old position.
    Point moveTo(Point point);
    void lineTo(Point point);
    void polyline(const std::vector<Point>& points);
    // Outlined with the pen and filled with the brush.
    void polygon(const std::vector<Point>& points);
    void rectangle(const Rect& rect);

    void fillRect(const Rect& rect, const Brush& brush);
    void fillSolidRect(const Rect& rect, ColorRef color);
    // A one-pixel frame inside the rectangle in the brush's colour.
    void frameRect(const Rect& rect, const Brush& brush);
    void fillRegion(const Region& region, const Brush& brush);

    // Text in the selected font and text colour; opaque mode fills behind it in the background
    // colour. textOut puts the text's top-left at the point.
    void textOut(Point point, const std::string& text);
    // Lays the text out in the rectangle by the format flags (lines split at line breaks; vertical
    // placement only for a single line) and returns its height. With DtCalcRect the rectangle's
    // right and bottom become those of the text and nothing is drawn.
    int drawText(const std::string& text, Rect& rect, unsigned format);
    Size textExtent(const std::string& text) const;

    void drawFrameControl(const Rect& rect, unsigned kind, unsigned state);
    void drawImage(const Rect& rect, const gfx::Image& image);

    // Selects a bitmap into a memory context: what is drawn afterwards goes onto it; null goes back
    // to the context's own list. Returns the bitmap selected before (null for none); a window's
    // context takes no bitmap and returns null.
    Bitmap* selectBitmap(Bitmap* bitmap);
    // Copies the source's drawing into the rectangle (`BitBlt` with `SRCCOPY`): the source's
    // operations, in order, moved so that the source's point `sourceOrigin` lands on the rectangle's
    // top-left corner. Nothing is clipped: the recording keeps every operation.
    void bitBlt(const Rect& rect, const DeviceContext& source, Point sourceOrigin);

protected:
    // A context that records into another list (a window's drawing).
    explicit DeviceContext(std::vector<DrawOp>& target);

private:
    DrawOp& record(DrawKind kind);

    std::vector<DrawOp> m_own;
    std::vector<DrawOp>* m_target;
    Bitmap* m_bitmap = nullptr;
    bool m_memory = false;
    Pen m_pen;
    Brush m_brush;
    Font m_font;
    ColorRef m_textColor = rgb(0, 0, 0);
    ColorRef m_bkColor = rgb(255, 255, 255);
    BackgroundMode m_bkMode = Opaque;
    Point m_position;
};

// A context that draws on a window's client area, in the window's font.
class ClientDC : public DeviceContext {
public:
    explicit ClientDC(Window& window);
};

// The context of a window's paint handler: it records the part that needed painting and marks the
// window painted.
class PaintDC : public DeviceContext {
public:
    explicit PaintDC(Window& window);
    const Rect& paintRect() const { return m_paintRect; }

private:
    Rect m_paintRect;
};

// Everything drawn on the window through its client and paint contexts, in order, until cleared.
const std::vector<DrawOp>& windowDrawing(const Window& window);
void clearWindowDrawing(const Window& window);

} // namespace ui
