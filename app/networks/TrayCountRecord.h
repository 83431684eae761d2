#pragma once
// TrayCountRecord: what travels with one counted route (a block, a group of blocks, a chain of groups
// or a drawn line): its name, the block names whose cables it counts, where the equipment stands,
// the points of its counting line and the counting data written into that line.

#include "entities/lines/counting/FCountBase.h"
#include "entities/lines/counting/FCountData.h"

#include "cad/Vocabulary.h"
#include "geom/Point3d.h"

#include <string>

class TrayCountRecord {
public:
    // The counting data takes the defaults of section "FCOUNTLINE"; name, names and route are empty.
    TrayCountRecord();

    // The names joined with "+", the name of a group.
    static std::string JoinNames(const cad::StringArray& names);

    // The sum of the distances between consecutive points.
    static double LengthOf(const cad::Point3dArray& points);
    // The counting data's configuration name becomes the cable data's, and its sections give way to
    // the header naming each kind of the cable data.
    void SetBlockLines(const BlkGXdata& lines);
    // Appends a section of the given type from vertex `from` to vertex `to`, named by the record,
    // with a value per kind of the cable data: "0", or the kind's count where the mode shows it
    // (0 every kind, 1 the lines only, 2 the conduits only; conduits so count outside the trays).
    void AddItem(const BlkGXdata& lines, const std::string& type, int mode, int from, int to, int third);

    std::string name;
    cad::StringArray names;
    geom::Point3d point;
    cad::Point3dArray route;
    FCountData data;
};
