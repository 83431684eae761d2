#pragma once
// The editor's reactors and the event reactor: what the host tells modules about commands and
// saves. Editor reactors hear every command of the command stack start and end (ended, cancelled
// or failed, by its global name) and every drawing save begin and complete; event reactors hear a
// save complete after the editor reactors have. Several reactors of a kind sit side by side, are
// told in the order they were added, and may remove themselves while they are told.

#include "cad/ReactorList.h"
#include "hostapp/session/SystemRegistry.h"

#include <string>

namespace cad {

class Database;

class EditorReactor {
public:
    virtual ~EditorReactor() = default;
    virtual void commandWillStart(const std::string& /*globalName*/) {}
    virtual void commandEnded(const std::string& /*globalName*/) {}
    // The command was escaped: its last prompt was answered with a cancel.
    virtual void commandCancelled(const std::string& /*globalName*/) {}
    // The command reported a failure (a write that failed) or threw.
    virtual void commandFailed(const std::string& /*globalName*/) {}
    // The database is about to be written to that file; what the reactor changes now is written.
    virtual void beginSave(Database*, const std::string& /*intendedName*/) {}
    // The database was written whole to that file.
    virtual void saveComplete(Database*, const std::string& /*actualName*/) {}
};

class EventReactor {
public:
    virtual ~EventReactor() = default;
    virtual void saveComplete(Database*, const std::string& /*actualName*/) {}
};

// The host's editor as the place editor reactors are added to (addReactor, removeReactor).
class EditorEvents : public ReactorList<EditorReactor> {
public:
    static EditorEvents& instance();

private:
    EditorEvents() = default;
};

// The host's event object, where event reactors are added (addReactor, removeReactor); the system
// registry holds it under kEventObjectName.
class RxEvent : public SystemObject, public ReactorList<EventReactor> {
public:
    static RxEvent& instance();

private:
    RxEvent() = default;
};

} // namespace cad
