/*
 * Imitates the host's automation layer inside this process. One process-wide state holds the
 * initialisation count, the log, the one-shot InvalidArgument hook, the object counter and every
 * server started. createInstance reads the class's LocalServer32 command line from the registry,
 * starts it as a child process and wraps it in a shared Server; each object made from it,
 * including the fresh objects calls return, shares that Server, so the server's input closes when
 * the last of them is destroyed. invoke turns each call into one log line and answers it by the
 * object's role; resetAutomation closes and waits for every server before clearing the state.
 */
#include "os/Automation.h"

#include "os/ChildProcess.h"
#include "os/QuotedText.h"
#include "os/Registry.h"

#include <utility>

namespace os {

namespace {

struct AutomationState {
    int initializations = 0;
    std::vector<std::string> log;
    bool invalidArgumentArmed = false;
    int objectsMade = 0;
    // Every server started, so they can be waited for.
    std::vector<std::shared_ptr<ChildProcess>> servers;
};

AutomationState& state() {
    // Allocated and never deleted, so the state is not destroyed at exit and code running during
    // static destruction can still reach it.
    static auto* automation = new AutomationState;
    return *automation;
}

void log(std::string line) {
    state().log.push_back(std::move(line));
}

std::string valueText(const AutomationValue& value) {
    if (const bool* flag = std::get_if<bool>(&value))
        return *flag ? "true" : "false";
    if (const std::string* text = std::get_if<std::string>(&value))
        return quotedText(*text);
    if (const AutomationPtr* object = std::get_if<AutomationPtr>(&value))
        return *object ? "object " + std::to_string((*object)->number()) : "no object";
    return "nothing";
}

// AllContexts is exactly the four bits, so it gets one name; other masks list their bits in table
// order, e.g. 0x7 gives "in-process server, in-process handler, local server", and 0 gives the
// empty text.
std::string contextsText(unsigned contexts) {
    if (contexts == AllContexts)
        return "all contexts";
    static constexpr std::pair<unsigned, const char*> kNames[] = {{InProcessServer, "in-process server"},
                                                                  {InProcessHandler, "in-process handler"},
                                                                  {LocalServer, "local server"},
                                                                  {RemoteServer, "remote server"}};
    std::string text;
    for (const auto& [bit, name] : kNames)
        if (contexts & bit)
            text += (text.empty() ? "" : ", ") + std::string(name);
    return text;
}

// The default value of a key under the classes root, or the empty text when there is none.
std::string classesRootDefault(const std::string& subKey) {
    RegistryKey key;
    RegistryValue value;
    // A missing key, a failed query or a value that is not text all give the empty text, which
    // callers take as not found.
    if (key.open(RegistryRoot::ClassesRoot, subKey, RegistryAccess::Read) != RegistryResult::Success ||
        key.queryValue("", value) != RegistryResult::Success || value.type != RegistryValueType::Text)
        return {};
    return value.text;
}

} // namespace

// What the objects of one server share: the server's process, whose input closes with the last of
// them.
struct AutomationObject::Server {
    std::shared_ptr<ChildProcess> process;
    // The ChildProcess is also held in the state's server list, so its own destructor does not run
    // here; the input is closed explicitly instead.
    ~Server() { process->closeInput(); }
};

void initializeAutomation() {
    ++state().initializations;
}

void uninitializeAutomation() {
    // Never goes below zero; an uninitialisation without a matching initialisation is ignored.
    if (state().initializations > 0)
        --state().initializations;
}

int automationInitializations() {
    return state().initializations;
}

AutomationResult classIdFromProgramName(std::string_view programName, std::string& classId) {
    const std::string name(programName);
    classId = classesRootDefault(name + "\\CLSID");
    log("class of " + quotedText(name) + ": " + (classId.empty() ? "none" : classId));
    // An empty class id is the only sign of failure, whatever the registry lookup ran into.
    return classId.empty() ? AutomationResult::ClassNotRegistered : AutomationResult::Ok;
}

void answerNextCreationWithInvalidArgument() {
    state().invalidArgumentArmed = true;
}

AutomationResult createInstance(const std::string& classId, unsigned contexts, AutomationPtr& object) {
    // Cleared first, so every failure leaves the caller with no object.
    object.reset();
    const std::string step = "create " + classId + " in " + contextsText(contexts) + ": ";
    // exchange disarms the hook in the same step, so it answers exactly one creation, before any
    // registry lookup or server start.
    if (std::exchange(state().invalidArgumentArmed, false)) {
        log(step + "invalid argument");
        return AutomationResult::InvalidArgument;
    }
    // Without the LocalServer bit no lookup is made, and the empty command line is then reported
    // as ClassNotRegistered, the same as a class without a local server.
    const std::string commandLine = (contexts & LocalServer)
                                        ? classesRootDefault("CLSID\\" + classId + "\\LocalServer32")
                                        : std::string{};
    if (commandLine.empty()) {
        log(step + "no local server");
        return AutomationResult::ClassNotRegistered;
    }
    std::shared_ptr<ChildProcess> process = ChildProcess::start(commandLine);
    if (!process) {
        log(step + "server " + quotedText(commandLine) + " not started");
        return AutomationResult::ServerNotStarted;
    }
    // Kept before wrapping, so waitForAutomationServers and resetAutomation can still reach the
    // process after every object is gone.
    state().servers.push_back(process);
    auto server = std::make_shared<AutomationObject::Server>();
    server->process = std::move(process);
    // The constructor is private, so make_shared cannot be used.
    object.reset(new AutomationObject(std::move(server), AutomationObject::Role::Application));
    log(step + "object " + std::to_string(object->number()) + ", server " + quotedText(commandLine));
    return AutomationResult::Ok;
}

AutomationObject::AutomationObject(std::shared_ptr<Server> server, Role role)
    : m_server(std::move(server)), m_role(role), m_number(++state().objectsMade) {}

AutomationObject::~AutomationObject() = default;

// Shares the caller's Server, which keeps the server's input open while any object derived from it
// lives.
AutomationPtr AutomationObject::fresh(Role role) const {
    return AutomationPtr(new AutomationObject(m_server, role));
}

AutomationResult AutomationObject::invoke(int dispatchId, DispatchKind kind,
                                          const std::vector<AutomationValue>& arguments,
                                          AutomationValue& result) {
    // Reset first, so puts and failed calls leave no result.
    result = std::monostate{};
    std::string line = "object " + std::to_string(m_number) + ": ";
    switch (kind) {
    case DispatchKind::PropertyPut:
        line += "put " + std::to_string(dispatchId);
        break;
    case DispatchKind::PropertyGet:
        line += "get " + std::to_string(dispatchId);
        break;
    case DispatchKind::Method:
        line += "method " + std::to_string(dispatchId);
        break;
    }
    for (const AutomationValue& argument : arguments)
        line += " " + valueText(argument);

    AutomationResult outcome = AutomationResult::Ok;
    // A put does nothing beyond the log. Only the application's get 5 gives the active document,
    // and only the active document's method 63 writes to the server; every other call, such as
    // method 63 on the application, gives a fresh object.
    if (kind == DispatchKind::PropertyPut) {
        // Recorded in the log; nothing reads it back.
    } else if (m_role == Role::Application && kind == DispatchKind::PropertyGet && dispatchId == 5) {
        result = fresh(Role::ActiveDocument);
    } else if (m_role == Role::ActiveDocument && kind == DispatchKind::Method && dispatchId == 63) {
        // Anything but exactly one text argument is InvalidArgument; a write refused because the
        // input is closed or the server stopped reading is ServerGone.
        const std::string* text = arguments.size() == 1 ? std::get_if<std::string>(&arguments[0]) : nullptr;
        if (!text)
            outcome = AutomationResult::InvalidArgument;
        else if (!m_server->process->writeInput(*text))
            outcome = AutomationResult::ServerGone;
    } else {
        result = fresh(Role::Other);
    }
    // A failure replaces the result in the log line; a call with no result adds nothing.
    if (outcome == AutomationResult::InvalidArgument)
        line += ": invalid argument";
    else if (outcome == AutomationResult::ServerGone)
        line += ": the server is gone";
    else if (!std::holds_alternative<std::monostate>(result))
        line += " -> " + valueText(result);
    log(std::move(line));
    return outcome;
}

bool DispatchDriver::createDispatch(const std::string& classId) {
    AutomationPtr object;
    // Retried in the narrower contexts only on InvalidArgument; any other failure returns at once
    // and leaves the held object as it was.
    AutomationResult result = createInstance(classId, AllContexts, object);
    if (result == AutomationResult::InvalidArgument)
        result = createInstance(classId, InProcessServer | InProcessHandler | LocalServer, object);
    if (result != AutomationResult::Ok)
        return false;
    m_object = std::move(object);
    return true;
}

AutomationResult DispatchDriver::invoke(int dispatchId, DispatchKind kind,
                                        const std::vector<AutomationValue>& arguments,
                                        AutomationValue& result) {
    if (!m_object)
        return AutomationResult::InvalidArgument;
    return m_object->invoke(dispatchId, kind, arguments, result);
}

AutomationResult DispatchDriver::setProperty(int dispatchId, AutomationValue value) {
    AutomationValue ignored;
    // The put's result is always empty, so it is discarded.
    return invoke(dispatchId, DispatchKind::PropertyPut, {std::move(value)}, ignored);
}

const std::vector<std::string>& automationLog() {
    return state().log;
}

void waitForAutomationServers() {
    // ChildProcess::wait keeps the status it got, so a server already waited for returns at once.
    for (const std::shared_ptr<ChildProcess>& server : state().servers)
        server->wait();
}

void resetAutomation() {
    AutomationState& automation = state();
    for (const std::shared_ptr<ChildProcess>& server : automation.servers) {
        // The input is closed before waiting so a server reading its input sees the end of it;
        // waiting first could block on a server still waiting for input.
        server->closeInput();
        server->wait();
    }
    // Also starts object numbers from 1 again; objects still alive keep their own Server and its
    // process.
    automation = AutomationState{};
}

} // namespace os
