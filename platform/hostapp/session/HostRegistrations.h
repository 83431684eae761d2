#pragma once
// A snapshot of what the host holds registered that a module's start-up adds and its unload must
// take away again, made of the snapshots of the host's services (shared/HostServices.h): the class
// dictionary with each class's protocol extensions, the command stack
// (groups and commands), the reactors of every kind (document manager, each live database), the
// object context menus, the current-resource-module stack, the LISP functions and the sections of
// the script's (dump). Each entry is one line of
// text, so two snapshots compare as values and a difference reads line by line: a test takes one before a
// module loads and one after it is unloaded, and expects them equal.

#include <string>
#include <vector>

namespace cad {

struct HostRegistrations {
    // "name : parent, dxf name, application, versions, proxy flags", by name.
    std::vector<std::string> classes;
    // "class : protocol class @ extension", by class.
    std::vector<std::string> extensions;
    // The group names in the order they were made (the stack looks them up last to first).
    std::vector<std::string> commandGroups;
    // "group : global name / local name, flags", group by group in the order they were made.
    std::vector<std::string> commands;
    // "document manager @ reactor", "database @ database : reactor", in the order they are told.
    std::vector<std::string> reactors;
    // "class : application id @ context", in the order they were added.
    std::vector<std::string> contextMenus;
    // The current-resource-module stack: its depth and the module current now.
    std::vector<std::string> resourceModules;
    // "document : name, function code, module", document by document in the order they opened.
    std::vector<std::string> lispFunctions;
    // The headings of the sections modules add to the script's (dump), in the order added.
    std::vector<std::string> dumpSections;

    // The host's registrations now.
    static HostRegistrations take();

    bool operator==(const HostRegistrations&) const = default;
    // Every section's lines under its name, for a test's message.
    std::string text() const;
    // The lines of this snapshot that `earlier` does not have, under their sections' names.
    HostRegistrations addedSince(const HostRegistrations& earlier) const;
};

} // namespace cad
