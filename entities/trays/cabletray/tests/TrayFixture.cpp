/*
 * Implements the tray fixture's helpers: setting up the tray class, building trays from 2D points,
 * building a tray with every setting changed, and printing vertices. makeTray and unusualTray only
 * build objects, and a caller must add them to a drawing or delete them.
 */
#include "TrayFixture.h"

#include "entities/NumberTexts.h"

namespace testsupport {

TrayDrawing::TrayDrawing() {
    // The tray class is set up again for every test, before any tray is made or read.
    FCQJLine::rxInit();
}

TrayDrawing::~TrayDrawing() = default;

FCQJLine* TrayDrawing::makeTray(const std::vector<geom::Point2d>& points) {
    cad::Point3dArray list;
    for (const geom::Point2d& p : points)
        list.push_back({p.x, p.y, 0});
    return new FCQJLine(list);
}

std::unique_ptr<FCQJLine> TrayDrawing::unusualTray() {
    std::unique_ptr<FCQJLine> tray(makeTray({{0, 0}, {3000, 0}, {3000, 2000}}));
    FCQJLineCfg& r = tray->segments[1];
    r.QJWEIGHT = 400;
    r.QJHEIGHT = 150;
    r.GCBL = "3:7";
    r.showText = false;
    r.bulge = 0.5;
    r.headOffset = {10, 0, 0};
    r.tailOffset = {0, 20, 0};
    r.midOffset = {30, 0, 0};
    // The tray's own bulge is set to 0.5 as well, so the geometry agrees with the record's bulge.
    tray->setBulgeAt(1, 0.5);
    tray->ISSHOW = false;
    tray->spareFlag = false;
    tray->SHOWMODE = 3;
    tray->TEXTH = 250;
    tray->spareReal1 = 7.5;
    tray->spareReal2 = 8.5;
    tray->FORMAT = "WEIGHT/HEIGHT";
    tray->TEXTSTYLE = "宋体";
    tray->spareShort = -4;
    tray->LINEWEIGHT = 80;
    tray->spareText1 = "a";
    tray->TEXTCO = 3;
    tray->LINECO = 4;
    tray->LINETYPE = "DASHED";
    tray->LINEBL = 2.5;
    tray->spareText2 = "b";
    tray->ISSHOWJT = false;
    tray->JTCO = 5;
    tray->QJMODE = 1;
    tray->ISSANEK = true;
    tray->isautotext = false;
    return tray;
}

std::string TrayDrawing::vertices(const FCQJLine& tray, int decimals) {
    std::string text;
    // getlinepts supplies the vertices, in order; the z coordinate is left out.
    for (const geom::Point3d& p : tray.getlinepts())
        text += "(" + DoubleToStr(p.x, decimals) + "," + DoubleToStr(p.y, decimals) + ")";
    return text;
}

} // namespace testsupport
