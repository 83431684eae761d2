/*
 * Commands for the broadcast line: drawing one from picked points, editing it through DLGPAS,
 * switching length labels across the drawing, reporting its speaker and box counts, and measuring
 * a picked line. runBroadcastDialog carries the line's count and end modes into the dialog and, on
 * OK, writes the results back, turns automatic layout on and applies an identity transform to the
 * line. draw brings the two symbol blocks in from a library drawing, appends the line and then
 * runs the dialog through show, erasing the new line when that fails. Lengths are kept in
 * millimetres and shown to the user in metres.
 */
#include "entities/trays/pasline/PASLineData.h"

#include "entities/trays/pasline/AcPLineJig.h"
#include "entities/trays/pasline/DLGPAS.h"
#include "entities/trays/pasline/FCPASLine.h"

#include "entities/AppendToModelSpace.h"
#include "entities/FamilySettings.h"
#include "entities/NumberTexts.h"
#include "entities/PardelFolders.h"

#include "toolkit/CKQBlk.h"
#include "toolkit/CKQLineInfo.h"
#include "toolkit/CXData.h"
#include "toolkit/FSsget.h"
#include "toolkit/KQLayer.h"
#include "toolkit/KQT.h"

#include "cad/ObjectPtr.h"
#include "geom/Matrix3d.h"
#include "hostapp/display/DisplayRequests.h"
#include "hostapp/session/CommandStack.h"
#include "hostapp/session/DocumentManager.h"
#include "os/NumberText.h"
#include "os/Resources.h"
#include "shared/CommandLine.h"
#include "ui/MessageBox.h"

#include <cmath>

namespace {

constexpr const char* kSection = FCPASLine::kSettingsSection;
constexpr const char* kSpeakerBlock = "301-吸顶喇叭出线盒";
constexpr const char* kBoxBlock = "308-端子箱";

// Adds the straight distances between consecutive points, so any bulges are ignored; fewer than
// two points give 0.
double pathLength(const cad::Point3dArray& points) {
    double total = 0;
    for (std::size_t i = 1; i < points.size(); ++i)
        total += points[i - 1].distanceTo(points[i]);
    return total;
}

} // namespace

// The dialog shows the length in whole metres. The count written back comes from m_resultCount,
// not from the count text it was given.
bool runBroadcastDialog(FCPASLine& line) {
    os::ResourceScope resources(broadcastResources());
    DLGPAS dialog;
    dialog.m_line = &line;
    dialog.m_countText = IntToStr(line.count);
    dialog.m_startMode = line.SMODE;
    dialog.m_endMode = line.EMODE;
    dialog.m_lengthText = DoubleToStr(line.lineLength() * 0.001, 0);
    dialog.m_layoutMode = 0;
    if (dialog.doModal() != ui::IdOk)
        return false;
    line.SMODE = static_cast<std::int16_t>(dialog.m_startMode);
    line.count = static_cast<std::int16_t>(dialog.m_resultCount);
    line.EMODE = static_cast<std::int16_t>(dialog.m_endMode);
    line.m_auto = true;
    line.transformBy(geom::Matrix3d{});
    return true;
}

void PASLineData::draw() {
    cad::Point3dArray points;
    if (!PickPolylinePoints(points))
        return;
    const double L = pathLength(points) * 0.001;
    const std::string path = FCPathPrj() + "ZARADODI.dwg";
    cad::Database* db = cad::DocumentManager::instance().workingDatabase();
    const cad::ObjectId speaker = CKQBlk::InsertBlockFromDwg(db, path, kSpeakerBlock, "", 0);
    const cad::ObjectId box = CKQBlk::InsertBlockFromDwg(db, path, kBoxBlock, "", 0);
    if (speaker.isNull() || box.isNull()) {
        shared::CommandLine::instance().print(FormatString("\n 插入块文件失败:%s", path.c_str()));
        return;
    }
    auto* line = new FCPASLine(points);
    // The EVERDIS setting (default 15) is truncated to a whole number and compared with L in
    // metres. The count of middle speakers is round(L/spacing) − 1. Example: L 100 with spacing 15
    // gives 6.67 + 0.5, truncated to 7, minus 1 = 6.
    const int spacing = static_cast<int>(std::trunc(os::parseDouble(ReadSetting("15", "EVERDIS", kSection))));
    // A spacing of 0 or less gives no middle speakers; the dialog that follows starts from at most
    // the count the line can hold.
    const int count = spacing <= 0 || spacing >= L ? 0 : static_cast<int>(L / spacing + 0.5) - 1;
    line->count = static_cast<std::int16_t>(std::clamp(count, 0, FCPASLine::kMaxCount));
    line->m_speaker = speaker;
    line->m_box = box;
    // A line that fails to append is owned by no database, so it is deleted here.
    if (AppendToModelSpace(line, m_id) != cad::Status::Ok) {
        delete line;
        return;
    }
    KQLayer::SetEntLayer(m_id, m_layer);
    CXData::SetXData(m_id, "KQLINEPAS", true);
    cad::flushGraphics();
    cad::updateDisplay();
    // A cancelled dialog, or a line that cannot be opened for write, erases the line that was just
    // appended.
    if (!show(m_id))
        KQT::DelObj({m_id});
}

bool PASLineData::show(cad::ObjectId id) {
    cad::ObjectPtr<FCPASLine> line(id, cad::OpenMode::ForWrite);
    if (!line)
        return false;
    return runBroadcastDialog(*line);
}

// Queues an escape character to the current document, then flips the stored setting. A stored 1
// means shown and becomes hidden, and any other stored number becomes shown. Every line found by
// its DXF name then gets the new flag.
void PASLineData::showlen() {
    cad::DocumentManager& documents = cad::DocumentManager::instance();
    cad::Document* document = documents.currentDocument();
    if (!document)
        return;
    cad::CommandStack::instance().sendStringToExecute(document, std::string(1, '\x1b'), true, false, false);
    const int v = static_cast<int>(std::trunc(os::parseDouble(ReadSetting("1", "IFSHOWLEN", kSection))));
    const bool show = v != 1;
    WriteSettingBool(show, "IFSHOWLEN", kSection);
    cad::ObjectIdArray ids;
    FSsget().Getxss(FCPASLine::kDxfName, "", ids);
    for (const cad::ObjectId id : ids) {
        cad::ObjectPtr<FCPASLine> line(id, cad::OpenMode::ForWrite);
        if (!line)
            continue;
        line->IFSHOWLEN = show;
        line->transformBy(geom::Matrix3d{});
    }
}

// The counts use the same rules as list: negative counts are treated as 0, ends in mode 1 count as
// speakers, and ends in mode 2 count as boxes. endPoint is left untouched when the line has no
// vertices.
void PASLineData::GetCountData(cad::ObjectId id, geom::Point3d& endPoint, std::string& speakerName,
                               int& speakers, std::string& boxName, int& boxes, std::string&, int&) {
    cad::ObjectPtr<FCPASLine> line(id, cad::OpenMode::ForRead);
    if (!line)
        return;
    speakerName = kSpeakerBlock;
    boxName = kBoxBlock;
    speakers = std::max<int>(0, line->count) + (line->SMODE == 1) + (line->EMODE == 1);
    boxes = (line->SMODE == 2) + (line->EMODE == 2);
    if (!line->m_pts.empty())
        endPoint = line->m_pts.back();
}

// Lets the user draw a line, reports its straight-segment length in millimetres to two decimals in
// a message box and on the command line, then erases the drawn line.
void FCdisline() {
    CKQLineInfo info;
    if (!info.draw())
        return;
    const std::string text = "\n你选择绘制的线共长：" + DoubleToStr(pathLength(info.m_arptLine), 2) + "mm";
    ui::messageBox(text);
    shared::CommandLine::instance().print(text);
    KQT::DelObj({info.m_idLine});
}
