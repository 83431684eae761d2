#pragma once
// The counting data a counting line carries: floor, zone and system, how its labels show, and its
// counting records. Record 0 is the header whose values name the counted items (cable and conduit
// types); every further record is one section of the route with one quantity per item. The
// application builds and copies these records, so the field order is part of the interface.

#include "toolkit/RecordItems.h"

#include "cad/Vocabulary.h"
#include "geom/Point3d.h"

#include <cstdint>
#include <string>
#include <vector>

// One counting record: a section of the line between two vertices (or the header).
class FCountRecord {
public:
    FCountRecord() = default;
    FCountRecord(const FCountRecord&) = default;
    FCountRecord& operator=(const FCountRecord&) = default;
    ~FCountRecord() = default;

    // The indices and the length start at 0 so that a fresh record copies without reading
    // indeterminate values; every writer sets them.
    std::int16_t startIndex = 0;   // vertex where the section starts
    std::int16_t endIndex = 0;     // vertex where it ends
    std::int16_t labelSegment = 0; // segment at whose middle the label is drawn
    std::string name;              // e.g. "桥架内"
    std::string blockName;
    double length = 0;       // metres
    cad::StringArray values; // one quantity text per item of the header

    // Declares the filed items in their stored order; the values follow them as a counted list.
    void items(trelmo::RecordItems& items);
};

class FCountData {
public:
    FCountData() = default;
    FCountData(const FCountData&) = default;
    FCountData& operator=(const FCountData&) = default;
    ~FCountData() = default;

    // The settings of section "FCOUNTLINE"; a missing or empty key is written with its default.
    // The number, the three further texts, the records, the total length and the start point are
    // left as they are.
    void getdef();
    void savedef();
    // Declares the items filed before the records, in their stored order, with their keys in the
    // settings section.
    void items(trelmo::RecordItems& items);

    // The length of the first record (header included) of that name; 0 when there is none.
    double getleng(const std::string& name) const;
    // The quantity of the item in the first record of that name that has a value at the item's
    // header position; 0 when none has. Values past the header's item count are not looked at.
    int getnum(const std::string& recordName, const std::string& itemName) const;
    // One total of quantity x section length per requested name, 0 for a name the header lacks.
    void gettjdata(const cad::StringArray& names, cad::DoubleArray& totals) const;

    std::string floor = "#F";
    std::string zone = "A区";
    std::string system = "OTH";
    std::string number;
    std::string extraLength = "5";
    std::string statType = "水平";
    bool showSystem = true;
    bool showItems = true;
    bool showLength = true;
    double textHeight = 300;
    std::int16_t textColor = 1;
    std::string textStyle = "宋体0.8";
    std::string extra1;
    std::string extra2;
    std::string extra3;
    std::vector<FCountRecord> records;
    double totalLength = 0; // set only by the statistics output on its own copy
    geom::Point3d startPoint;
};

// The settings section of the counting lines.
inline constexpr const char* kFCountLineSection = "FCOUNTLINE";
