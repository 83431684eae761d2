#pragma once
// What the blocks folder's tests share: the module (with Pardel) loaded on a new drawing of a scratch project
// whose library drawing "ZARADODI.dwg" holds "308-端子箱" (a closed rectangle (0,0)-(200,100)),
// "301-吸顶喇叭出线盒" (a circle of radius 150 about the origin), "999-未配置" (a line
// (0,0)-(100,0)) and the tray connection point "桥架连接点" (two lines crossing at the origin); the
// block table set in code; entities and placed blocks read back.

#include "VossikFixture.h"

#include "config/EntDB.h"
#include "entities/trays/equipref/FCRefInfo.h"

#include "cad/ResBuf.h"

#include <string>
#include <vector>

namespace testsupport {

inline constexpr const char* kBoxBlock = "308-端子箱";
inline constexpr const char* kSpeakerBlock = "301-吸顶喇叭出线盒";
inline constexpr const char* kUnconfiguredBlock = "999-未配置";
inline constexpr const char* kConnectionPointBlock = "桥架连接点";

// A placed block as the drawing holds it: position and rotation (radians, 0 to 2 pi).
struct Placement {
    geom::Point3d position;
    double rotation = 0;
};

class BlocksHost : public VossikHost {
public:
    // The project's library drawing.
    static std::string libraryPath();
    // A block-table record of that system, name and wall setting.
    static EntDB blockRecord(const std::string& system, const std::string& name, const std::string& wall);
    // Makes the records the block table, in order.
    static void configure(const std::vector<EntDB>& records);

    static cad::Database& drawing();
    static cad::ObjectId addLine(const geom::Point3d& start, const geom::Point3d& end);
    static cad::ObjectId addPolyline(const std::vector<geom::Point3d>& points);
    // A wall through the points: a line for two, else a lightweight polyline.
    static cad::ObjectId addWall(const std::vector<geom::Point3d>& points);
    // An entity of another program that the drawing keeps as it read it: its DXF name and its
    // entity list, its extents box the given one.
    static cad::ObjectId addForeignEntity(const std::string& dxfName, cad::ResBuf* entityList,
                                          const geom::Extents3d& extents);
    // An equipment reference of the library's block at the point, rotation 0, scale 1.
    static FCRefInfo placeBlock(const std::string& name, const geom::Point3d& at);
    static Placement placementOf(cad::ObjectId block);
    // The DXF names of model space's entities, in order.
    static std::vector<std::string> modelSpaceKinds();

protected:
    void SetUp() override;
};

} // namespace testsupport
