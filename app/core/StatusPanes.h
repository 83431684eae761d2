#pragma once
// The two status-bar panes, "关联" and "自动桥架": start-up adds them and shut-down takes them out
// again, so no pane handler of the module is called after it is unloaded.

void addStatusPanes();
void removeStatusPanes();
