#pragma once
// Shared ground of the editing-command tests: a new drawing current in the host, scripts run by the
// host loop, and the drawing read back as text: the shapes of model space (what an expected drawing
// built in code must match) and the full dump of every object (what undo must give back).

#include "testing/HostTest.h"

#include "cad/Database.h"
#include "cad/entities/Polyline.h"
#include "hostapp/session/HostLoop.h"

#include <string>
#include <vector>

// A module's class derived from the lightweight polyline that notes, in order, which of its
// virtuals the host called, and otherwise behaves as the polyline.
class RecordingPolyline : public cad::Polyline {
    CAD_RX_DECLARE(RecordingPolyline)
public:
    // The names of the virtuals called on any recording polyline since the last clear.
    static std::vector<std::string>& calls();

    cad::Status transformBy(const geom::Matrix3d& xform) override;
    cad::Status getTransformedCopy(const geom::Matrix3d& xform, cad::Entity*& copy) const override;
    cad::Status explode(std::vector<cad::Entity*>& pieces) const override;
    cad::Status getGripPoints(std::vector<geom::Point3d>& points) const override;
    cad::Status moveGripPointsAt(const std::vector<int>& indices, const geom::Vector3d& offset) override;
    cad::Status getOsnapPoints(cad::OsnapMode mode, int marker, const geom::Point3d& pick,
                               const geom::Point3d& last, const geom::Matrix3d& view,
                               std::vector<geom::Point3d>& points,
                               std::vector<int>& geometryIds) const override;
    void list() const override;
};

namespace testsupport {

// Model space's entities in drawing order, each as its entity list without what names the object
// itself (its name, handle and owner), reals to 6 decimals.
std::vector<std::string> shapesOf(cad::Database& db);
// Every object that is not erased, in handle order, as its handle and whole entity list with its
// extended data.
std::vector<std::string> fullDump(cad::Database& db);

// Entities for drawings built in code.
cad::Entity* line(double x1, double y1, double x2, double y2);
cad::Entity* circle(double x, double y, double radius);
cad::Entity* polyline(const std::vector<geom::Point2d>& points);
cad::Entity* recordingPolyline(const std::vector<geom::Point2d>& points);
// The shapes of model space of a drawing holding these entities, in order (it owns them then).
std::vector<std::string> shapesOfDrawing(const std::vector<cad::Entity*>& entities);

class EditCommandTest : public HostTest {
protected:
    // The recording polyline's class is registered while each suite runs, as a module does.
    static void SetUpTestSuite();
    static void TearDownTestSuite();
    void SetUp() override;
    // Runs the script in the host loop; the failure message, or "" when it ran to its end.
    std::string run(const std::string& script);

    cad::Database* db = nullptr;
    cad::HostLoop loop;
};

} // namespace testsupport
