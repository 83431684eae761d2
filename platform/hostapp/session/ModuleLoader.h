#pragma once
// Loads modules into the process, one loader per process. A module is opened by its name from the
// module folder of the host's settings only, never from a search path, and is sent the application
// messages through its entry point: InitApp and LoadDwg for every open document when it is loaded,
// LoadDwg and UnloadDwg as documents open and close, UnloadDwg for every open document and
// UnloadApp when it is unloaded. A module without an entry point is loaded and gets no messages. The
// platform library, which lies in the module folder too, is no module and is refused. The LISP
// functions of a document go with it once the modules were told it closes.

#include "cad/Status.h"
#include "cad/Vocabulary.h"
#include "hostapp/session/DocManagerReactor.h"
#include "hostapp/session/ModuleEntry.h"

#include <string>
#include <vector>

namespace cad {

class ModuleLoader {
public:
    static ModuleLoader& instance();

    // Loads the module file of that name and starts it. Loading a module that is loaded (or being
    // started) does nothing and succeeds. Prints nothing; failures are InvalidInput for a name that
    // is not a plain file name, FileNotFound, FileAccessError when the file is not a loadable module or no
    // module (see lastError) and NotApplicable when the module refuses to start.
    Status load(const std::string& name);
    // Stops and unmaps a loaded module (KeyNotFound when it is not loaded). Objects of the classes
    // it removed that are in open drawings become placeholders first (see keepAsPlaceholder).
    Status unload(const std::string& name);
    // Sends InvokeSubr with the packet to a loaded module; Error when it is not loaded or has no
    // entry point.
    AppResult invokeFunction(const std::string& name, void* packet);

    bool isLoaded(const std::string& name) const;
    ModuleHandle handle(const std::string& name) const;
    // The loaded modules by name, in the order they were loaded.
    std::vector<std::string> loadedModules() const;
    // Why the last load failed, for the host's messages; empty after a success.
    const std::string& lastError() const { return m_lastError; }
    // After a load that found no file of the name: what the module folder offers instead, its module
    // files (".arx", any case) in name order, e.g. "the folder /opt/cad has: lunmarR16.arx, Pardel.arx";
    // empty after any other load.
    const std::string& lastFolderListing() const { return m_lastFolderListing; }

    // A message a module's entry point is handling now.
    struct Telling {
        std::string module;
        AppMessage message = AppMessage::InitApp;
        void* packet = nullptr;
    };
    // The message being handled now, the innermost when handling one leads to another (a module
    // that loads another while it starts); null while no module is told anything. The host's
    // functions that act for "the application" calling them (defining a LISP function) look here.
    const Telling* moduleBeingTold() const { return m_telling.empty() ? nullptr : &m_telling.back(); }

private:
    struct Module {
        std::string name;
        ModuleHandle handle = nullptr;
        ModuleEntryFunction entry = nullptr;
    };

    // Sends the drawing messages for documents that open and close while modules are loaded.
    class DocumentEvents : public DocManagerReactor {
    public:
        explicit DocumentEvents(ModuleLoader& loader) : m_loader(loader) {}
        void documentCreated(Document* document) override;
        void documentToBeDestroyed(Document* document) override;

    private:
        ModuleLoader& m_loader;
    };

    ModuleLoader();
    std::vector<Module>::const_iterator find(const std::string& name) const;
    // Sends a drawing message to every loaded module; the list is copied first, since a module may
    // load or unload others while it is told.
    void sendToAll(AppMessage message, Document* document);
    AppResult send(const Module& module, AppMessage message, void* packet);

    std::vector<Module> m_modules;
    std::vector<Telling> m_telling;
    DocumentEvents m_documentEvents{*this};
    std::string m_lastError;
    std::string m_lastFolderListing;
};

} // namespace cad
