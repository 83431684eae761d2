// The tray networks of a drawing, the pick mode and kqtjmake's check of picked trays.

#include "app/networks/CTrayCount.h"

#include "app/connect/ConnectionTags.h"

#include "config/DbBase.h"
#include "config/KQdbDef.h"
#include "entities/trays/cabletray/FCQJLine.h"
#include "entities/trays/cabletray/QJLineData.h"
#include "services/WhiteSpace.h"
#include "toolkit/FSsget.h"
#include "toolkit/KQT.h"
#include "toolkit/KQTPLLine.h"

#include "cad/ObjectPtr.h"
#include "hostapp/editor/Editor.h"
#include "os/AsciiCase.h"
#include "shared/CommandLine.h"
#include "ui/MessageBox.h"

#include <algorithm>
#include <string>

namespace {

// Printed to the command line when BuildNetworks finds no network and when a "U" pick leaves none;
// the TrayRoutes test compares the whole transcript with this exact text.
constexpr const char* kNoNetwork = "\n没有找到可以连接的桥架或者桥架和楼层连接点连接不正确.";
// AskPickMode stores the last accepted answer ("A" or "U") under this section and key and reads it
// back as the default of the next prompt; the TrayCount test reads "SELQJTYPE" in "TJQJA" to check
// it.
constexpr const char* kModeSection = "TJQJA";
constexpr const char* kModeKey = "SELQJTYPE";
// Every application a tray may carry data of; the trays the system draws carry kTrayXData.
constexpr const char* kAnyTrayTag = "KQ*";
// What kqtjmake picks: trays and blocks with data of an application "KQ*", and the connection
// blocks kqDRAWCONN places, which carry "DEVERERECONN" alone.
const std::string kCheckedTags = std::string(kAnyTrayTag) + "," + kConnectionPointTag;
// Shown when nothing is picked, and also when the pick holds no entity with kTrayXData data that
// opens as an FCQJLine.
constexpr const char* kNoTray = "没有选择到桥架";
// Where the search for the shortest route starts.
constexpr double kFarAway = 1e9;

// The networks of the connection blocks over the trays, those whose graph is built.
std::vector<TrayNetwork> networksOf(const cad::ObjectIdArray& blocks, const cad::ObjectIdArray& trays) {
    // Build decides which networks are kept, so a block whose Build fails is simply dropped; the
    // result can be shorter than blocks and is empty for empty input.
    std::vector<TrayNetwork> networks;
    for (const cad::ObjectId block : blocks) {
        TrayNetwork network;
        // Every call gets the full tray list, so one tray can belong to the networks of several
        // blocks.
        if (network.Build(block, trays))
            networks.push_back(std::move(network));
    }
    return networks;
}

// "\n%s<%s>: " for the question and the default.
std::string questionPrompt(const std::string& question, const std::string& fallback) {
    // For example, questionPrompt("Q", "A") gives "\nQ<A>: ".
    return "\n" + question + "<" + fallback + ">: ";
}

// The view zoomed to the box of the tray's vertices, half as large again.
void zoomTo(cad::ObjectId tray) {
    // The box is the axis-aligned minimum and maximum over all vertices; a tray with no vertices
    // leaves the view unchanged. For example, (5000,5000)-(6000,5000) gives the low corner
    // (5000,5000,0) and the high corner (6000,5000,0), centred on (5500,5000).
    cad::Point3dArray vertices;
    KQTPLLine::getALLPoints(tray, vertices);
    if (vertices.empty())
        return;
    geom::Point3d low = vertices.front();
    geom::Point3d high = low;
    for (const geom::Point3d& vertex : vertices) {
        low = {std::min(low.x, vertex.x), std::min(low.y, vertex.y), std::min(low.z, vertex.z)};
        high = {std::max(high.x, vertex.x), std::max(high.y, vertex.y), std::max(high.z, vertex.z)};
    }
    KQT::Zoom(low, high, 1.5, true);
}

} // namespace

// wiringTables is initialised from the configuration store's lineGrids, which the test fixture's
// setWiringTables fills before a CTrayCount is made.
CTrayCount::CTrayCount() : wiringTables(DbBase::instance()->lineGrids) {}

// networks is replaced on every call. The trays taken are FCQJLine entities with data of any "KQ*"
// application, and the blocks taken are those tagged kConnectionPointTag. With ask false, the
// result is true as soon as one network builds; with ask true, AskPickMode decides the result.
bool CTrayCount::BuildNetworks(bool ask) {
    FSsget selection;
    cad::ObjectIdArray trays;
    cad::ObjectIdArray blocks;
    selection.Getxss(FCQJLine::kDxfName, kAnyTrayTag, trays);
    selection.GetBLKxss(kConnectionPointTag, blocks);
    networks = networksOf(blocks, trays);
    if (networks.empty()) {
        shared::CommandLine::instance().print(kNoNetwork);
        return false;
    }
    return !ask || AskPickMode();
}

bool CTrayCount::AskPickMode() {
    const std::string fallback = KQdbDef::ini_DEFString("A", kModeKey, kModeSection);
    const std::string prompt = questionPrompt("请输入获取桥架模式[A(自动)\\U(指定)]", fallback);
    std::string mode;
    // The question repeats until the answer is "A" or "U". An empty answer takes the stored
    // default, case is folded and spaces are trimmed (" u " becomes "U"). A cancel returns false
    // and leaves both the ini and networks untouched.
    for (;;) {
        std::string answer;
        if (cad::Editor::instance().getString(true, prompt, answer) == cad::RTCAN)
            return false;
        mode = trelmo::services::trimmed(os::upperAscii(answer.empty() ? fallback : answer));
        if (mode == "A" || mode == "U")
            break;
    }
    // The answer is stored before the tray pick, so the next prompt defaults to it even when the
    // pick fails.
    KQdbDef::ini_SETString(mode, kModeKey, kModeSection);
    // Reset here so that a segment from an earlier "U" run is not used by ShortestRoute after an
    // "A" answer.
    specified = false;
    if (mode == "A")
        return true;
    FSsget selection;
    cad::ObjectId tray;
    geom::Point3d pick;
    // segment k is bounded by vertices k and k+1, so a three-vertex tray has segments 0 and 1; any
    // other index, a tray that does not open, or a failed pick all leave specified false.
    if (selection.GetOneEnt("\n请选择桥架", FCQJLine::kDxfName, "", tray, pick, true)) {
        int vertex = 0;
        int segment = 0;
        KQTPLLine::getPtnumPos(tray, pick, vertex, segment);
        cad::ObjectPtr<FCQJLine> line(tray, cad::OpenMode::ForRead);
        const cad::Point3dArray vertices = line ? line->getlinepts() : cad::Point3dArray();
        const auto s = static_cast<std::size_t>(segment);
        if (s + 1 < vertices.size()) {
            segmentStart = vertices[s];
            segmentEnd = vertices[s + 1];
            specified = true;
        }
    }
    // When nothing was specified, every network is erased, so the "no network" message follows and
    // the result is false. Otherwise only the networks whose graph holds the picked tray are kept.
    std::erase_if(networks, [&](const TrayNetwork& network) {
        return !specified || std::ranges::find(network.graph.trays, tray) == network.graph.trays.end();
    });
    if (networks.empty()) {
        shared::CommandLine::instance().print(kNoNetwork);
        return false;
    }
    return true;
}

// For each network, the entry is taken either on the stored segment or at the nearest tray, and
// the candidate length is the straight distance to the entry plus the route along the trays.
// Networks without a route are skipped. route is only written when a shorter candidate is found,
// so it is left as it was when the result is false. onSegment relies on segmentStart and
// segmentEnd from a "U" answer.
bool CTrayCount::ShortestRoute(const geom::Point3d& point, bool onSegment, cad::Point3dArray& route) {
    double best = kFarAway;
    bool found = false;
    for (TrayNetwork& network : networks) {
        const geom::Point3d entry =
            onSegment ? network.EntryOnSegment(point, segmentStart, segmentEnd) : network.EntryNearest(point);
        cad::Point3dArray way;
        if (!network.RouteFrom(entry, way))
            continue;
        const double length = point.distanceTo(entry) + TrayCountRecord::LengthOf(way);
        // Because the comparison is strict, a tie keeps the earlier network; candidates of
        // kFarAway or more never win.
        if (length < best) {
            best = length;
            route = std::move(way);
            found = true;
        }
    }
    return found;
}

void CTrayCount::CheckNetwork() {
    FSsget selection;
    cad::ObjectIdArray picked;
    // Only FCQJLine entities and block inserts that carry one of the tags in kCheckedTags can be
    // picked.
    if (!selection.Getss("\n请选择桥架线和连接点", std::string(FCQJLine::kDxfName) + ",INSERT", kCheckedTags,
                         picked)) {
        ui::messageBox(kNoTray);
        return;
    }
    cad::ObjectIdArray trays;
    cad::ObjectIdArray blocks;
    for (const cad::ObjectId id : picked) {
        // kTrayXData is tested first, so an entity carrying it that does not open as an FCQJLine
        // is dropped altogether and is never considered as a block.
        if (!KQT::GetXData(id, kTrayXData).empty()) {
            if (cad::ObjectPtr<FCQJLine>(id, cad::OpenMode::ForRead))
                trays.push_back(id);
        } else if (!KQT::GetXData(id, kConnectionPointTag).empty()) {
            blocks.push_back(id);
        }
    }
    // The checks run in this order: trays, then blocks, then networks. A pick holding only a block
    // therefore reports the missing tray, which is the order the CheckSaysWhatThePickLacks test
    // expects.
    if (trays.empty()) {
        ui::messageBox(kNoTray);
        return;
    }
    if (blocks.empty()) {
        ui::messageBox("没有选择到楼层连接点");
        return;
    }
    // Networks are built only from the picked blocks and trays, unlike BuildNetworks, which
    // searches the whole drawing; the networks member is left untouched.
    const std::vector<TrayNetwork> found = networksOf(blocks, trays);
    if (found.empty()) {
        ui::messageBox("\n楼层连接点没有和桥架连接上，请检查楼层连接点");
        return;
    }
    // Trays are checked in pick order, and the first one outside every network is zoomed to and
    // reported; the trays after it are not checked.
    for (const cad::ObjectId tray : trays) {
        const bool connected = std::ranges::any_of(found, [tray](const TrayNetwork& network) {
            return std::ranges::find(network.graph.trays, tray) != network.graph.trays.end();
        });
        if (!connected) {
            zoomTo(tray);
            ui::messageBox("\n找到这根桥架连接不正确，在修改好这段桥架后再检测");
            return;
        }
    }
    ui::messageBox("\n桥架和楼层连接点正确，可以进行统计.");
}
