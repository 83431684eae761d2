// A module for the end-to-end tests of number lines and room lines, never part of the system: it
// exposes Pardel's workers as commands and stands in for the application's commands that the number
// line's context menu queues (each prints its name).

#include "entities/lines/numbers/FLabelLineData.h"

#include "hostapp/editor/Editor.h"
#include "hostapp/session/ModuleApp.h"
#include "shared/CommandLine.h"

#include <string>

namespace {

void print(const std::string& text) {
    shared::CommandLine::instance().print(text);
}

// A line of three points from (0, y) every 1000 units, asking for y; its records are made by the
// caller's function per point.
template <class LineData, class MakeRecord> void drawLine(MakeRecord makeRecord) {
    double y = 0;
    if (cad::Editor::instance().getReal("\nY:", y) != cad::RTNORM)
        return;
    cad::Point3dArray points{{0, y, 0}, {1000, y, 0}, {2000, y, 0}};
    LineData data;
    if (!data.drawNUM(points, 300))
        return;
    for (int i = 0; i < 3; ++i)
        data.adddata(data.m_idLine, makeRecord(i));
    print("\nline " + data.m_idLine.handle().text());
}

void numberLine() {
    drawLine<FNUMLineData>([](int i) {
        FNUMdata record;
        record.countname = i == 1 ? "A" : "B";
        record.blkname = "块" + std::to_string(i + 1);
        return record;
    });
}

void roomLine() {
    drawLine<FRoomLineData>([](int i) {
        FRoomNUMdata record;
        record.room = "房间" + std::to_string(i + 1);
        record.floor = "1F";
        return record;
    });
}

#define QUEUED_COMMAND(name)                                                                                 \
    {                                                                                                        \
        "LINESTEST", #name, #name, cad::CommandFlag::Modal, [] { print("\n" #name " ran"); }                 \
    }

cad::ModuleApp app({
    {"LINESTEST", "TNUMLINE", "TNUMLINE", cad::CommandFlag::Modal, &numberLine},
    {"LINESTEST", "TROOMLINE", "TROOMLINE", cad::CommandFlag::Modal, &roomLine},
    QUEUED_COMMAND(kqdrawfycE),
    QUEUED_COMMAND(kqdrawfyc),
    QUEUED_COMMAND(kqdrawfdel),
    QUEUED_COMMAND(kqdrawfadd),
    QUEUED_COMMAND(kqdrawRyc),
    QUEUED_COMMAND(kqdrawRdel),
    QUEUED_COMMAND(kqdrawRadd),
});

} // namespace

extern "C" cad::AppResult cadModuleEntry(cad::AppMessage message, void* packet) {
    return app.dispatch(message, packet);
}
