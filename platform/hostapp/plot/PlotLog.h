#pragma once
// The plots the PLOT command has run in this process, with every answer each one took, so that
// what a program asked the host to plot can be read back.

#include "cad/RoomForOne.h"
#include "hostapp/plot/PlotSettings.h"

#include <string>
#include <vector>

namespace cad {

struct PlotRun {
    // The answers in the order the prompts took them, as typed (refused ones included).
    std::vector<std::string> answers;
    // The answers read; those after a cancel keep their defaults.
    PlotSettings settings;
    // True when a question gave up on an answer it could not take: one a program gave, or too many
    // in a row from the user.
    bool refused = false;
    // BACKGROUNDPLOT while the command ran; the stand-in always plots before it returns.
    int backgroundPlot = 0;
    // True once the sheet was written, to outputPath.
    bool plotted = false;
    std::string outputPath;
};

class PlotLog {
public:
    static PlotLog& instance();

    // Room for the next run first: noting a plot whose sheet is written cannot run short then.
    void makeRoom() { makeRoomForOne(m_runs); }
    void add(PlotRun run) { m_runs.push_back(std::move(run)); }
    const std::vector<PlotRun>& runs() const { return m_runs; }
    void clear() { m_runs.clear(); }

private:
    PlotLog() = default;
    std::vector<PlotRun> m_runs;
};

} // namespace cad
