/*
 * Builds and takes down the number-line test ground. The constructor makes the scratch output
 * folder, saves the host's previous output folder and points the host at the scratch one, resets
 * the application, input and message boxes, and calls rxInit on both line classes. The destructor
 * resets and clears again and puts the saved folder back.
 */
#include "LineFixture.h"

#include "entities/lines/numbers/FNUMLine.h"
#include "entities/lines/numbers/FRoomLine.h"

#include "testing/Input.h"

#include "office/Application.h"
#include "os/PrivateProfile.h"
#include "shared/HostSettings.h"
#include "ui/MessageBox.h"

#include <filesystem>

namespace testsupport {

LineDrawing::LineDrawing() {
    std::filesystem::create_directory(outputFolder());
    m_previousOutput = shared::HostSettings::instance().outputFolder();
    shared::HostSettings::instance().setOutputFolder(outputFolder());
    office::Application::reset();
    clearInput();
    ui::clearShownMessageBoxes();
    FNUMLine::rxInit();
    FRoomLine::rxInit();
}

LineDrawing::~LineDrawing() {
    office::Application::reset();
    shared::HostSettings::instance().setOutputFolder(m_previousOutput);
    clearInput();
    ui::clearShownMessageBoxes();
}

std::string LineDrawing::setting(const char* section, const char* key) const {
    // A missing key gives "?", so a key stored with an empty value can be told apart from an
    // absent one.
    return os::readProfileString(settingsFile(), section, key).value_or("?");
}

cad::ObjectId LineDrawing::addNumberLine(const std::vector<geom::Point2d>& points,
                                         const std::vector<std::string>& countNames) {
    auto* line = new FNUMLine;
    line->getdef();
    for (const geom::Point2d& p : points)
        line->addVertexAt(line->numVerts(), p);
    line->setWeight(line->LW);
    line->setColorIndex(line->LC);
    // Records follow the names, not the points, so a shorter name list leaves the last vertices
    // without a record.
    for (const std::string& name : countNames) {
        FNUMdata record;
        record.countname = name;
        line->m_data.push_back(record);
    }
    return add(line);
}

} // namespace testsupport
