/*
 * Numbers the drawing frames along a guide line that the user draws. Run collects the frames that
 * carry the floor tag and orders them by the distance along the line of the point nearest each
 * frame's centre. It seeds the settings from the first frame's stored formats and shows the
 * dialog. On OK, each frame's TH attribute is set and the formats are written onto the frame. The
 * guide line is deleted once it is no longer needed, both when no frames are found and after the
 * dialog; the settings are read from their ini section when constructed and written back when
 * destroyed.
 */
#include "app/sheets/CTKNumber.h"

#include "app/core/VossikResources.h"
#include "app/sheets/DLGTKNum.h"
#include "app/sheets/TKFrameData.h"

#include "entities/FamilySettings.h"

#include "toolkit/CKQBlkAtt.h"
#include "toolkit/CKQGeo.h"
#include "toolkit/CKQLineInfo.h"
#include "toolkit/FSsget.h"
#include "toolkit/KQT.h"
#include "toolkit/KQTPLLine.h"
#include "toolkit/RecordSettings.h"
#include "toolkit/RecordXData.h"

#include "geom/Extents3d.h"
#include "os/CleanupFailure.h"
#include "os/NumberText.h"
#include "os/Resources.h"
#include "shared/CommandLine.h"

#include <algorithm>
#include <cstdlib>

namespace {

constexpr const char* kSection = "TKNUM";
constexpr const char* kSheetNumberTag = "TH";
// Printed as the system prints it: a slash and the letter n, not a line break.
constexpr const char* kNoFrames = "/n你绘制的线的范围内没有图框";

void replaceAll(std::string& text, const std::string& what, const std::string& with) {
    // Searching resumes after the inserted text, so a replacement that contains `what` is not
    // replaced again.
    for (std::size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + with.size()))
        text.replace(at, what.size(), with);
}

} // namespace

void TKNumFormats::items(trelmo::RecordItems& items) {
    // Each item gives its ini key, its fallback value and its xdata tag.
    items.text(numberFormat, {.key = "TKNUMF", .fallback = "PM-NUM", .tag = "TKNUMF"});
    items.text(digitFormat, {.key = "TKNUMFF", .fallback = "00", .tag = "TKNUM"});
}

TKNumSettings::TKNumSettings() {
    FCSettingsSection section(kSection);
    trelmo::readSettings(section, trelmo::itemsOf(*this));
}

TKNumSettings::~TKNumSettings() {
    // The formats are written whenever the settings object goes, whether or not the dialog ended
    // with OK.
    os::cleanUp([this] {
        FCSettingsSection section(kSection);
        trelmo::writeSettings(section, trelmo::itemsOf(*this));
    });
}

std::string CTKNumber::FormatNumber(int k, const std::string& digitFormat) {
    const std::string sign = k < 0 ? "-" : "";
    // Going through long long lets std::abs handle the most negative int without overflow.
    std::string digits = std::to_string(std::abs(static_cast<long long>(k)));
    // The sign counts toward the length, and nothing is cut off. With "000", 7 gives "007" and -3
    // gives "-03"; with "00", 123 stays "123".
    if (sign.size() + digits.size() < digitFormat.size())
        digits.insert(0, digitFormat.size() - sign.size() - digits.size(), '0');
    return sign + digits;
}

std::string CTKNumber::SheetNumber(const TKNumSettings& settings, int position, int count) {
    const int start = os::parseInt(settings.start);
    std::string text = settings.numberFormat;
    // Position 0 gets the start number. With start 1, "PM-NUM" and "00", position 2 of 5 gives
    // "PM-03", and TOTAL would become "05".
    replaceAll(text, "NUM", FormatNumber(start + position, settings.digitFormat));
    replaceAll(text, "TOTAL", FormatNumber(start + count - 1, settings.digitFormat));
    return text;
}

void CTKNumber::Order() {
    for (const cad::ObjectId frame : m_frames) {
        geom::Extents3d box;
        KQT::GetEntExtents(frame, box);
        geom::Point3d centre = CKQGeo::Mid(box.minPoint, box.maxPoint);
        TKNumRecord& record = m_records.emplace_back();
        record.frame = frame;
        KQTPLLine::getClosestPointTo(m_line, centre, record.closest);
        // The distance is measured along the line up to the closest point, so frames sort by where
        // that point lies on the line.
        KQTPLLine::getDisFromPoint(m_line, record.closest, record.distance);
    }
    std::ranges::stable_sort(m_records, {}, &TKNumRecord::distance);
}

void CTKNumber::Number(const TKNumSettings& settings) {
    const int count = static_cast<int>(m_records.size());
    for (int position = 0; position < count; ++position) {
        const cad::ObjectId frame = m_records[static_cast<std::size_t>(position)].frame;
        CKQBlkAtt::SetAttText(frame, kSheetNumberTag, SheetNumber(settings, position, count));
        // Storing the formats on every frame lets a later numbering start from them, through the
        // xdata read in Run.
        trelmo::writeXData(frame, trelmo::itemsOf(settings));
    }
}

void CTKNumber::Run() {
    CKQLineInfo guide;
    // If nothing was drawn, Run returns before any line exists to delete.
    if (guide.draw() == 0)
        return;
    m_line = guide.m_idLine;
    m_points = guide.m_arptLine;
    if (!FSsget().GetBLKxss(kFrameFloorTag, m_frames)) {
        KQT::del(m_line);
        shared::CommandLine::instance().print(kNoFrames);
        return;
    }
    Order();
    {
        // The settings and the resource scope end here, before the line is deleted. The formats
        // are written back even when the dialog is cancelled.
        TKNumSettings settings;
        // The first frame's formats from its last numbering, where it has them.
        TKNumFormats framed;
        trelmo::readXData(m_records.front().frame, trelmo::itemsOf(framed));
        if (!framed.numberFormat.empty())
            settings.numberFormat = framed.numberFormat;
        if (!framed.digitFormat.empty())
            settings.digitFormat = framed.digitFormat;
        const os::ResourceScope resources(
            VossikResourcesWith(DLGTKNum::kTemplateId, &frameNumberDialogTemplate));
        DLGTKNum dialog(settings);
        // Frames are numbered only on OK.
        if (dialog.doModal() == ui::IdOk)
            Number(settings);
    }
    KQT::del(m_line);
}
