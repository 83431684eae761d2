/*
 * Implements the preview graphics system. Devices hold their pixel size and the views added to
 * them, and each view keeps the block records added under models. A view renders them by recording
 * each block's contents, then fitting the camera's field around its target onto an image of its
 * device's size over the device's background. renderToPng encodes that image and replaces the file
 * with it. A view has to be added to a device before it can render or report a viewport.
 */
#include "hostapp/display/GraphicsSystem.h"

#include "cad/graphics/GraphicsRecorder.h"
#include "gfx/PngFile.h"
#include "gfx/Renderer.h"
#include "os/Files.h"

#include <algorithm>

namespace gfx {

void Device::onSize(int width, int height) {
    m_width = width;
    m_height = height;
}

void Device::add(View* view) {
    // Null and already-added views are skipped, so a view is listed once; adding also sets the
    // view's back pointer, through View's friend access.
    if (view && std::find(m_views.begin(), m_views.end(), view) == m_views.end()) {
        m_views.push_back(view);
        view->m_device = this;
    }
}

bool Device::erase(View* view) {
    const auto it = std::find(m_views.begin(), m_views.end(), view);
    if (it == m_views.end())
        return false;
    m_views.erase(it);
    // Clearing the back pointer makes the view's viewport empty and its render return nothing.
    view->m_device = nullptr;
    return true;
}

void View::add(cad::ObjectId block, Model* model) {
    m_items.push_back({block, model});
}

void View::erase(Model* model) {
    // A null model matches every item, so erase(nullptr) empties the view.
    std::erase_if(m_items, [model](const Item& item) { return !model || item.model == model; });
}

std::vector<cad::ObjectId> View::blocks() const {
    std::vector<cad::ObjectId> blocks;
    for (const Item& item : m_items)
        blocks.push_back(item.block);
    return blocks;
}

Viewport View::viewport() const {
    if (!m_device)
        return {};
    // Both edges are inside, so a 200 by 100 device gives (0, 0)-(199, 99).
    return {0, 0, m_device->width() - 1, m_device->height() - 1};
}

std::optional<Image> View::render() const {
    if (!m_device || m_device->width() <= 0 || m_device->height() <= 0)
        return std::nullopt;
    cad::GraphicsRecorder recorder;
    for (const Item& item : m_items)
        recorder.drawBlockContents(item.block);
    Sheet sheet = Sheet::image(m_device->width(), m_device->height());
    sheet.background = m_device->background();
    // The field around the target, in plan; a field without width or height (a horizontal or
    // vertical line) is shown as a square, and one without either as a unit square.
    double width = m_camera.fieldWidth();
    double height = m_camera.fieldHeight();
    // For example, a 0 by 4 field becomes 4 by 4, and a 0 by 0 field becomes 1 by 1.
    if (width <= 0 && height <= 0)
        width = height = 1;
    if (width <= 0)
        width = height;
    if (height <= 0)
        height = width;
    const geom::Point3d& target = m_camera.target();
    Placement placement;
    placement.windowCorner1 = {target.x - width / 2, target.y - height / 2};
    placement.windowCorner2 = {target.x + width / 2, target.y + height / 2};
    // A preview draws hairlines: line weights would swamp a small picture.
    placement.lineWeights = false;
    return renderToImage(recorder.graphics(), sheet, placement);
}

bool View::renderToPng(const std::string& path) const {
    const std::optional<Image> image = render();
    if (!image)
        return false;
    const std::optional<std::string> png = writePng(*image);
    // False when nothing renders, when encoding fails, or when replaceFile reports failure.
    return png && os::replaceFile(path, *png);
}

GraphicsManager* graphicsManager() {
    static GraphicsManager manager;
    return &manager;
}

} // namespace gfx
