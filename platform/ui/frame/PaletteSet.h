#pragma once
// Palette sets and their palettes (the host's dockable tool windows). A palette set is a window of
// the host's main frame with a name, a rectangle, the sides it may dock at, a floating rectangle and
// an opacity; it floats or is docked at a side of the frame, and is shown or hidden. It holds
// palettes, each a window with a name that holds child windows and controls; one palette is active
// at a time: it is the one shown, filling the set's client area, and it hears WM_SIZE whenever the
// set lays it out. A palette may host a dialog that fills it, laid out with it. A set may also hold
// child windows of its own beside its palettes. Modules derive
// their sets and palettes from these classes and handle their windows' messages as any window's.
//
// The scripted user reaches the controls of shown palette sets with the dialog actions
// (PaletteActions.h).

#include "ui/Window.h"

#include <string>
#include <vector>

namespace ui {

// A side of the host's main frame that a set docks at, or none while it floats.
enum class DockSide { Floating, Left, Top, Right, Bottom };

class Dialog;
class PaletteSet;

class Palette : public Window {
public:
    Palette() : Window(Deferred{}) {}
    ~Palette() override;

    // Creates the palette's window inside the set, hidden until it is the set's active palette;
    // false when it has a window already or the set has none.
    bool create(PaletteSet& set, std::string name);
    const std::string& name() const { return text(); }
    void setName(std::string name) { setText(std::move(name)); }
    // The set the palette was added to, or null.
    PaletteSet* paletteSet() const { return m_set; }

    // Creates the dialog (made with this palette as its parent, from a description with the child
    // style) as a modeless child that fills the palette's client area, now and whenever the palette
    // is resized, and shows it. False, with no window left, when the palette has no window or the
    // dialog cannot be made its child.
    bool hostDialog(Dialog& dialog);
    // The dialog hosted, while its window lives; null otherwise.
    Dialog* hostedDialog() const;

protected:
    // WM_SIZE lays the hosted dialog out over the client area, before the derived handling.
    LResult windowProc(unsigned message, WParam wParam, LParam lParam) override;

private:
    friend class PaletteSet;
    PaletteSet* m_set = nullptr;
    Dialog* m_hosted = nullptr;
};

class PaletteSet : public Window {
public:
    // The host's opacity of a set that lets nothing through.
    static constexpr int kOpaque = 100;

    PaletteSet();
    ~PaletteSet() override;

    // Creates the set's window with its name as text, in the parent (the host's main frame when
    // null), at the rectangle, with the window style and the host's palette-set style bits; shown
    // only when the style says visible. False when it has a window already.
    bool create(std::string name, unsigned style, const Rect& rect, Window* parent = nullptr,
                unsigned setStyle = 0);
    const std::string& name() const { return text(); }
    unsigned paletteSetStyle() const { return m_setStyle; }

    // Adds a palette created inside this set; the first one added becomes active. Returns its index,
    // or -1 for a palette without a window, of another set or added already.
    int addPalette(Palette& palette);
    int paletteCount() const { return static_cast<int>(m_palettes.size()); }
    Palette* palette(int index) const;
    Palette* activePalette() const { return m_active; }
    // Shows the palette in the set's client area and hides the one active before; false for a
    // palette the set does not hold.
    bool setActivePalette(Palette& palette);
    bool setActivePalette(int index);

    // The sides the set may dock at, as the host's docking-style bits; 0 until docking is enabled.
    void enableDocking(unsigned style) { m_dockingStyle = style; }
    unsigned dockingStyle() const { return m_dockingStyle; }
    // Where the set stands while it floats.
    void setFloatingRect(const Rect& rect) { m_floatingRect = rect; }
    const Rect& floatingRect() const { return m_floatingRect; }
    // Gives the set the docking state saved for it; no state is saved here, so it docks at the
    // default side. Remembered: wasRestored().
    void restoreControlBar(DockSide defaultSide);
    bool wasRestored() const { return m_restored; }
    // Docks the set at that side of its parent's client area, keeping its width (left, right) or
    // height (top, bottom), or floats it at its floating rectangle; false, with nothing changed,
    // while docking is not enabled or the set has no window.
    bool dockControlBar(DockSide side);
    DockSide dockSide() const { return m_dockSide; }

    // The opacity, 0 to 100 (kOpaque); false for a value outside.
    bool setOpacity(int opacity);
    int opacity() const { return m_opacity; }

protected:
    // WM_SIZE lays the active palette out over the client area, before the derived handling.
    LResult windowProc(unsigned message, WParam wParam, LParam lParam) override;

private:
    friend class Palette;
    void layOutActivePalette();

    std::vector<Palette*> m_palettes;
    Palette* m_active = nullptr;
    unsigned m_setStyle = 0;
    unsigned m_dockingStyle = 0;
    Rect m_floatingRect;
    DockSide m_dockSide = DockSide::Floating;
    bool m_restored = false;
    int m_opacity = kOpaque;
};

// Every palette set object, in the order they were made.
const std::vector<PaletteSet*>& paletteSets();

} // namespace ui
