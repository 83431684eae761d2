#include "app/core/StatusPanes.h"

#include "app/core/AutoTray.h"

#include "entities/trays/equipref/FNCRef.h"

#include "ui/frame/StatusBar.h"

#include <memory>
#include <string>

namespace {

// The host's pane styles of a switch that is on and off.
constexpr unsigned kPaneOn = 8;
constexpr unsigned kPaneOff = 2;
// The host's pane the module's panes follow.
constexpr const char* kModelPane = "模型";

// A pane that shows a switch and turns it over at a left click; the other clicks do nothing.
class CPaneItem : public ui::StatusPane {
public:
    CPaneItem(const std::string& text, const std::string& tooltip, bool on, void (*setSwitch)(bool))
        : m_on(on), m_setSwitch(setSwitch) {
        setToolTipText(tooltip);
        setEnabled(true);
        setVisible(true);
        showFlag();
        setText(text);
        setMinWidth(ui::StatusBar::application().textWidth(text));
    }

    void onLButtonDown(unsigned, ui::Point) override {
        m_on = !m_on;
        m_setSwitch(m_on);
        showFlag();
        ui::StatusBar::application().update();
    }

private:
    void showFlag() { setStyle(m_on ? kPaneOn : kPaneOff); }

    bool m_on;
    void (*m_setSwitch)(bool);
};

std::unique_ptr<CPaneItem> linkPane;
std::unique_ptr<CPaneItem> trayPane;

// After the last host pane "模型"; the left end without one.
int insertionIndex(const ui::StatusBar& bar) {
    int index = 0;
    for (int i = 0; i < bar.paneCount(); ++i)
        if (bar.pane(i)->text() == kModelPane)
            index = i + 1;
    return index;
}

} // namespace

void addStatusPanes() {
    ui::StatusBar& bar = ui::StatusBar::application();
    const int index = insertionIndex(bar);
    linkPane = std::make_unique<CPaneItem>("关联", "块和线是否自动关联", FNent_GetGL(), &FNent_SetGL);
    bar.insertPane(index, linkPane.get(), true);
    trayPane = std::make_unique<CPaneItem>("自动桥架", "连接块到桥架的时候是否自动找桥架", IsAutoTray(),
                                           &SetAutoTray);
    bar.insertPane(index, trayPane.get(), true);
}

void removeStatusPanes() {
    ui::StatusBar& bar = ui::StatusBar::application();
    for (std::unique_ptr<CPaneItem>* pane : {&trayPane, &linkPane}) {
        if (*pane)
            bar.removePane(pane->get());
        pane->reset();
    }
}
