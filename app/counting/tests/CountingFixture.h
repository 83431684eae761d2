#pragma once
// What the counting folder's tests share: the blocks folder's scratch project whose library drawing
// also holds the counted blocks "SK-1" (a 100 x 50 rectangle from the origin), "CAM#2" (a 150 x 50
// rectangle) and "CAM12" (a 150 x 50 rectangle, a name "CAM#2" would match as a pattern), with
// counting records for "SK-1" and "CAM#2"; count frames made in code, references of the library's
// blocks placed in code, commands run as the user starts them, and the tables read back.

#include "BlocksFixture.h"

#include "app/counting/CountFrameData.h"

#include "config/EntCount.h"

#include <string>
#include <vector>

namespace testsupport {

inline constexpr const char* kSocketBlock = "SK-1";
inline constexpr const char* kCameraBlock = "CAM#2";
inline constexpr const char* kLookalikeBlock = "CAM12";

class CountingHost : public BlocksHost {
protected:
    void SetUp() override;

    // A counting record: block name, counting name, unit.
    static EntCount countRecord(const std::string& block, const std::string& name, const std::string& unit);
    // Makes the records the counting-block table, in order.
    static void configureCounting(const std::vector<EntCount>& records);
    // A block reference of the library's block at the point, rotation 0, scale 1.
    static cad::ObjectId placeReference(const std::string& name, const geom::Point3d& at);
    // Defines the drawing's block of that name again as a width x height rectangle from the origin,
    // read from another drawing as the block library reads its blocks.
    static void redefineBlock(const std::string& name, double width, double height);
    // A count frame through the points (closed), active, with the data given.
    static cad::ObjectId addFrame(const std::vector<geom::Point3d>& points, CountFrameData data = {});
    // The frame data the tests start from: building "A", floor "1", zone "Z".
    static CountFrameData frameData(const std::string& floor = "1");
    // Feeds the script and runs the command as the user starts it.
    static void run(const std::string& command, const std::string& script);
    // The entities of statistics tables, in drawing order.
    static cad::ObjectIdArray tableEntities();
};

} // namespace testsupport
