#pragma once
// The application object of a test-only module whose installation is the script's project folder:
// while it is loaded, Pardel's and the configuration store's module folder is "<project>/arx", so
// the settings land in the project's "KORVA.ini".

#include "entities/PardelFolders.h"

#include "config/CKQPath.h"

#include "hostapp/session/ModuleApp.h"
#include "shared/HostSettings.h"

#include <filesystem>
#include <string>

class ProjectInstallationApp : public cad::ModuleApp {
public:
    using ModuleApp::ModuleApp;

protected:
    cad::AppResult onInitApp(void* packet) override {
        const std::string folder = shared::HostSettings::instance().outputFolder() + "/arx";
        std::filesystem::create_directories(folder);
        FCOverrideModuleFolder(folder);
        CKQPath::overrideModuleFolder(folder);
        return ModuleApp::onInitApp(packet);
    }
    cad::AppResult onUnloadApp(void* packet) override {
        FCOverrideModuleFolder("");
        CKQPath::overrideModuleFolder("");
        return ModuleApp::onUnloadApp(packet);
    }
};
