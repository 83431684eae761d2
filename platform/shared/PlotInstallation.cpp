/*
 * Builds a fresh copy of the standard installation on each call, used both as the settings'
 * default and by their reset.
 */
#include "shared/PlotInstallation.h"

namespace shared {

PlotInstallation standardPlotInstallation() {
    return {
        .devices = {{"PDF", {"A4", "A3", "A2", "A1", "A0"}}, {"Fax", {}}},
        .styleTables = {"monochrome.ctb", "grayscale.ctb"},
        .printers = {{"PDF", "PDF:"}, {"Fax", "FAX:"}},
        .defaultPrinter = "PDF",
    };
}

} // namespace shared
