#pragma once
// What the networks folder's tests share: the blocks folder's scratch project, its boxes
// "308-端子箱" configured for system "PDS" and speakers "301-吸顶喇叭出线盒" not configured, trays
// tagged as the system draws them, floor connection blocks, wiring tables set in code, commands run
// as the user starts them and the counting lines read back.

#include "BlocksFixture.h"

#include "entities/lines/counting/FCountData.h"

#include "cad/ObjectId.h"
#include "geom/Point3d.h"

#include <string>
#include <vector>

namespace testsupport {

using Points = std::vector<geom::Point3d>;

// A counting line as the drawing holds it.
struct CountingLine {
    Points vertices;
    FCountData data;
};

class NetworksHost : public BlocksHost {
protected:
    void SetUp() override;

    // A tray through the points, flagged as the trays the system draws are (kTrayXData).
    static cad::ObjectId addTray(const Points& points);
    // The library's "桥架连接点" at the point, tagged "DEVERERECONN".
    static cad::ObjectId addConnectionBlock(const geom::Point3d& at);
    // The block-line and pipe-line tables of the configuration store.
    static void setWiringTables(const Rows& blockLines, const Rows& pipeLines);
    // The answer that picks the entity (at its first vertex or position).
    static std::string pick(cad::ObjectId entity);
    // Feeds the script and runs the command as the user starts it; the command gives back the
    // resources and selection sets it took.
    void run(const std::string& command, const std::string& script);
    // The counting lines of model space, in drawing order.
    static std::vector<CountingLine> countingLines();
};

void expectPoints(const Points& actual, const Points& expected);

} // namespace testsupport
