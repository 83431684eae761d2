#include "launcher/LauncherApp.h"

#include "launcher/HostLink.h"

bool CLauncherApp::InitInstance() {
    // The link, and every object it got, is released as it goes out of scope.
    HostLink link;
    if (link.Connect("16.1") || link.Connect("16.0") || link.Connect("16.2"))
        link.Run();
    return false;
}
