/*
 * A single process-wide plot log, created on first use and never deleted.
 */
#include "cad/graphics/PlotLog.h"

namespace cad {

PlotLog& PlotLog::instance() {
    static PlotLog* log = new PlotLog;
    return *log;
}

} // namespace cad
