#pragma once
// The automatic-tray switch: whether connecting a block to a tray looks for the cable tray by
// itself. One value for the process, on at first; the status-bar pane "自动桥架" turns it over and
// the connection commands read it.

bool IsAutoTray();
void SetAutoTray(bool on);
