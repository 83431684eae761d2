// The stored forms of every entity family of the module, pinned byte for byte: the binary record
// its filing writes, its save-data list, the settings it writes back into an empty "KORVA.ini" (and,
// where the family saves its settings as the new defaults, what that writes), the DXF text of a
// drawing holding it, and the drawing's dump. Each form of a sample entity built in code is compared
// with a golden file in stored-forms/; stored drawings, project settings and swapped drawings rely on
// every byte of them. Run with PARDEL_WRITE_STORED_FORMS=1 to write the golden files anew from the
// current code instead of comparing.

#include "entities/PardelTables.h"
#include "entities/lines/connections/KQGPLine.h"
#include "entities/lines/counting/tests/CountingFixture.h"
#include "entities/lines/leaders/DLGLeader.h"
#include "entities/lines/leaders/FCLeader.h"
#include "entities/lines/leaders/FNCLeader.h"
#include "entities/lines/numbers/FNUMLine.h"
#include "entities/lines/numbers/FRoomLine.h"
#include "entities/trays/cabletray/tests/TrayFixture.h"
#include "entities/trays/equipref/FCRef.h"
#include "entities/trays/equipref/FNCRef.h"
#include "entities/trays/pasline/DLGPAS.h"
#include "entities/trays/pasline/tests/BroadcastFixture.h"
#include "entities/trays/trayline/FNQJLine.h"

#include "ScratchInstallation.h"
#include "testing/Drawing.h"
#include "testing/Input.h"

#include "toolkit/KQTSaveData.h"

#include "cad/DrawingDump.h"
#include "cad/Filer.h"
#include "cad/HandleIds.h"
#include "cad/ObjectPtr.h"
#include "cad/dxf/DxfFile.h"
#include "cad/entities/Line.h"
#include "os/Files.h"
#include "os/Resources.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <ostream>
#include <sstream>
#include <string>
#include <vector>

namespace {

using testsupport::CountingDrawing;
using testsupport::TrayDrawing;

// Every sample with a save-data list starts here, where setsavestr is asked to move the list, so the
// list taken back stays in place.
const geom::Point3d kOrigin{0, 0, 0};

// One family or record: its sample, a blank object to read its forms back into, and the forms it
// has besides the binary record, the settings and the DXF.
struct Family {
    const char* name;
    // Every field that can be reached set off its default; in no database. Made with an empty
    // settings file, whose defaults it writes back.
    cad::Entity* (*sample)(cad::Database& db);
    cad::Entity* (*blank)();
    void (*saveData)(const cad::Entity& entity, KQTSaveData& data) = nullptr;
    bool (*takeSaveData)(cad::Entity& entity, KQTSaveData& data) = nullptr;
    // Saves the sample's settings as the family's new defaults.
    void (*saveDefaults)(cad::Entity& entity) = nullptr;
    // A class that is never registered is filed on its own and never written to a drawing.
    bool inDrawing = true;
};

void PrintTo(const Family& family, std::ostream* out) {
    *out << family.name;
}

template <class T> void saveDataOf(const cad::Entity& entity, KQTSaveData& data) {
    static_cast<const T&>(entity).getsavestr(data);
}

template <class T> bool takeSaveDataOf(cad::Entity& entity, KQTSaveData& data) {
    return static_cast<T&>(entity).setsavestr(data, kOrigin);
}

template <class T> void saveDefaultsOf(cad::Entity& entity) {
    static_cast<T&>(entity).savedef();
}

template <class T> cad::Entity* blankOf() {
    return new T;
}

void addVertices(cad::Polyline& line, const std::vector<geom::Point2d>& points) {
    for (const geom::Point2d& p : points)
        line.addVertexAt(line.numVerts(), p);
}

// The family's dialog on the entity: its button that saves the defaults, then cancel.
template <class Dialog, class Kind>
void saveDialogDefaults(os::ResourceModule& resources, Kind* Dialog::*entityOf, cad::Entity& entity,
                        int button) {
    os::ResourceScope scope(resources);
    Dialog dialog;
    dialog.*entityOf = &static_cast<Kind&>(entity);
    testsupport::feed("@dlg " + std::to_string(button) + " click\n@dlg cancel click\n");
    dialog.doModal();
    testsupport::clearInput();
}

cad::ObjectId boxBlock(cad::Database& db, const std::string& name) {
    return testsupport::addBlock(db, name, {new cad::Line({0, 0, 0}, {100, 50, 0})});
}

cad::Entity* sampleTray(cad::Database&) {
    return TrayDrawing::unusualTray().release();
}

cad::Entity* sampleTrayLine(cad::Database&) {
    auto* line = new FNQJLine;
    addVertices(*line, {{kOrigin.x, kOrigin.y}, {2500, 3500}});
    line->setColorIndex(2);
    line->setLinetypeScale(2.5);
    return line;
}

cad::Entity* sampleBroadcastLine(cad::Database& db) {
    const cad::ObjectId speaker = boxBlock(db, "广播");
    std::unique_ptr<FCPASLine> line = testsupport::unusualBroadcastLine(speaker, boxBlock(db, "接线盒"));
    line->setColorIndex(6);
    return line.release();
}

// The broadcast dialog's "保存缺省" on the line, then cancel (which stores the dialog's own defaults).
void saveBroadcastDefaults(cad::Entity& entity) {
    saveDialogDefaults(broadcastResources(), &DLGPAS::m_line, entity, DLGPAS::kSaveDefaults);
}

cad::Entity* sampleEquipmentReference(cad::Database& db) {
    auto* ref = new FNCRef;
    ref->setBlockTableRecord(boxBlock(db, "配电箱"));
    ref->setPosition({1000, 2000, 0});
    ref->setScaleFactors({2, 1.5, 1});
    ref->setRotation(0.5);
    ref->setLinkPoint({{0, 0, 0}, {100, 50, 0}});
    ref->setColorIndex(4);
    return ref;
}

cad::Entity* sampleOlderEquipmentReference(cad::Database& db) {
    auto* ref = new FCRef;
    ref->setBlockTableRecord(boxBlock(db, "配电箱"));
    ref->setPosition({1000, 2000, 0});
    ref->setScaleFactors({2, 1.5, 1});
    ref->setRotation(0.5);
    ref->setLinkPoints({{0, 0, 0}, {100, 50, 0}});
    ref->setColorIndex(4);
    return ref;
}

void fillLeaderData(LeaderData& data) {
    data.arrowMode = 2;
    data.arrowSize = 7.5;
    data.textDistance = 120;
    data.firstPoint = kOrigin;
    data.secondPoint = {1500, 2600, 0};
    data.textHeight = 250;
    data.linePosition = 1;
    data.frameMode = 2;
    data.reserved = 3;
    data.textStyleName = "宋体";
    data.lines = {{"配电箱 AL1"}, {"第二行"}};
}

cad::Entity* sampleOlderLeader(cad::Database&) {
    auto* leader = new FCLeader;
    addVertices(*leader, {{kOrigin.x, kOrigin.y}, {1500, 2600}, {2300, 2600}});
    fillLeaderData(leader->data());
    leader->setColorIndex(3);
    return leader;
}

cad::Entity* sampleLeader(cad::Database& db) {
    testsupport::addTextStyle(db, "宋体");
    auto* leader = new FNCLeader(kOrigin, {1500, 2600, 0});
    fillLeaderData(leader->data());
    leader->setTextStylestr("宋体");
    leader->setColorIndex(3);
    return leader;
}

// Made as the drawing-file reader makes a leader, which reads fewer settings.
cad::Entity* sampleReadLeader(cad::Database& db) {
    testsupport::addTextStyle(db, "宋体");
    auto* leader = new FNCLeader;
    fillLeaderData(leader->data());
    leader->setTextStylestr("宋体");
    leader->setColorIndex(3);
    return leader;
}

// The leader dialog's "保存为缺省" on the leader, then cancel.
void saveLeaderDefaults(cad::Entity& entity) {
    saveDialogDefaults(leaderResources(), &DLGLeader::m_leader, entity, DLGLeader::kSaveDefaults);
}

template <class Line> void fillLabelLine(Line& line) {
    addVertices(line, {{kOrigin.x, kOrigin.y}, {3000, 2000}, {3000, 4000}});
    line.LW = 50;
    line.LC = 3;
    line.txth = 450;
    line.TS = "宋体0.7";
    line.TC = 4;
    line.SN = false;
    line.SXN = true;
    line.RT = true;
    line.SR = true;
    line.SF = true;
    line.SL = false;
    line.m_spare = !line.m_spare;
    for (int i = 0; i < 3; ++i) {
        auto& record = line.m_data.emplace_back();
        const std::string n = std::to_string(i + 1);
        record.floor = n + "F";
        record.room = "配电间" + n;
        record.blkname = "插座";
        record.countname = "五孔插座";
        record.layer = "KQ插座";
        record.zone = "B区";
        record.num = "N-" + n;
    }
    line.setColorIndex(5);
}

cad::Entity* sampleNumberLine(cad::Database&) {
    auto* line = new FNUMLine;
    fillLabelLine(*line);
    line->m_data[1].isroom = true;
    return line;
}

cad::Entity* sampleRoomLine(cad::Database&) {
    auto* line = new FRoomLine;
    fillLabelLine(*line);
    return line;
}

cad::Entity* sampleCountingLine(cad::Database&) {
    FCountLine* line = CountingDrawing::makeLine({{kOrigin.x, kOrigin.y}, {5000, 2000}, {5000, 4500}});
    line->setData(CountingDrawing::unusualData());
    line->setLineWidth(2.5);
    line->setLineColor(5);
    line->setColorIndex(2);
    return line;
}

cad::Entity* sampleConnectionLine(cad::Database&) {
    auto* line = new KQGPLine;
    addVertices(*line, {{kOrigin.x, kOrigin.y}, {3000, 2000}, {3000, 4000}});
    line->put_isK(true);
    line->put_isD(true);
    line->put_kLength(150);
    line->put_dLength(80);
    line->breklinept({{2000, 1000, 0}, {2000, 3000, 0}, {2000, 3500, 0}, {4000, 3500, 0}});
    line->setColorIndex(3);
    return line;
}

const Family kFamilies[] = {
    {.name = "cable_tray",
     .sample = &sampleTray,
     .blank = &blankOf<FCQJLine>,
     .saveData = &saveDataOf<FCQJLine>,
     .takeSaveData = &takeSaveDataOf<FCQJLine>},
    {.name = "tray_line", .sample = &sampleTrayLine, .blank = &blankOf<FNQJLine>},
    {.name = "broadcast_line",
     .sample = &sampleBroadcastLine,
     .blank = &blankOf<FCPASLine>,
     .saveData = &saveDataOf<FCPASLine>,
     .takeSaveData = &takeSaveDataOf<FCPASLine>,
     .saveDefaults = &saveBroadcastDefaults},
    {.name = "equipment_reference", .sample = &sampleEquipmentReference, .blank = &blankOf<FNCRef>},
    // Its records are read only to rebuild them as equipment references.
    {.name = "older_equipment_reference",
     .sample = &sampleOlderEquipmentReference,
     .blank = &blankOf<FCRef>,
     .inDrawing = false},
    // The older leader is never read from its save data: a drawing holding it gives its list to a
    // new leader.
    {.name = "older_leader",
     .sample = &sampleOlderLeader,
     .blank = &blankOf<FCLeader>,
     .saveData = &saveDataOf<FCLeader>},
    {.name = "leader",
     .sample = &sampleLeader,
     .blank = &blankOf<FNCLeader>,
     .saveData = &saveDataOf<FNCLeader>,
     .takeSaveData = &takeSaveDataOf<FNCLeader>,
     .saveDefaults = &saveLeaderDefaults},
    // The settings a leader read from a drawing writes, and the dialog's defaults added after them.
    {.name = "read_leader",
     .sample = &sampleReadLeader,
     .blank = &blankOf<FNCLeader>,
     .saveData = &saveDataOf<FNCLeader>,
     .takeSaveData = &takeSaveDataOf<FNCLeader>,
     .saveDefaults = &saveLeaderDefaults},
    {.name = "number_line",
     .sample = &sampleNumberLine,
     .blank = &blankOf<FNUMLine>,
     .saveDefaults = &saveDefaultsOf<FNUMLine>},
    {.name = "room_line",
     .sample = &sampleRoomLine,
     .blank = &blankOf<FRoomLine>,
     .saveDefaults = &saveDefaultsOf<FRoomLine>},
    // The counting data's settings are saved with the line's own.
    {.name = "counting_line",
     .sample = &sampleCountingLine,
     .blank = &blankOf<FCountLine>,
     .saveDefaults = &saveDefaultsOf<FCountLine>},
    {.name = "connection_line",
     .sample = &sampleConnectionLine,
     .blank = &blankOf<KQGPLine>,
     .saveData = &saveDataOf<KQGPLine>,
     .takeSaveData = &takeSaveDataOf<KQGPLine>},
};

// Thirty-two bytes a line, so a changed byte shows as a changed line.
std::string hexLines(const std::vector<std::uint8_t>& bytes) {
    std::string text;
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        char pair[3];
        std::snprintf(pair, sizeof pair, "%02x", bytes[i]);
        text += pair;
        if (i % 32 == 31 || i + 1 == bytes.size())
            text += '\n';
    }
    return text;
}

std::string itemLines(const KQTSaveData& data) {
    std::string text;
    for (const std::string& item : data.m_items)
        text += item + '\n';
    return text;
}

std::vector<std::string> lines(const std::string& text) {
    std::vector<std::string> out;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);)
        out.push_back(line);
    return out;
}

bool writingGoldenFiles() {
    const char* flag = std::getenv("PARDEL_WRITE_STORED_FORMS");
    return flag && std::string(flag) == "1";
}

// Compares the form with its golden file, naming the first line that differs; writes the file
// instead when golden files are being written.
void expectGolden(const std::string& file, const std::string& actual) {
    const std::string path = std::string(STORED_FORMS_DIR) + "/" + file;
    if (writingGoldenFiles()) {
        ASSERT_TRUE(os::replaceFile(path, actual)) << path;
        return;
    }
    std::string expected;
    ASSERT_TRUE(os::readFile(path, expected)) << "no golden file " << path;
    if (expected == actual)
        return;
    const std::vector<std::string> want = lines(expected);
    const std::vector<std::string> got = lines(actual);
    std::size_t i = 0;
    while (i < want.size() && i < got.size() && want[i] == got[i])
        ++i;
    ADD_FAILURE() << file << " differs first at line " << i + 1
                  << "\n  golden:  " << (i < want.size() ? want[i] : "<end>")
                  << "\n  written: " << (i < got.size() ? got[i] : "<end>");
}

class StoredFormsTest : public testsupport::WorkingDrawing, public ::testing::WithParamInterface<Family> {
protected:
    StoredFormsTest() {
        for (const pardel::Family* family : pardel::families())
            family->init();
    }

    std::string settingsText() const {
        std::string text;
        os::readFile(installation.settingsFile(), text);
        return text;
    }

    // The record and the save-data list, each also read back into a blank object and written again.
    void expectRecordAndSaveData(const Family& family, const cad::Entity& entity) {
        const std::string stem = family.name;
        cad::HandleIds ids(db);
        cad::MemoryFiler out(cad::FilerType::File, ids);
        ASSERT_EQ(entity.dwgOutFields(out), cad::Status::Ok);
        expectGolden(stem + ".record.hex", hexLines(out.bytes()));

        std::unique_ptr<cad::Entity> reread(family.blank());
        cad::MemoryFiler in(cad::FilerType::File, ids, out.bytes());
        ASSERT_EQ(reread->dwgInFields(in), cad::Status::Ok);
        cad::MemoryFiler again(cad::FilerType::File, ids);
        ASSERT_EQ(reread->dwgOutFields(again), cad::Status::Ok);
        EXPECT_EQ(hexLines(again.bytes()), hexLines(out.bytes()))
            << "the record read back writes other bytes";

        if (!family.saveData)
            return;
        KQTSaveData data;
        family.saveData(entity, data);
        expectGolden(stem + ".savedata.txt", itemLines(data));
        if (!family.takeSaveData)
            return;
        std::unique_ptr<cad::Entity> taken(family.blank());
        ASSERT_TRUE(family.takeSaveData(*taken, data));
        KQTSaveData back;
        family.saveData(*taken, back);
        EXPECT_EQ(itemLines(back), itemLines(data)) << "the list taken back gives another list";
    }

    testsupport::ScratchInstallation installation;
};

TEST_P(StoredFormsTest, WritesEveryStoredFormAsBefore) {
    const Family& family = GetParam();
    const std::string stem = family.name;
    std::unique_ptr<cad::Entity> sample(family.sample(db));
    expectGolden(stem + ".settings.ini", settingsText());
    if (family.saveDefaults) {
        family.saveDefaults(*sample);
        expectGolden(stem + ".defaults.ini", settingsText());
    }
    if (!family.inDrawing) {
        expectRecordAndSaveData(family, *sample);
        return;
    }

    const cad::ObjectId id = add(sample.release());
    {
        cad::ObjectPtr<cad::Entity> entity(id, cad::OpenMode::ForRead);
        ASSERT_TRUE(entity);
        expectRecordAndSaveData(family, *entity);
    }
    expectGolden(stem + ".dxf", cad::dxfText(db));
    expectGolden(stem + ".dump.txt", cad::dumpDrawing(db));
}

INSTANTIATE_TEST_SUITE_P(EveryFamily, StoredFormsTest, ::testing::ValuesIn(kFamilies),
                         [](const ::testing::TestParamInfo<Family>& info) {
                             return std::string(info.param.name);
                         });

} // namespace
