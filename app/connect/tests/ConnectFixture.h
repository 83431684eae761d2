#pragma once
// What the connect folder's tests share: the blocks folder's scratch project with its library
// drawing (whose block "桥架连接点" is two crossed lines), the boxes "308-端子箱" and speakers
// "301-吸顶喇叭出线盒" configured for system "PAS" (layer "03-广播系统"), trays and lines made in
// code, commands run as the user starts them, and the connection lines read back.

#include "BlocksFixture.h"

#include "cad/ObjectId.h"
#include "geom/Point3d.h"

#include <string>
#include <vector>

namespace testsupport {

inline constexpr const char* kBroadcastLayer = "03-广播系统";

// A connection line as the drawing holds it.
struct DrawnLine {
    cad::ObjectId id;
    std::vector<geom::Point3d> vertices;
    std::string layer;
    // "KQLINEC".
    std::string tag;
    // The rounded bend and its setback.
    bool rounded = false;
    double setback = 0;
};

class ConnectHost : public BlocksHost {
protected:
    void SetUp() override;

    // An equipment reference of the library's block at the point, tagged as a configured block of
    // system "PAS".
    static FCRefInfo placeTagged(const std::string& name, const geom::Point3d& at);
    // The answer that picks the entity.
    static std::string pick(cad::ObjectId entity);
    // A cable tray through the points, on layer "0" unless another is named.
    static cad::ObjectId addTray(const std::vector<geom::Point3d>& points, bool closed = false,
                                 const std::string& layer = "");
    // A lightweight polyline through the points tagged "KQLINEC".
    static cad::ObjectId addTaggedPolyline(const std::vector<geom::Point3d>& points);
    // The vertices of a polyline.
    static std::vector<geom::Point3d> verticesOf(cad::ObjectId polyline);
    // The connection lines of model space, in drawing order.
    static std::vector<DrawnLine> connectionLines();
    // Feeds the script and runs the command as the user starts it.
    static void run(const std::string& command, const std::string& script);
    // The command line's transcript.
    static std::string transcript();
    // Every command gives back the resources and selection sets it took.
    void expectBalanced() const;

private:
    int m_openSets = 0;
};

} // namespace testsupport
