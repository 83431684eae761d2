#pragma once
// The host's graphics system for previews: a manager that makes devices (one per window, sized to
// its client area, with a background colour), views with a camera, and models that group what is
// added to a view. A view shows block table records; what it shows is rendered on request to an
// image or a PNG file, seen in plan through the camera's target and field (see README.md).

#include "cad/ObjectId.h"
#include "gfx/Camera.h"
#include "gfx/Image.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace gfx {

// How a view draws its graphics; the previews draw wireframes in plan whatever the mode says.
enum class RenderMode { Optimized2D = 0, Wireframe, HiddenLine, FlatShaded, GouraudShaded };

class View;

// What is added to a view under one model can be erased from it together.
class Model {};

class Device {
public:
    Device(int width, int height) : m_width(width), m_height(height) {}
    int width() const { return m_width; }
    int height() const { return m_height; }
    void onSize(int width, int height);
    const Rgb& background() const { return m_background; }
    void setBackground(const Rgb& color) { m_background = color; }

    void add(View* view);
    bool erase(View* view);
    const std::vector<View*>& views() const { return m_views; }
    // Brings every view up to date: counts the updates (what a test can see of a repaint).
    void update() { ++m_updates; }
    int updates() const { return m_updates; }

private:
    int m_width;
    int m_height;
    Rgb m_background{255, 255, 255};
    std::vector<View*> m_views;
    int m_updates = 0;
};

// The viewport in device pixels, both edges inside.
struct Viewport {
    int minX = 0;
    int minY = 0;
    int maxX = 0;
    int maxY = 0;
};

class View {
public:
    Camera& camera() { return m_camera; }
    const Camera& camera() const { return m_camera; }
    RenderMode renderMode() const { return m_renderMode; }
    void setRenderMode(RenderMode mode) { m_renderMode = mode; }

    // Adds a block table record to show, under a model.
    void add(cad::ObjectId block, Model* model);
    // Erases what was added under the model; everything when the model is null.
    void erase(Model* model);
    std::vector<cad::ObjectId> blocks() const;

    // The device the view is on, set when the device adds it.
    Device* device() const { return m_device; }
    // The whole device, or an empty viewport without one.
    Viewport viewport() const;
    void invalidate() { ++m_invalidations; }
    int invalidations() const { return m_invalidations; }

    // What the view shows on its device: the blocks' entities in plan, the field around the target
    // fitted into the device's size over its background. Nothing without a device of some size.
    std::optional<Image> render() const;
    bool renderToPng(const std::string& path) const;

private:
    friend class Device;
    struct Item {
        cad::ObjectId block;
        Model* model = nullptr;
    };
    Camera m_camera;
    RenderMode m_renderMode = RenderMode::Optimized2D;
    std::vector<Item> m_items;
    Device* m_device = nullptr;
    int m_invalidations = 0;
};

// Makes views and deletes them.
class ViewFactory {
public:
    View* createView() { return new View; }
    void deleteView(View* view) { delete view; }
};

// The manager of the graphics system; there is one per process.
class GraphicsManager {
public:
    ViewFactory& factory() { return m_factory; }
    Device* createDevice(int width, int height) { return new Device(width, height); }
    void destroyDevice(Device* device) { delete device; }
    Model* createModel() { return new Model; }
    void destroyModel(Model* model) { delete model; }

private:
    ViewFactory m_factory;
};

// The host's graphics-system manager.
GraphicsManager* graphicsManager();

} // namespace gfx
