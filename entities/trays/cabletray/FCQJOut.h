#pragma once
// The cable-tray statistics: the picked trays' segments as a detail sheet ("统计表", one line per
// segment) and a tray table ("桥架统计表") whose columns are the tray sizes of the horizontal and
// the vertical part, handed to the spreadsheet application. One object serves one run of doit.

#include "entities/trays/cabletray/FCQJLineCfg.h"

#include "services/CKQExcelData.h"

#include "cad/Vocabulary.h"

#include <string>
#include <vector>

// The settings section of the statistics' size lists.
inline constexpr const char* kQJCountSection = "QJCOUNT";

// One picked tray: its segments, counted on floor "#F", zone "A区", horizontal part.
class FCQJdata {
public:
    FCQJLineCfgArray segments;
    std::string floor = "#F";
    std::string zone = "A区";
    std::string part = "水平部分";
};

// The column titles of the tray table.
class qjhdata {
public:
    std::string floorTitle;
    std::string positionTitle;
    cad::StringArray horizontal;
    std::string horizontalTitle;
    cad::StringArray vertical;
    std::string verticalTitle;
};

class FCQJOut {
public:
    std::vector<FCQJdata> rows;
    qjhdata titles;
    // Kept with the object and left empty.
    std::vector<qjhdata> grouped;

    // Picks trays ("请选择统计线") and writes both sheets; nothing when the pick is cancelled.
    void doit();
    void getsdb(CKQExcelData& sheet);
    // The titles and both size lists: the configured sizes, then those found in the rows.
    void getbasetitledata();
    void gethdb(CKQExcelData& sheet);
    // The tray table's column of a size of a part; 2 when neither list holds it.
    int getid(const std::string& part, const std::string& size) const;
    // Changes nothing.
    void addhdata(FCQJdata) {}

    // A segment's size text: width and height as whole numbers, "300*100".
    static std::string sizeText(const FCQJLineCfg& segment);
};
