#pragma once
// Quinsel's resources: the bar's dialog template and the tab strip's two menus, kept in the module's
// own resource module, and the ids they and their commands carry.

namespace os {
class ResourceModule;
}

// The bar: dialog template 200 (a child dialog of 186 x 11 units, no controls), bar id 1001; the tab
// strip inside it, control id 1002.
inline constexpr int kTabBarTemplate = 200;
inline constexpr int kTabBarId = 1001;
inline constexpr int kTabCtrlId = 1002;

// Menu 202, shown on a tab: "关闭", "关于". Menu 203, shown elsewhere on the strip: "新建", "打开",
// "关闭全部", "关于".
inline constexpr int kTabMenu = 202;
inline constexpr int kStripMenu = 203;

// The menus' commands (the first three are the host's file commands' ids).
inline constexpr unsigned kNewCommand = 57600;
inline constexpr unsigned kOpenCommand = 57601;
inline constexpr unsigned kCloseCommand = 57602;
inline constexpr unsigned kCloseAllCommand = 32776;
inline constexpr unsigned kAboutCommand = 32777;

// The module's resources, made on first use.
os::ResourceModule& QuinselResources();
