#pragma once
// CBtnBlkView: a child window of the window class "BtnBlkView" that previews one block table record
// through the host's graphics system, shows the block's name and description as a tooltip, can be
// panned, orbited and zoomed with the mouse and dragged out as text, and tells its owner of clicks
// with the registered messages "BtnBlkView", "BtnBlkBigView" and "BtnList", sent synchronously.

#include "cad/ObjectId.h"
#include "hostapp/display/GraphicsSystem.h"
#include "ui/Window.h"
#include "ui/controls/ToolTip.h"

#include <memory>
#include <string>

// The registered messages of the previews, registered when the library is loaded.
extern const unsigned WM_BTNBLKVIEW;
extern const unsigned WM_BTNBLKBIGVIEW;
extern const unsigned WM_BTNLIST;

namespace trelmo {

// The selection mark: the background of a selected preview.
inline constexpr gfx::Rgb kBtnBlkSelColor{12, 3, 114};

// An object id as a message parameter and back.
ui::LParam BlkIdToLParam(cad::ObjectId id);
cad::ObjectId BlkIdFromLParam(ui::LParam lParam);

} // namespace trelmo

class CBtnBlkView : public ui::Window {
public:
    CBtnBlkView();
    ~CBtnBlkView() override;

    // The child window of class "BtnBlkView" without a title; nonzero on success.
    int Create(const ui::Rect& rect, ui::Window* parent, int id, unsigned style);
    // Registers "BtnBlkView" once: 1 when registered or already there, 0 when registering fails.
    static int RegisterWindowClass();

    // Makes the tooltip (active by enabletooltip) and, when they do not exist yet, the graphics
    // objects: a device for this window sized to its client area, a view on it and a model.
    void init();
    void SetBlockViewId(cad::ObjectId id);
    cad::ObjectId GetBlockViewId() const { return blockid; }
    // Erases everything from the view and destroys the model.
    void erasePreview();
    // Takes the view off the device and releases view, model and device.
    void clearAll();

    void SetEnableSel(int enable) { enablesel = enable; }
    void SetEnableOrbit(int enable) { enableorbit = enable; }
    void SetEnablePan(int enable) { enablepan = enable; }
    void SetEnableZoom(int enable) { enablezoom = enable; }
    void SetEnableDrag(int enable) { enabledrag = enable; }
    void SetEnableTooltip(int enable);
    void SetRenderMode(gfx::RenderMode mode);
    // Gives the device the model-space background of the host's current colours (how a preview
    // that is not selected looks); false when the host cannot give its colours.
    bool ShowModelBackground();

    gfx::Device* device() const { return m_device; }
    gfx::View* view() const { return m_view; }
    gfx::Model* model() const { return m_model; }
    ui::ToolTip* GetToolTip() const { return tooltip.get(); }

    bool preTranslateMessage(ui::Message& message) override;

    int enablesel = 0;
    int enableorbit = 0;
    int enablepan = 0;
    int enablezoom = 0;
    int enabledrag = 0;
    int enabletooltip = 1;
    bool orbiting = false;
    bool panning = false;
    ui::Point lastpoint;
    cad::ObjectId blockid;

protected:
    ui::LResult windowProc(unsigned message, ui::WParam wParam, ui::LParam lParam) override;

private:
    void OnPaint();
    void OnSize(int width, int height);
    void OnLButtonDown(ui::Point point);
    void OnLButtonUp();
    void OnMButtonDown(ui::Point point);
    void OnMButtonUp();
    void OnRButtonDown();
    void OnRButtonUp();
    void OnMouseMove(ui::Point point);
    bool OnMouseWheel(short delta);
    // The tooltip text of the block shown: its name, and " <description>" when it has one.
    std::string TipText() const;
    void AddTip();
    // Offers the block's name as text and runs the drag loop; false when the button came up
    // within the wait and no drag started.
    bool DragBlockName();
    void Orbit(ui::Point point);
    void Pan(ui::Point point);
    void Repaint();

    gfx::GraphicsManager* m_manager = nullptr;
    gfx::ViewFactory* m_factory = nullptr;
    gfx::Device* m_device = nullptr;
    gfx::View* m_view = nullptr;
    gfx::Model* m_model = nullptr;
    std::unique_ptr<ui::ToolTip> tooltip;
};
