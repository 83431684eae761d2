/*
 * Turns a drawing's entities into fixed text for the swap test's output. Numbers get two decimals,
 * points are shown in plan, and result-buffer chains are joined with bars. An entity's look, its
 * xdata and one extension-dictionary xrecord become extra lines.
 */
#include "DrawingText.h"

#include "cad/Dictionary.h"
#include "cad/ObjectPtr.h"
#include "cad/Xrecord.h"
#include "os/NumberText.h"
#include "shared/CommandLine.h"

namespace swaptest {

std::string number(double value) {
    // A value such as -0.004 formats as "-0.00" and is printed as "0.00", so a sign lost in
    // rounding does not change the text.
    const std::string text = os::formatFixed(value, 2);
    return text == "-0.00" ? "0.00" : text;
}

std::string point(const geom::Point3d& p) {
    // Only x and y are printed, so (1.5,-2,7) gives (1.50,-2.00).
    return "(" + number(p.x) + "," + number(p.y) + ")";
}

namespace {

std::string itemText(const cad::ResBuf* rb) {
    switch (cad::rbStorageOf(rb->restype)) {
    case cad::RbStorage::Text:
        // A null string prints as empty, while binary and empty buffers fall through to "?".
        return rb->resval.rstring ? rb->resval.rstring : "";
    case cad::RbStorage::Real:
        return number(rb->resval.rreal);
    case cad::RbStorage::Point:
        return point({rb->resval.rpoint[0], rb->resval.rpoint[1], rb->resval.rpoint[2]});
    case cad::RbStorage::Short:
        return std::to_string(rb->resval.rint);
    case cad::RbStorage::Long:
        return std::to_string(rb->resval.rlong);
    case cad::RbStorage::Int64:
        return std::to_string(rb->resval.rint64);
    case cad::RbStorage::Id:
        return "#" + rb->resval.rlname.handle().text();
    case cad::RbStorage::Binary:
    case cad::RbStorage::None:
        break;
    }
    return "?";
}

} // namespace

std::string items(const cad::ResBuf* first) {
    std::string text;
    for (const cad::ResBuf* rb = first; rb; rb = rb->rbnext)
        text += (rb == first ? "" : "|") + itemText(rb);
    return text;
}

std::string look(const cad::Entity& entity) {
    return " layer=" + entity.layer() + " color=" + std::to_string(entity.colorIndex()) +
           " linetype=" + entity.linetype() + " ltscale=" + number(entity.linetypeScale());
}

std::string xdataLines(const cad::Entity& entity) {
    std::string text;
    for (const std::string& app : entity.xDataApplications()) {
        // Each application gives one line, and a missing chain prints an empty value after '='.
        cad::ResBufPtr chain(entity.xData(app));
        // The chain starts with the application's name.
        text += "\n  xdata " + app + "=" + items(chain ? chain->rbnext : nullptr);
    }
    return text;
}

std::string kqDataLine(const cad::Entity& entity) {
    cad::ObjectPtr<cad::Dictionary> dictionary(entity.extensionDictionary(), cad::OpenMode::ForRead);
    cad::ObjectId id;
    // Without an extension dictionary or an APP_KQDATA entry there is no line at all. An entry
    // whose xrecord cannot be opened still gives the line, with an empty value.
    if (!dictionary || dictionary->getAt("APP_KQDATA", id) != cad::Status::Ok)
        return "";
    cad::ObjectPtr<cad::Xrecord> record(id, cad::OpenMode::ForRead);
    cad::ResBufPtr chain(record ? record->rbChain() : nullptr);
    return "\n  xrecord APP_KQDATA=" + items(chain.get());
}

void print(const std::string& text) {
    shared::CommandLine::instance().print(text);
}

} // namespace swaptest
