/*
 * Reads the plot installation from the host settings on every call and copies out names, printers
 * or paper lists. Nothing is kept between calls, so a change to the settings shows at the next
 * one.
 */
#include "hostapp/plot/PlotDevices.h"

#include "os/AsciiCase.h"
#include "shared/HostSettings.h"

namespace cad {

namespace {

const shared::PlotInstallation& installation() {
    return shared::HostSettings::instance().plotInstallation();
}

} // namespace

std::vector<std::string> plotDeviceNames() {
    std::vector<std::string> names;
    for (const shared::PlotDevice& device : installation().devices)
        names.push_back(device.name);
    return names;
}

std::vector<std::string> plotStyleTableNames() {
    return installation().styleTables;
}

std::string defaultPrinterName() {
    return installation().defaultPrinter;
}

// Printers not marked local are skipped, and the rest keep their order.
std::vector<PrinterPort> localPrinters() {
    std::vector<PrinterPort> printers;
    for (const shared::Printer& printer : installation().printers)
        if (printer.local)
            printers.push_back({printer.name, printer.port});
    return printers;
}

std::vector<std::string> devicePaperNames(std::string_view device, std::string_view /*port*/) {
    // The first device whose name matches, ignoring case, answers. A later device whose name
    // differs only in case is never reached.
    for (const shared::PlotDevice& candidate : installation().devices)
        if (os::equalsIgnoringCase(candidate.name, device))
            return candidate.paperNames;
    return {};
}

} // namespace cad
