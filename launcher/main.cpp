// korva: the product's desktop entry point. It starts the host through automation with the product's
// application loaded, and ends (README.md).

#include "launcher/LauncherApp.h"

namespace {

CLauncherApp theApp;

} // namespace

int main() {
    theApp.InitInstance();
    return 0;
}
