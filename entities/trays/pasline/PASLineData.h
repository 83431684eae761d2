#pragma once
// The broadcast line's command workers: drawing a new line (with its dialog), editing one in the
// dialog, switching the length labels of every line, the counting query, and measuring a drawn
// polyline (FCdisline). One record serves one command.

#include "cad/ObjectId.h"
#include "geom/Point3d.h"

#include <string>

// A name and a count, for the counting of broadcast lines.
class PASLineCountData {
public:
    std::string m_name;
    int m_count = 0;
};

class PASLineData {
public:
    // Set to the line drawn.
    cad::ObjectId m_id;
    // The layer a new line is put on.
    std::string m_layer;

    void draw();
    // The dialog on the line: true after OK; false after cancel or when the line does not open.
    bool show(cad::ObjectId id);
    void showlen();
    // For one broadcast line: its end point, the speaker and box block names and counts. An id of
    // no broadcast line writes nothing. The third name and count are never written.
    void GetCountData(cad::ObjectId id, geom::Point3d& endPoint, std::string& speakerName, int& speakers,
                      std::string& boxName, int& boxes, std::string& thirdName, int& thirdCount);
};

// Measures a polyline the user draws: the length in a message box and on the command line; the
// polyline is erased again.
void FCdisline();

class FCPASLine;
class DLGPAS;
// Prepares the dialog for the line (modes, count and length texts, fixed-count mode), runs it and,
// after OK, takes its choices into the line and rebuilds it. True after OK.
bool runBroadcastDialog(FCPASLine& line);
