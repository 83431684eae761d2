#include "hostapp/session/ServiceDirective.h"

#include "office/Application.h"
#include "office/WordApplication.h"
#include "os/AsciiCase.h"

namespace cad {

std::optional<std::string> serviceDirective(const std::string& progId, const std::string& state) {
    const bool on = os::equalsIgnoringCase(state, "on");
    if (!on && !os::equalsIgnoringCase(state, "off"))
        return "(service) takes on or off, not \"" + state + "\"";
    if (os::equalsIgnoringCase(progId, "Word.Application"))
        office::WordApplication::setServiceAvailable(on);
    else if (os::equalsIgnoringCase(progId, "Excel.Application"))
        office::Application::setServiceAvailable(on);
    else
        return "no service \"" + progId + "\"";
    return std::nullopt;
}

} // namespace cad
