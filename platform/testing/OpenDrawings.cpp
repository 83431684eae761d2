/*
 * Makes saved drawings and lists open ones through the host's document manager. A failed save is
 * recorded as a test failure tagged with the drawing's name, and the document is still returned.
 */
#include "OpenDrawings.h"

#include "hostapp/session/DocumentManager.h"
#include "hostapp/session/DrawingCommands.h"

#include <gtest/gtest.h>

namespace testsupport {

cad::Document* savedDrawing(const std::string& name) {
    cad::Document* document = cad::newDrawing();
    EXPECT_EQ(cad::DocumentManager::instance().saveDocument(document, cad::drawingPath(name)),
              cad::Status::Ok)
        << name;
    return document;
}

std::vector<std::string> openDrawingNames() {
    std::vector<std::string> names;
    for (const cad::Document* document : cad::DocumentManager::instance().documents())
        names.push_back(document->fileName().substr(document->fileName().find_last_of('/') + 1));
    return names;
}

} // namespace testsupport
