#pragma once
// The host's settings: where modules are loaded from, the output (project) folder in which the
// system's fixed Windows paths land, and what the installation offers for plotting.

#include "shared/PlotInstallation.h"

#include <string>

namespace shared {

class HostSettings {
public:
    static HostSettings& instance();

    // Modules are loaded from this folder only; empty until the host sets it.
    const std::string& moduleFolder() const { return m_moduleFolder; }
    void setModuleFolder(std::string folder) { m_moduleFolder = std::move(folder); }

    // The project folder: drawings named by relative paths in scripts and the system's fixed
    // paths are placed here.
    const std::string& outputFolder() const { return m_outputFolder; }
    void setOutputFolder(std::string folder) { m_outputFolder = std::move(folder); }

    // Plot devices, plot-style tables and printers; the standard installation until set.
    const PlotInstallation& plotInstallation() const { return m_plotInstallation; }
    void setPlotInstallation(PlotInstallation installation) { m_plotInstallation = std::move(installation); }

private:
    HostSettings() = default;
    std::string m_moduleFolder;
    std::string m_outputFolder;
    PlotInstallation m_plotInstallation = standardPlotInstallation();
};

} // namespace shared
