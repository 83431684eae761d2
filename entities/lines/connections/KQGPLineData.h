#pragma once
// The command record through which connection lines are made and switched between their whole
// and their broken drawing, all lines of the drawing at once.

#include "cad/ObjectId.h"
#include "cad/Vocabulary.h"

class KQGPLineData {
public:
    KQGPLineData() = default;
    ~KQGPLineData() {}
    KQGPLineData(const KQGPLineData&) = default;
    KQGPLineData& operator=(const KQGPLineData&) = default;

    // A line through the points with the record's settings, appended to model space of the
    // working drawing; its id is kept. 1 when it was appended; 0, with the line deleted and the
    // id null, when it was not.
    int draw(const cad::Point3dArray& points);
    // Every connection line of the drawing drawn whole again.
    void restline();
    // Asks for the gap half-length, then breaks every connection line of the drawing against the
    // segments of all of them.
    void breakline();

    cad::ObjectId id;
    bool isK = true;
    double kLength = 100.0;
    bool isD = false;
    double dLength = 100.0;
};
