#include "hostapp/editor/DrawingViews.h"

#include "cad/ResBuf.h"
#include "cad/Vocabulary.h"
#include "hostapp/editor/DocumentViews.h"
#include "hostapp/editor/EntityPicking.h"
#include "hostapp/editor/SysVarTable.h"
#include "hostapp/session/DocManagerReactor.h"
#include "hostapp/session/DocumentManager.h"
#include "shared/HostServices.h"
#include "ui/frame/MainFrame.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <memory>

namespace cad {

namespace {

class DrawingView : public ui::Window {
public:
    DrawingView() : Window(Deferred{}) {
        const ui::Size size = drawingViewSize();
        create(&ui::mainFrame(), {0, 0, size.width, size.height}, 0, ui::WsChild | ui::WsVisible);
    }
};

// The views of the open documents; a document's goes as it closes.
class DrawingViewWindows : private DocManagerReactor {
public:
    static DrawingViewWindows& instance() {
        // Never destroyed, like the document manager it listens to.
        static auto* windows = new DrawingViewWindows;
        return *windows;
    }

    ui::Window* current() {
        const Document* document = DocumentManager::instance().currentDocument();
        if (!document)
            return nullptr;
        std::unique_ptr<DrawingView>& view = m_views[document];
        if (!view)
            view = std::make_unique<DrawingView>();
        return view.get();
    }

    bool holds(const ui::Window* window) const {
        return std::ranges::any_of(m_views,
                                   [window](const auto& entry) { return entry.second.get() == window; });
    }

private:
    DrawingViewWindows() { DocumentManager::instance().addReactor(this); }
    void documentToBeDestroyed(Document* document) override { m_views.erase(document); }

    std::map<const Document*, std::unique_ptr<DrawingView>> m_views;
};

// Drawing units per pixel of the current view.
double unitsPerPixel(const ViewState& view) {
    return view.height / std::max(drawingViewSize().height, 1);
}

// Where the world point shows on the current view, in pixels from the top-left corner, unrounded.
geom::Point2d pixelPosition(const geom::Point3d& world) {
    const ViewState view = DocumentViews::instance().currentView();
    const ui::Size size = drawingViewSize();
    const double scale = unitsPerPixel(view);
    const geom::Point3d display = world.transformedBy(view.worldToDisplay());
    return {size.width / 2.0 + (display.x - view.center.x) / scale,
            size.height / 2.0 - (display.y - view.center.y) / scale};
}

} // namespace

ui::Size drawingViewSize() {
    ResBuf size;
    size.restype = RTPOINT;
    if (SysVarTable::instance().getVar("SCREENSIZE", &size) != RTNORM)
        return {1, 1};
    return {static_cast<int>(std::lround(size.resval.rpoint[0])),
            static_cast<int>(std::lround(size.resval.rpoint[1]))};
}

ui::Window* currentDrawingView() {
    return DrawingViewWindows::instance().current();
}

bool isDrawingView(const ui::Window* window) {
    return window && DrawingViewWindows::instance().holds(window);
}

bool pixelToWorld(ui::Point pixel, geom::Point3d& world) {
    if (!DocumentManager::instance().currentDocument())
        return false;
    const ViewState view = DocumentViews::instance().currentView();
    const ui::Size size = drawingViewSize();
    const double scale = unitsPerPixel(view);
    const geom::Point3d display{view.center.x + (pixel.x - size.width / 2.0) * scale,
                                view.center.y + (size.height / 2.0 - pixel.y) * scale, 0};
    world = display.transformedBy(view.displayToWorld());
    return true;
}

bool worldToPixel(const geom::Point3d& world, ui::Point& pixel) {
    if (!DocumentManager::instance().currentDocument())
        return false;
    const geom::Point2d position = pixelPosition(world);
    // Far outside the screen a pixel still counts, up to what an int holds.
    const auto whole = [](double value) {
        return static_cast<int>(std::lround(std::clamp(value, -1e9, 1e9)));
    };
    pixel = {whole(position.x), whole(position.y)};
    return true;
}

bool viewShows(const geom::Point3d& world) {
    if (!DocumentManager::instance().currentDocument())
        return false;
    // The view's edges are shown: a drawing's limits fill its new view to the edges.
    constexpr double kRounding = 1e-6;
    const geom::Point2d position = pixelPosition(world);
    const ui::Size size = drawingViewSize();
    return position.x >= -kRounding && position.x <= size.width + kRounding && position.y >= -kRounding &&
           position.y <= size.height + kRounding;
}

double pointerPickAperture() {
    const double scale = unitsPerPixel(DocumentViews::instance().currentView());
    ResBuf pickBox;
    const double pickBoxPixels =
        SysVarTable::instance().getVar("PICKBOX", &pickBox) == RTNORM ? pickBox.resval.rint : 0;
    // From the pixel's centre to its corners, then the pick box beyond its edges.
    return std::max(kPickAperture, (std::sqrt(0.5) + pickBoxPixels) * scale);
}

namespace {

// Each document's view window goes as the document closes, and the document manager's reset
// closes them.
[[maybe_unused]] const bool kRegistered = shared::registerHostService({
    .name = "drawing views",
    .order = 30,
    .reset = shared::nothingToReset,
    .snapshot = shared::noSnapshot,
});

} // namespace

} // namespace cad
