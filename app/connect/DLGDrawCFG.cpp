/*
 * Builds the bundle-shape dialog in memory and runs it. The three shape values go through one
 * table of edit ids, keys, defaults and member pointers, so loading, saving, showing and reading
 * all loop over the same three entries. Typing in an edit updates its value and redraws the
 * preview at once. The preview scales d1, d2 and r to its width, then draws two bundle lines with
 * d1 and d2 dimensioned.
 */
#include "app/connect/DLGDrawCFG.h"

#include "entities/trays/facades/FBaseEnt.h"

#include "toolkit/KQT.h"

#include "os/CleanupFailure.h"
#include "os/NumberText.h"
#include "ui/controls/Cursor.h"
#include "ui/controls/Edit.h"
#include "ui/dc/DeviceContext.h"
#include "ui/dialog/ModelessDialogs.h"

#include <cmath>
#include <numbers>
#include <vector>

namespace {

constexpr const char* kSection = "BLKCONNLINE";
// The edits in order with their settings keys and defaults.
struct ShapeValue {
    int control;
    const char* key;
    const char* fallback;
    // A pointer to the member the entry fills, so one loop serves d1, d2 and r alike.
    double DLGDrawCFG::*value;
};
constexpr ShapeValue kShape[] = {
    {DLGDrawCFG::kFirstLength, "MD1", "500", &DLGDrawCFG::d1},
    {DLGDrawCFG::kSpacing, "MD2", "300", &DLGDrawCFG::d2},
    {DLGDrawCFG::kRadius, "MDR", "0", &DLGDrawCFG::r},
};

// The two preview lines run level at these heights and bend up to the top edge.
constexpr int kFirstLineY = 33;
constexpr int kSecondLineY = 66;
// The dimensions' line and labels.
constexpr int kDimensionY = 16;
constexpr int kLabelY = 4;
const ui::ColorRef kDimensionColour = ui::rgb(255, 0, 255);
// Points a quarter arc of the preview is drawn through.
constexpr int kArcSteps = 8;

// A preview line: level from the left edge to x, a quarter arc of the radius up to the right, then
// straight up to the top edge.
std::vector<ui::Point> previewLine(int y, int x, int radius) {
    std::vector<ui::Point> points{{0, y}};
    // With no radius only step 0 runs, giving the single corner point (x, y). Example: y 33, x 50,
    // radius 20 gives (0,33), then arc points from (50,33) to (70,13), then (70,0).
    for (int step = 0; step <= (radius > 0 ? kArcSteps : 0); ++step) {
        const double turn = std::numbers::pi / 2 * step / kArcSteps;
        points.push_back({x + static_cast<int>(std::lround(radius * std::sin(turn))),
                          y - radius + static_cast<int>(std::lround(radius * std::cos(turn)))});
    }
    points.push_back({x + radius, 0});
    return points;
}

} // namespace

ui::DialogTemplate drawConfigDialogTemplate() {
    const unsigned edit = ui::WsTabStop | unsigned{ui::EsAutoHScroll};
    return {"配置",
            ui::rectAt(0, 0, 160, 180),
            ui::WsPopup | ui::WsCaption,
            {{-1, ui::kStaticKind, "d1=", ui::rectAt(8, 110, 24, 14), 0},
             {DLGDrawCFG::kFirstLength, ui::kEditKind, "", ui::rectAt(36, 108, 110, 18), edit},
             {-1, ui::kStaticKind, "d2=", ui::rectAt(8, 132, 24, 14), 0},
             {DLGDrawCFG::kSpacing, ui::kEditKind, "", ui::rectAt(36, 130, 110, 18), edit},
             {-1, ui::kStaticKind, "  r=", ui::rectAt(8, 154, 24, 14), 0},
             {DLGDrawCFG::kRadius, ui::kEditKind, "", ui::rectAt(36, 152, 110, 18), edit}}};
}

DLGDrawCFG::DLGDrawCFG(ui::Window* parent) : Dialog(kTemplateId, parent) {
    for (const ShapeValue& each : kShape)
        this->*each.value = os::parseDouble(FCDataFile::ini_DEFString(each.fallback, each.key, kSection));
}

DLGDrawCFG::~DLGDrawCFG() {
    // Saves the members, which the edit changes and the keep-focus query keep in step with the
    // edits, so the last typed values are stored.
    os::cleanUp([this] {
        for (const ShapeValue& each : kShape)
            FCDataFile::ini_SETString(KQT::double2str(this->*each.value, 2), each.key, kSection);
    });
}

bool DLGDrawCFG::onInitDialog() {
    for (const ShapeValue& each : kShape)
        setDlgItemText(each.control, KQT::double2str(this->*each.value, 0));
    return true;
}

void DLGDrawCFG::readControls() {
    for (const ShapeValue& each : kShape)
        this->*each.value = os::parseDouble(dlgItemText(each.control));
}

ui::LResult DLGDrawCFG::windowProc(unsigned message, ui::WParam wParam, ui::LParam lParam) {
    // The high word carries the notification and the low word the control id. Only the three shape
    // edits are handled here; changes in other controls fall through to the default procedure.
    if (message == ui::WmCommand && ui::hiWord(wParam) == ui::EnChange) {
        for (const ShapeValue& each : kShape) {
            if (static_cast<int>(ui::loWord(wParam)) != each.control)
                continue;
            this->*each.value = os::parseDouble(dlgItemText(each.control));
            // Draws straight away on the client area instead of waiting for a paint message.
            ui::ClientDC dc(*this);
            paintPreview(dc);
            return 0;
        }
    }
    if (message == ui::WmPaint) {
        ui::PaintDC dc(*this);
        paintPreview(dc);
        return 0;
    }
    if (message == ui::WmKeepFocus) {
        const ui::Rect window = windowRect();
        const ui::Point cursor = ui::cursorPos();
        // The bounds are half-open, so a cursor on the right or bottom edge counts as outside.
        if (cursor.x >= window.left && cursor.x < window.right && cursor.y >= window.top &&
            cursor.y < window.bottom)
            return 1;
        readControls();
        return 0;
    }
    return Dialog::windowProc(message, wParam, lParam);
}

void DLGDrawCFG::paintPreview(ui::DeviceContext& dc) const {
    dc.fillSolidRect({0, 0, kPreviewWidth, kPreviewHeight}, ui::rgb(0, 0, 0));
    // The total counts d2 twice, though only one spacing is drawn, which leaves about one spacing
    // of room to the right of the second line. Example: d1 500, d2 300, r 0 give a scale of
    // 150/1100, so e is 68 and h is 40, with bends at x 68 and 108.
    const double whole = d1 + 2 * d2 + r;
    // Without a positive total there is no scale to draw the bundle at.
    if (whole <= 0)
        return;
    const double scale = kPreviewWidth / whole;
    const int e = static_cast<int>(d1 * scale);
    const int f = static_cast<int>(r * scale);
    const int h = static_cast<int>(d2 * scale);
    const ui::Pen previous = dc.selectPen({ui::PsSolid, 2, ui::rgb(255, 255, 255)});
    dc.polyline(previewLine(kFirstLineY, e, f));
    dc.polyline(previewLine(kSecondLineY, e + h, f));
    dc.selectPen({ui::PsSolid, 2, kDimensionColour});
    const ui::Font font = dc.selectFont({"宋体", 13, ui::FwNormal});
    const ui::ColorRef text = dc.setTextColor(kDimensionColour);
    const ui::BackgroundMode mode = dc.setBkMode(ui::Transparent);
    dc.moveTo({0, kDimensionY});
    dc.lineTo({e, kDimensionY});
    dc.textOut({e / 2 - 2, kLabelY}, "d1");
    // The d2 dimension spans the gap between the two lines' vertical runs, which stand at e + f
    // and e + h + f.
    dc.moveTo({e + f, kDimensionY});
    dc.lineTo({e + f + h, kDimensionY});
    dc.textOut({e + f + h / 2 - 2, kLabelY}, "d2");
    // Restores the context in reverse order of the changes, so the caller's pen, font, colour and
    // mode are back in place on return.
    dc.setBkMode(mode);
    dc.setTextColor(text);
    dc.selectFont(font);
    dc.selectPen(previous);
}
