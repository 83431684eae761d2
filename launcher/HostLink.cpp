#include "launcher/HostLink.h"

#include "os/Registry.h"

#include <algorithm>
#include <array>
#include <utility>
#include <vector>

namespace {

using os::AutomationResult;
using os::AutomationValue;
using os::DispatchKind;

struct HostVersion {
    const char* version;
    const char* programName;
};

constexpr std::array kHostVersions{
    HostVersion{"16.0", "autocad.Application.16"},
    HostVersion{"16.1", "autocad.Application.16.1"},
    HostVersion{"16.2", "autocad.Application.16.2"},
};

// Where the installer records the installed folder.
constexpr const char* kUninstallKey = "SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\KORVA_is1";
constexpr const char* kAppPathValue = "Inno Setup: App Path";

// The host's dispatch numbers the launcher calls: the application's visibility, its active document
// and the document's command input; the calls whose answers nothing uses are named by their numbers.
constexpr int kVisible = 1;
constexpr int kActiveDocument = 5;
constexpr int kSendCommand = 63;
constexpr int kApplicationGet32 = 32;
constexpr int kDocumentGet1 = 1;
constexpr int kDocumentGet9 = 9;
constexpr int kObjectMethod2 = 2;
constexpr int kObjectMethod9 = 9;

// One call on the object; false when it failed or, where an object is wanted, answered none.
bool call(os::DispatchDriver& object, int dispatchId, DispatchKind kind,
          std::vector<AutomationValue> arguments, os::DispatchDriver* answer = nullptr) {
    AutomationValue result;
    if (object.invoke(dispatchId, kind, arguments, result) != AutomationResult::Ok)
        return false;
    if (!answer)
        return true;
    const os::AutomationPtr* answered = std::get_if<os::AutomationPtr>(&result);
    if (!answered || !*answered)
        return false;
    answer->attachDispatch(*answered);
    return true;
}

} // namespace

std::string LoadCommandText(const std::string& vlxPath) {
    return "(VL-LOAD-ALL \"" + vlxPath + "\" )\n";
}

bool HostLink::Connect(const std::string& version) {
    const auto host = std::ranges::find_if(
        kHostVersions, [&](const HostVersion& known) { return known.version == version; });
    if (host == kHostVersions.end())
        return false;
    os::initializeAutomation();
    std::string classId;
    if (os::classIdFromProgramName(host->programName, classId) == AutomationResult::Ok &&
        m_application.createDispatch(classId)) {
        m_application.setProperty(kVisible, true);
        return true;
    }
    os::uninitializeAutomation();
    return false;
}

std::optional<std::string> HostLink::GetVlxPath() const {
    os::RegistryKey key;
    os::RegistryValue value;
    if (key.open(os::RegistryRoot::LocalMachine, kUninstallKey, os::RegistryAccess::Read) !=
            os::RegistryResult::Success ||
        key.queryValue(kAppPathValue, value) != os::RegistryResult::Success ||
        value.type != os::RegistryValueType::Text || value.text.empty())
        return std::nullopt;
    std::string folder = value.text;
    std::ranges::replace(folder, '\\', '/');
    return folder + "/KORVA.VLX";
}

void HostLink::Run() {
    // D is the active document; F and G are the objects the calls on D and F answer.
    os::DispatchDriver unused, document, f, g;
    const bool called = m_application.setProperty(kVisible, true) == AutomationResult::Ok &&
                        call(m_application, kApplicationGet32, DispatchKind::PropertyGet, {}, &unused) &&
                        call(m_application, kActiveDocument, DispatchKind::PropertyGet, {}, &document) &&
                        call(document, kDocumentGet1, DispatchKind::PropertyGet, {}, &unused) &&
                        call(document, kDocumentGet9, DispatchKind::PropertyGet, {}, &f) &&
                        call(f, kObjectMethod2, DispatchKind::Method, {std::string("ASDF")}, &g) &&
                        call(g, kObjectMethod9, DispatchKind::Method, {std::string("ID")}, &unused);
    if (!called)
        return;
    // Without an installed folder there is no application to load: the host stays started as it is.
    if (const std::optional<std::string> vlx = GetVlxPath())
        call(document, kSendCommand, DispatchKind::Method, {LoadCommandText(*vlx)});
}
