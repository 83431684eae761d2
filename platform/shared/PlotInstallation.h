#pragma once
// What the host's installation offers for plotting: its plot devices with the paper names each
// takes, its plot-style tables and the printers of the operating system.

#include <string>
#include <vector>

namespace shared {

struct PlotDevice {
    std::string name;
    // In the order the device lists them; empty for a device that names none (a virtual printer).
    std::vector<std::string> paperNames;
};

struct Printer {
    std::string name;
    std::string port;
    // Installed on this machine rather than shared from another.
    bool local = true;
};

struct PlotInstallation {
    std::vector<PlotDevice> devices;
    std::vector<std::string> styleTables;
    std::vector<Printer> printers;
    // Empty when the machine has no default printer.
    std::string defaultPrinter;
};

// The installation of a fresh host: the device "PDF" taking the papers "A4" to "A0" and the device
// "Fax" taking none, each a local printer ("PDF" the default one), and the style tables
// "monochrome.ctb" and "grayscale.ctb".
PlotInstallation standardPlotInstallation();

} // namespace shared
