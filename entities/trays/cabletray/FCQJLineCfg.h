#pragma once
// One segment of a cable tray: the stretch from vertex k to vertex k+1 with its width, height,
// partition ratio, whether its dimension text shows, where the user dragged its texts and its
// bulge. A new record takes its width, height and ratio from settings section "QJLINE".

#include "toolkit/RecordItems.h"

#include "geom/Point3d.h"
#include "geom/Vector3d.h"

#include <string>
#include <vector>

// The settings section of the cable trays.
inline constexpr const char* kQJLineSection = "QJLINE";

class FCQJLineCfg {
public:
    // Reads "QJWEIGHT", "QJHEIGHT" and "GCBL" of "QJLINE" each time one is made.
    FCQJLineCfg();
    // The class defaults, nothing read.
    explicit FCQJLineCfg(trelmo::Blank) {}

    double QJWEIGHT = 300;
    double QJHEIGHT = 200;
    // Along the arc (the chord when straight); derived, never filed.
    double length = 0;
    double bulge = 0;
    std::string GCBL = "0:1";
    geom::Point3d start;
    geom::Point3d end;
    bool showText = true;
    geom::Vector3d headOffset;
    geom::Vector3d tailOffset;
    geom::Vector3d midOffset;

    // Declares the filed items in their stored order (length is derived, never filed), with the
    // settings a new record reads and the segment format that first held each item.
    void items(trelmo::RecordItems& items);
};

using FCQJLineCfgArray = std::vector<FCQJLineCfg>;
