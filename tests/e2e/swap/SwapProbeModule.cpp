// A test-only module (never part of the system) for the save-swap scripts: it builds the drawings
// the scripts open, through Pardel's exports, writes them as a program that never attaches Pardel's
// editor reactor would (no save notification is told), and lists Pardel's entities with their
// save-data items. The settings go to the script's project folder.
//   S_FIVE   one entity of each swapped class and a number line (README.md)
//   S_OLD    an older leader and an older block reference ("KQINSERT")
//   S_BAD    leaders' and a connection line's marked references, four of them with a bad mark
//   S_LONG   a leader with a text line of 300 bytes
//   S_WRITE  writes the working drawing to the file answered (inside the project folder)
//   S_LIST   lists Pardel's entities of the model space, kind by kind
// Its editor reactor prints "probe <event> <command>: auto=<0|1>" at every command event: the
// equipment references' switch for dragging their link lines (after Pardel's reactor, when the
// module is loaded after Pardel).

#include "../ProjectInstallationApp.h"
#include "DrawingText.h"

#include "entities/AppendToModelSpace.h"
#include "entities/PardelFolders.h"
#include "entities/lines/connections/KQGPLine.h"
#include "entities/lines/leaders/FCLeader.h"
#include "entities/lines/leaders/FNCLeader.h"
#include "entities/lines/numbers/FNUMLine.h"
#include "entities/lines/swap/LineSwap.h"
#include "entities/trays/cabletray/FCQJLine.h"
#include "entities/trays/cabletray/QJLineData.h"
#include "entities/trays/equipref/FCRef.h"
#include "entities/trays/equipref/FCRefInfo.h"
#include "entities/trays/equipref/FNCRef.h"
#include "entities/trays/pasline/FCPASLine.h"

#include "toolkit/CKQBlk.h"
#include "toolkit/CXData.h"
#include "toolkit/KQLayer.h"
#include "toolkit/KQT.h"
#include "toolkit/KQTSaveData.h"

#include "cad/BlockTable.h"
#include "cad/DrawingFile.h"
#include "cad/LayerTable.h"
#include "cad/LinetypeFile.h"
#include "cad/ObjectPtr.h"
#include "cad/RxClass.h"
#include "cad/entities/Circle.h"
#include "hostapp/editor/Editor.h"
#include "hostapp/session/DocumentManager.h"
#include "hostapp/session/EditorReactor.h"
#include "shared/HostSettings.h"

#include <algorithm>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace {

using cad::ObjectPtr;
using cad::OpenMode;
using namespace swaptest;

cad::Database* working() {
    return cad::DocumentManager::instance().workingDatabase();
}

// Appends the entity to the working drawing's model space on the layer; a null id (and the entity
// deleted) when it fails.
cad::ObjectId add(cad::Entity* entity, const std::string& layer) {
    cad::ObjectId id;
    if (AppendToModelSpace(entity, id) != cad::Status::Ok) {
        if (id.isNull())
            delete entity;
        return {};
    }
    if (ObjectPtr<cad::Entity> made{id, OpenMode::ForWrite})
        made->setLayer(layer);
    return id;
}

void dashed(cad::Entity& entity) {
    cad::loadLinetypeFile("DASHED", "acad.lin", *working());
    entity.setLinetype("DASHED");
    entity.setLinetypeScale(2);
}

// A leader with the text lines (top line first), colour 3, linetype DASHED at scale 2.
cad::ObjectId addLeader(const geom::Point3d& first, const geom::Point3d& second,
                        const std::vector<std::string>& topFirst, const std::string& layer) {
    auto* leader = new FNCLeader(first, second);
    for (auto line = topFirst.rbegin(); line != topFirst.rend(); ++line)
        leader->data().lines.push_back({*line});
    const cad::ObjectId id = add(leader, layer);
    ObjectPtr<FNCLeader> made(id, OpenMode::ForWrite);
    if (!made)
        return id;
    made->setColorIndex(3);
    dashed(*made);
    made->redrawent();
    made.close();
    CXData::SetXData(id, "KQLINELEAD", "1");
    return id;
}

// A connection line bent at its second vertex and broken where a line crosses its first segment.
cad::ObjectId addConnectionLine(const std::vector<geom::Point2d>& points, const std::string& layer) {
    auto* line = new KQGPLine;
    for (const geom::Point2d& p : points)
        line->addVertexAt(line->numVerts(), p, 0, 0, 0);
    line->put_isD(true);
    line->put_dLength(100);
    line->put_kLength(100);
    const geom::Point2d& a = points[0];
    line->breklinept({{a.x + 1000, a.y - 100, 0}, {a.x + 1000, a.y + 100, 0}});
    return add(line, layer);
}

void setLayerFlags(const std::string& name, bool locked, bool frozen) {
    cad::ObjectId id;
    KQLayer::AddLayer(name, id, 7);
    ObjectPtr<cad::LayerTableRecord> layer(id, OpenMode::ForWrite);
    if (layer) {
        layer->setIsLocked(locked);
        layer->setIsFrozen(frozen);
    }
}

// The five swapped classes and a number line, each on a layer of its own; the tray's layer locked
// and frozen; the current layer "0".
void fiveCommand() {
    for (const auto& [name, colour] : std::vector<std::pair<std::string, int>>{
             {"KQ桥架", 1}, {"KQ广播", 2}, {"KQ标注", 3}, {"KQ连线", 4}, {"KQ设备", 5}, {"KQ编号线", 6}})
        KQLayer::AddLayer(name, colour);

    const cad::ObjectId tray =
        add(new FCQJLine(cad::Point3dArray{{0, 0, 0}, {3000, 0, 0}, {3000, 2000, 0}}), "KQ桥架");
    CXData::SetXData(tray, kTrayXData, "1");
    const cad::ObjectId broadcast =
        add(new FCPASLine(cad::Point3dArray{{0, 4000, 0}, {6000, 4000, 0}}), "KQ广播");
    CXData::SetXData(broadcast, "KQLINEPAS", "1");
    addLeader({0, 8000, 0}, {1000, 8500, 0}, {"A", "B"}, "KQ标注");
    addConnectionLine({{0, 12000}, {2000, 12000}, {2000, 13000}}, "KQ连线");

    FCRefInfo placed;
    if (placed.insterbFm(FCPathPrj() + "ZARADODI.dwg", "308-端子箱", {5000, 8000, 0}, 0, 1, 0, 0) == 1) {
        if (ObjectPtr<cad::Entity> reference{placed.id, OpenMode::ForWrite})
            reference->setLayer("KQ设备");
        cad::ResBufPtr config(
            cad::buildRbChain({{1, std::string("308-端子箱")}, {1, std::string("端子箱;2;")}}));
        KQT::WriteXRecord(config.get(), placed.id, "APP_KQDATA");
        CXData::SetXData(placed.id, "KQXTYPE", "3");
        CXData::SetXData(placed.id, "FOREIGN", cad::StringArray{"kept", "as is"});
    }

    auto* numbers = new FNUMLine;
    numbers->addVertexAt(0, {0, 16000}, 0, 0, 0);
    numbers->addVertexAt(1, {4000, 16000}, 0, 0, 0);
    add(numbers, "KQ编号线");

    setLayerFlags("KQ桥架", true, true);
    cad::ObjectId zero;
    if (ObjectPtr<cad::LayerTable> layers{working()->layerTableId(), OpenMode::ForRead};
        layers && layers->getAt("0", zero) == cad::Status::Ok)
        working()->setClayer(zero);
}

// The classes a fixture needs that are not registered now, registered by this module until it is
// unloaded (the older block reference is never registered by Pardel).
std::vector<void (*)()>& registeredHere() {
    static std::vector<void (*)()> uninits;
    return uninits;
}

template <class T> void registerIfMissing(const char* name) {
    if (cad::ClassRegistry::instance().find(name))
        return;
    T::rxInit();
    registeredHere().push_back(&T::rxUninit);
}

// An older leader (colour 3, DASHED, layer "KQ旧") and an older block reference of a block of its
// own, with extended data of other applications and a configuration record.
void oldCommand() {
    registerIfMissing<FCLeader>("FCLeader");
    registerIfMissing<FCRef>("FCRef");
    KQLayer::AddLayer("KQ旧", 3);

    auto* leader = new FCLeader;
    leader->data().firstPoint = {0, 0, 0};
    leader->data().secondPoint = {1000, 500, 0};
    leader->data().textHeight = 300;
    leader->data().textDistance = 150;
    leader->data().arrowMode = 1;
    leader->data().arrowSize = 5;
    leader->data().textStyleName = "Standard";
    leader->data().lines = {{"B"}, {"A"}};
    leader->addVertexAt(0, {0, 0}, 0, 0, 0);
    leader->addVertexAt(1, {1000, 500}, 0, 0, 0);
    const cad::ObjectId leaderId = add(leader, "KQ旧");
    if (ObjectPtr<cad::Entity> made{leaderId, OpenMode::ForWrite}) {
        made->setColorIndex(3);
        dashed(*made);
    }

    cad::ObjectId block;
    {
        ObjectPtr<cad::BlockTable> blocks(working()->blockTableId(), OpenMode::ForWrite);
        if (!blocks)
            return;
        auto* record = new cad::BlockTableRecord;
        record->setName("OLDBOX");
        if (blocks->add(record, block) != cad::Status::Ok) {
            delete record;
            return;
        }
        auto* circle = new cad::Circle({0, 0, 0}, 100);
        if (record->appendEntity(circle) == cad::Status::Ok)
            circle->close();
        else
            delete circle;
        record->close();
    }
    auto* old = new FCRef;
    old->setBlockTableRecord(block);
    old->setPosition({3000, 0, 0});
    old->setRotation(0.5);
    old->setScaleFactors({2, 2, 1});
    const cad::ObjectId oldId = add(old, "KQ旧");
    CXData::SetXData(oldId, "KQXTYPE", "3");
    CXData::SetXData(oldId, "FOREIGN", "old");
    cad::ResBufPtr config(cad::buildRbChain({{1, std::string("OLDBOX")}}));
    KQT::WriteXRecord(config.get(), oldId, "APP_KQDATA");
}

// Marked references as the swap makes them, on layer "0": a leader's and a connection line's with
// good marks, and four leaders' whose marks are short, give a negative count, a count of 10^9, and
// a count that is no number.
void badCommand() {
    const std::vector<std::string> lines{"A", "B"};
    pardel::SwapOutLine<FNCLeader>(addLeader({0, 0, 0}, {500, 300, 0}, lines, "0"));
    const cad::ObjectId connection = addConnectionLine({{0, 2000}, {2000, 2000}, {2000, 3000}}, "0");
    pardel::SwapOutLine<KQGPLine>(connection);
    using Spoil = void (*)(cad::StringArray&);
    const Spoil spoils[] = {
        [](cad::StringArray& items) { items.pop_back(); },
        [](cad::StringArray& items) { items[0] = "-1"; },
        [](cad::StringArray& items) { items[0] = "1000000000"; },
        [](cad::StringArray& items) { items[0] = "two"; },
    };
    double y = 5000;
    for (Spoil spoil : spoils) {
        const cad::ObjectId reference =
            pardel::SwapOutLine<FNCLeader>(addLeader({0, y, 0}, {500, y + 300, 0}, lines, "0"));
        y += 2000;
        cad::StringArray items;
        if (CXData::GetXData(reference, "KQLEADCOPY", items) != 1 || items.empty())
            continue;
        spoil(items);
        CXData::SetXData(reference, "KQLEADCOPY", items);
    }
}

void longCommand() {
    addLeader({0, 0, 0}, {500, 300, 0}, {std::string(300, 'x')}, "0");
}

void writeCommand() {
    std::string name;
    if (cad::Editor::instance().getString(false, "\nFile: ", name) != cad::RTNORM)
        return;
    const cad::Status status = cad::DrawingFileWriter::write(
        *working(), shared::HostSettings::instance().outputFolder() + "/" + name);
    print(status == cad::Status::Ok ? "\nwritten " + name : "\nnot written " + name);
}

cad::StringArray saveItems(const cad::Entity& entity) {
    KQTSaveData data;
    if (const auto* tray = FCQJLine::cast(&entity))
        tray->getsavestr(data);
    else if (const auto* broadcast = FCPASLine::cast(&entity))
        broadcast->getsavestr(data);
    else if (const auto* leader = FNCLeader::cast(&entity))
        leader->getsavestr(data);
    else if (const auto* older = FCLeader::cast(&entity))
        older->getsavestr(data);
    else if (const auto* connection = KQGPLine::cast(&entity))
        connection->getsavestr(data);
    cad::StringArray items;
    data.data2strarr(items);
    return items;
}

// The display entities the swap puts in a line's block, by DXF name, sorted.
std::vector<std::string> displayKinds(const cad::Entity& entity) {
    std::vector<cad::BlockReference*> blocks;
    std::vector<cad::Polyline*> polylines;
    std::vector<cad::Text*> texts;
    std::vector<cad::Arc*> arcs;
    if (const auto* tray = FCQJLine::cast(&entity))
        tray->GetEnts(blocks, polylines, texts);
    else if (const auto* broadcast = FCPASLine::cast(&entity))
        broadcast->GetEnts(blocks, polylines, texts);
    else if (const auto* leader = FNCLeader::cast(&entity))
        leader->GetEnts(blocks, polylines, texts);
    else if (const auto* connection = KQGPLine::cast(&entity)) {
        connection->GetEnts(polylines);
        connection->GetEnts(arcs);
    }
    std::vector<std::string> kinds;
    auto take = [&kinds](auto& list) {
        for (auto* made : list) {
            kinds.push_back(made->dxfName());
            delete made;
        }
    };
    take(blocks);
    take(polylines);
    take(texts);
    take(arcs);
    std::ranges::sort(kinds);
    return kinds;
}

std::string joined(const std::vector<std::string>& parts) {
    std::string text;
    for (const std::string& part : parts)
        text += (text.empty() ? "" : "|") + part;
    return text;
}

// The kinds S_LIST prints, in this order (an older block reference is a placeholder here: only its
// look and extended data).
const char* const kListed[] = {"KQNINSERT", "FCQJLINE", "FCPASLINE", "FNCLEADER",
                               "KQGPLINE",  "FCLEADER", "KQINSERT",  "FNUMLINE"};

void listCommand() {
    std::map<std::string, std::string> byKind;
    ObjectPtr<cad::BlockTableRecord> space(working()->modelSpaceId(), OpenMode::ForRead);
    for (cad::ObjectId id : space ? space->entityIds() : std::vector<cad::ObjectId>{}) {
        ObjectPtr<cad::Entity> entity(id, OpenMode::ForRead);
        if (!entity)
            continue;
        const std::string kind = entity->dxfName();
        std::string text = "\n" + kind + " #" + entity->handle().text() + look(*entity);
        if (const auto* reference = FNCRef::cast(entity.get())) {
            const cad::Scale3d& scale = reference->scaleFactors();
            text += "\n  block=" + CKQBlk::GetBlkRecName(reference->blockTableRecord()) +
                    " position=" + point(reference->position()) +
                    " rotation=" + number(reference->rotation()) + " scale=(" + number(scale.x) + "," +
                    number(scale.y) + "," + number(scale.z) + ")";
        } else if (kind == "FCLEADER") {
            text += "\n  save=" + joined(saveItems(*entity));
        } else if (kind != "FNUMLINE" && kind != "KQINSERT") {
            text += "\n  save=" + joined(saveItems(*entity)) + "\n  ents=" + joined(displayKinds(*entity));
        }
        byKind[kind] += text + xdataLines(*entity) + kqDataLine(*entity);
    }
    std::string text;
    for (const char* kind : kListed)
        text += byKind[kind];
    print(text + "\nS_LIST end");
}

class AutoWatcher : public cad::EditorReactor {
public:
    void commandWillStart(const std::string& name) override { told("commandWillStart", name); }
    void commandEnded(const std::string& name) override { told("commandEnded", name); }
    void commandCancelled(const std::string& name) override { told("commandCancelled", name); }
    void commandFailed(const std::string& name) override { told("commandFailed", name); }

private:
    static void told(const char* event, const std::string& name) {
        print("\nprobe " + std::string(event) + " " + name + ": auto=" + (fent_getauto() ? "1" : "0"));
    }
};

AutoWatcher autoWatcher;

const char* kGroup = "SWAPPROBE";

class SwapProbeApp : public ProjectInstallationApp {
public:
    SwapProbeApp()
        : ProjectInstallationApp({{kGroup, "S_FIVE", "S_FIVE", cad::CommandFlag::Modal, &fiveCommand},
                                  {kGroup, "S_OLD", "S_OLD", cad::CommandFlag::Modal, &oldCommand},
                                  {kGroup, "S_BAD", "S_BAD", cad::CommandFlag::Modal, &badCommand},
                                  {kGroup, "S_LONG", "S_LONG", cad::CommandFlag::Modal, &longCommand},
                                  {kGroup, "S_WRITE", "S_WRITE", cad::CommandFlag::Modal, &writeCommand},
                                  {kGroup, "S_LIST", "S_LIST", cad::CommandFlag::Modal, &listCommand}}) {}

protected:
    cad::AppResult onInitApp(void* packet) override {
        cad::EditorEvents::instance().addReactor(&autoWatcher);
        return ProjectInstallationApp::onInitApp(packet);
    }
    cad::AppResult onUnloadApp(void* packet) override {
        cad::EditorEvents::instance().removeReactor(&autoWatcher);
        for (void (*uninit)() : registeredHere())
            uninit();
        registeredHere().clear();
        return ProjectInstallationApp::onUnloadApp(packet);
    }
};

SwapProbeApp app;

} // namespace

extern "C" cad::AppResult cadModuleEntry(cad::AppMessage message, void* packet) {
    return app.dispatch(message, packet);
}
