#pragma once
// What the rooms tests share: a fresh drawing, room texts of height 100, drawing frames (a
// rectangle block tagged with frame data), the room-number lines of model space and what their
// lists name, and the running of one room-numbering operation with a script.

#include "VossikFixture.h"

#include "app/rooms/CRoomNumLine.h"

#include "cad/Database.h"
#include "geom/Point3d.h"

#include <string>
#include <vector>

class RoomsTest : public testsupport::VossikHost {
protected:
    void SetUp() override;

    static cad::Database& db();
    // A text of height 100 with its insertion point at `at`.
    static cad::ObjectId roomText(const std::string& text, const geom::Point3d& at);
    // A drawing frame: a reference of a 10000 x 5000 rectangle block at `at`, tagged with frame data
    // of that floor.
    static cad::ObjectId frame(const std::string& floor, const geom::Point3d& at);
    // Runs one operation of a new worker with the script as the user's answers; the resources
    // balance after.
    static void run(void (CRoomNumLine::*operation)(), const std::string& script);

    // The middle of an entity's extents, as a point answer ("x,y\n").
    static std::string at(cad::ObjectId id);
    static std::string at(const geom::Point3d& point);
    // The room-number lines of model space in drawing order.
    static std::vector<cad::ObjectId> lines();
    // The texts of the room texts a line lists, in its order.
    static std::vector<std::string> rooms(cad::ObjectId line);
    // The texts of the number texts a line lists, each checked to stand at its vertex.
    static std::vector<std::string> numbers(cad::ObjectId line);
    // How many number texts model space holds: the texts not placed by their insertion point.
    static int numberTexts();
    static std::vector<geom::Point3d> vertices(cad::ObjectId line);
};
