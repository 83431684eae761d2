#pragma once
// The two status-bar panes, "自动桥架" and "关联", each showing and turning over a process-wide
// switch: whether connecting a block looks for a cable tray by itself (IsAutoTray), and whether
// blocks and lines associate automatically (Pardel's FNent_GetGL). Start-up adds them after the
// host's pane "模型" (at the left end without one), "自动桥架" before "关联"; shut-down takes them
// out again, so no pane handler of the module is called after it is unloaded.

void addStatusPanes();
void removeStatusPanes();
