#include "ProbeCalls.h"

#include "os/NumberText.h"

#include <cmath>

namespace probe {

namespace {

// How a binary filer's kind is noted: the drawing file, a copy, a clone or the undo history.
const char* filerName(const cad::DwgFiler& filer) {
    switch (filer.filerType()) {
    case cad::FilerType::File:
        return "file";
    case cad::FilerType::Copy:
        return "copy";
    case cad::FilerType::DeepClone:
        return "deep clone";
    case cad::FilerType::WblockClone:
        return "wblock clone";
    case cad::FilerType::Undo:
        return "undo";
    }
    return "?";
}

} // namespace

std::vector<std::string>& recordedCalls() {
    static std::vector<std::string> calls;
    return calls;
}

void record(const cad::DbObject& object, std::string_view call) {
    const std::string who = object.isDatabaseResident() ? object.handle().text() : "new";
    recordedCalls().push_back(who + " " + std::string(call));
}

void recordLoose(std::string_view call) {
    recordedCalls().push_back("- " + std::string(call));
}

std::string realText(double value) {
    // Values that round to zero print as zero, whatever their sign.
    return os::formatFixed(std::abs(value) < 5e-5 ? 0.0 : value, 4);
}

std::string pointText(const geom::Point3d& point) {
    return realText(point.x) + "," + realText(point.y) + "," + realText(point.z);
}

std::string filerCall(const char* call, const cad::DwgFiler& filer) {
    return std::string(call) + " (" + filerName(filer) + ")";
}

} // namespace probe
