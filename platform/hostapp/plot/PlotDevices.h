#pragma once
// The installation's plot devices, plot-style tables and printers as the host's plot settings and
// the operating system's printing list them, all read from the host's settings.

#include <string>
#include <string_view>
#include <vector>

namespace cad {

struct PrinterPort {
    std::string printerName;
    std::string portName;
};

// The plot device names, in the installation's order.
std::vector<std::string> plotDeviceNames();
// The plot-style table names, in the installation's order.
std::vector<std::string> plotStyleTableNames();
// The default printer's name; empty when there is none.
std::string defaultPrinterName();
// The printers installed on this machine with their ports, in the installation's order.
std::vector<PrinterPort> localPrinters();
// The paper names of the device of that name (letter case ignored, as printer names are); empty for
// an unknown device or one that names none. The port is taken as the operating system takes it,
// and does not change the answer.
std::vector<std::string> devicePaperNames(std::string_view device, std::string_view port);

} // namespace cad
