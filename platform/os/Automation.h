#pragma once
// Automation as the host platform offers it to programs. A program name (ProgID) names a class
// through the registry's classes root ("<name>\CLSID"), and an object of the class is made in the
// class's server: the program its local-server command line names ("CLSID\<class>\LocalServer32"),
// started as a child process with its input on a pipe (ChildProcess.h). Objects are reached through
// proxies by dispatch number: a property got or put, or a method called, with arguments.
//
// The one server program of this machine is the CAD host, so an object made here is the host's
// application, and the proxies answer as the host's automation objects do, as far as programs use
// them: the application records put 1 and gives the active document for get 5; method 63 on the
// active document types its text into the host's input; any other call answers a fresh object. When
// the last proxy of a server is released, its input closes.
//
// Initialisation is counted, and every step (a class looked up, an object made, each call) is
// written to one log, so tests see exactly what a program did.

#include <memory>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace os {

enum class AutomationResult {
    Ok,
    InvalidArgument,    // a creation the platform refuses in the contexts asked, or a call's bad argument
    ClassNotRegistered, // no class for the program name, or no local server for the class
    ServerNotStarted,   // the local server's program cannot be started
    ServerGone,         // the server no longer takes input
};

// The server contexts a creation may use (`CLSCTX_...`).
enum ServerContext : unsigned {
    InProcessServer = 0x1,
    InProcessHandler = 0x2,
    LocalServer = 0x4,
    RemoteServer = 0x10,
    AllContexts = 0x17,
};

enum class DispatchKind { Method, PropertyGet, PropertyPut };

class AutomationObject;
using AutomationPtr = std::shared_ptr<AutomationObject>;

// An argument or a result: nothing, a flag, a text or an object.
using AutomationValue = std::variant<std::monostate, bool, std::string, AutomationPtr>;

// Initialising automation on this thread (`CoInitialize`, `CoUninitialize`): each initialisation
// needs its uninitialisation; the count of those still outstanding.
void initializeAutomation();
void uninitializeAutomation();
int automationInitializations();

// The class a program name stands for (`CLSIDFromProgID`): the default value of the classes root's
// key "<name>\CLSID". ClassNotRegistered when there is none.
AutomationResult classIdFromProgramName(std::string_view programName, std::string& classId);

// Makes an object of the class (`CoCreateInstance`); only local servers exist here, so contexts
// without LocalServer find no server.
AutomationResult createInstance(const std::string& classId, unsigned contexts, AutomationPtr& object);
// A test hook: the next creation answers InvalidArgument, as an older system does for contexts it
// does not know.
void answerNextCreationWithInvalidArgument();

class AutomationObject {
public:
    ~AutomationObject();
    AutomationObject(const AutomationObject&) = delete;
    AutomationObject& operator=(const AutomationObject&) = delete;

    // Calls the member of that dispatch number (`IDispatch::Invoke`).
    AutomationResult invoke(int dispatchId, DispatchKind kind, const std::vector<AutomationValue>& arguments,
                            AutomationValue& result);
    // The object's number in the log (1 for the first object made in the process's automation).
    int number() const { return m_number; }

private:
    friend AutomationResult createInstance(const std::string&, unsigned, AutomationPtr&);
    struct Server;
    enum class Role { Application, ActiveDocument, Other };
    AutomationObject(std::shared_ptr<Server> server, Role role);
    AutomationPtr fresh(Role role) const;

    std::shared_ptr<Server> m_server;
    Role m_role;
    int m_number;
};

// The class library's dispatch driver (`COleDispatchDriver`): one object's proxy with the calls
// programs make on it.
class DispatchDriver {
public:
    DispatchDriver() = default;
    // Makes an object of the class (`CreateDispatch`): in all contexts first, and when that answers
    // InvalidArgument once more in the in-process server, handler and local server. False when no
    // object was made.
    bool createDispatch(const std::string& classId);
    // Takes an object another call gave (`AttachDispatch`), releasing the one held.
    void attachDispatch(AutomationPtr object) { m_object = std::move(object); }
    void releaseDispatch() { m_object.reset(); }
    const AutomationPtr& dispatch() const { return m_object; }

    // InvalidArgument without an object.
    AutomationResult invoke(int dispatchId, DispatchKind kind, const std::vector<AutomationValue>& arguments,
                            AutomationValue& result);
    AutomationResult setProperty(int dispatchId, AutomationValue value);

private:
    AutomationPtr m_object;
};

// The log of every step, one line each:
//   class of "NAME": {CLASS}            or: class of "NAME": none
//   create {CLASS} in CONTEXTS: object N, server "COMMAND LINE"
//                                       or: invalid argument, no local server, server "..." not started
//   object N: put ID VALUE | get ID -> VALUE | method ID ARGUMENTS -> VALUE
// Values: true, false, a text in double quotes (\" \\ \n escaped), object N; nothing is left out.
const std::vector<std::string>& automationLog();

// Waits until every server started has ended.
void waitForAutomationServers();
// What a fresh process starts with: no initialisation, an empty log, no hook armed, object numbers
// from 1; servers still running have their input closed and are waited for.
void resetAutomation();

} // namespace os
