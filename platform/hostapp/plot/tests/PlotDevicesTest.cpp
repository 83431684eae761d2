// The plot devices, style tables and printers the host's settings give.

#include "hostapp/plot/PlotDevices.h"
#include "testing/HostTest.h"

#include <gtest/gtest.h>

namespace {

using namespace cad;
using Names = std::vector<std::string>;

using PlotDevices = testsupport::HostTest;

TEST_F(PlotDevices, AFreshHostHasTheStandardInstallation) {
    // A reset host has two devices and two style tables, with PDF as the default printer;
    // localPrinters gives two entries, the first being PDF on port "PDF:".
    EXPECT_EQ(plotDeviceNames(), (Names{"PDF", "Fax"}));
    EXPECT_EQ(plotStyleTableNames(), (Names{"monochrome.ctb", "grayscale.ctb"}));
    EXPECT_EQ(defaultPrinterName(), "PDF");
    const std::vector<PrinterPort> printers = localPrinters();
    ASSERT_EQ(printers.size(), 2u);
    EXPECT_EQ(printers[0].printerName, "PDF");
    EXPECT_EQ(printers[0].portName, "PDF:");
}

// The device name is matched ignoring case but whole ("PD" finds nothing). A known device may
// still have no papers, as Fax shows, and an empty name gives none.
TEST_F(PlotDevices, PaperNamesAreTheDevicesOwn) {
    const struct {
        const char* device;
        const char* port;
        Names papers;
    } cases[] = {
        {"PDF", "PDF:", {"A4", "A3", "A2", "A1", "A0"}},
        {"pdf", "", {"A4", "A3", "A2", "A1", "A0"}},
        // The port never changes the answer, even another printer's.
        {"PDF", "FAX:", {"A4", "A3", "A2", "A1", "A0"}},
        {"Fax", "FAX:", {}},
        {"PD", "PDF:", {}},
        {"", "", {}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(devicePaperNames(c.device, c.port), c.papers) << c.device << " " << c.port;
}

TEST_F(PlotDevices, TheSettingsDecideAndAResetRestoresTheStandardOnes) {
    // The installation replaces every list: here one device with one paper, no style tables and an
    // empty default printer.
    shared::HostSettings::instance().setPlotInstallation({
        .devices = {{"Plotter", {"Roll"}}},
        .styleTables = {},
        .printers = {{"Office", "LPT1:", true}, {"Shared", "\\\\server\\queue", false}},
        .defaultPrinter = "",
    });
    EXPECT_EQ(plotDeviceNames(), (Names{"Plotter"}));
    EXPECT_TRUE(plotStyleTableNames().empty());
    EXPECT_EQ(defaultPrinterName(), "");
    // Only the printer whose third field is true, "Office", is listed.
    const std::vector<PrinterPort> printers = localPrinters();
    ASSERT_EQ(printers.size(), 1u);
    EXPECT_EQ(printers[0].printerName, "Office");
    // The device is found ignoring case here too.
    EXPECT_EQ(devicePaperNames("PLOTTER", "LPT1:"), (Names{"Roll"}));

    // Resetting the host brings back the standard installation.
    testsupport::resetHost();
    EXPECT_EQ(plotDeviceNames(), (Names{"PDF", "Fax"}));
}

} // namespace
