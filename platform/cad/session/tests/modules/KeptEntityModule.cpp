// A module of one custom entity for the placeholder tests: a line that carries a label and a
// width of its own. It registers the class when it starts and removes it when it is unloaded.

#include "cad/FieldVisitor.h"
#include "cad/entities/Line.h"
#include "cad/session/ModuleApp.h"

#include <string>

class KeptRun : public cad::Line {
    CAD_RX_DECLARE(KeptRun)
public:
    KeptRun() : Line({1, 2, 0}, {11, 2, 0}) {}
    void fields(cad::FieldVisitor& visitor) override {
        Line::fields(visitor);
        visitor.subclass("KeptRun");
        visitor.text(1, m_label);
        visitor.real(40, m_width);
    }

private:
    std::string m_label = "run 7";
    double m_width = 2.5;
};

CAD_RX_DEFINE_FULL(KeptRun, cad::Line, "KEPTRUN", "KeptEntityApp", 25, 0, 1023, new KeptRun)

namespace {

cad::ModuleApp app({}, {{&KeptRun::rxInit, &KeptRun::rxUninit}});

} // namespace

extern "C" cad::AppResult cadModuleEntry(cad::AppMessage message, void* packet) {
    return app.dispatch(message, packet);
}
