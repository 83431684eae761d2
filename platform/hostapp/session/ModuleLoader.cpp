#include "hostapp/session/ModuleLoader.h"

#include "cad/Database.h"
#include "cad/ObjectSlot.h"
#include "cad/Placeholder.h"
#include "cad/RxClass.h"
#include "hostapp/session/DocumentManager.h"
#include "hostapp/session/LispFunctions.h"
#include "hostapp/session/SharedObjectName.h"
#include "os/AsciiCase.h"
#include "os/Files.h"
#include "shared/HostServices.h"
#include "shared/HostSettings.h"

#include <dlfcn.h>
#include <link.h>

#include <algorithm>
#include <filesystem>
#include <string_view>

namespace cad {

namespace {

// A module name is a plain file name: anything that could reach outside the module folder is
// refused.
bool isPlainFileName(const std::string& name) {
    return !name.empty() && name.find_first_of(std::string("/\\\0", 3)) == std::string::npos &&
           name.find("..") == std::string::npos;
}

// What the module folder holds, for a name that is not there: its module files, in name order.
std::string folderListing(const std::string& folder) {
    if (folder.empty())
        return "no module folder is set";
    constexpr std::string_view kModuleExtension = ".arx";
    std::string names;
    for (const os::FolderEntry& entry : os::listFolder(folder)) {
        const std::string_view name = entry.name;
        if (entry.isFolder || name.size() <= kModuleExtension.size() ||
            !os::equalsIgnoringCase(name.substr(name.size() - kModuleExtension.size()), kModuleExtension))
            continue;
        names += (names.empty() ? "" : ", ") + entry.name;
    }
    return "the folder " + folder + (names.empty() ? " has no module files" : " has: " + names);
}

// The module's own entry point. dlsym also searches the libraries a module links against, so an
// entry point found there (another module's) does not count.
ModuleEntryFunction ownEntryPoint(void* handle) {
    void* symbol = dlsym(handle, kModuleEntryName);
    if (!symbol)
        return nullptr;
    Dl_info info;
    link_map* symbolMap = nullptr;
    link_map* moduleMap = nullptr;
    if (!dladdr1(symbol, &info, reinterpret_cast<void**>(&symbolMap), RTLD_DL_LINKMAP) ||
        dlinfo(handle, RTLD_DI_LINKMAP, &moduleMap) != 0 || symbolMap != moduleMap)
        return nullptr;
    return reinterpret_cast<ModuleEntryFunction>(symbol);
}

// The platform library may lie in the module folder beside the modules (linked or copied there), but
// is the host's own code, loaded already: no module. It is known by the name the library gives
// itself, so a copy is refused before it could load as a second platform. (A module need not call the
// platform, so what it links says nothing.)
bool isPlatformLibrary(const std::filesystem::path& path) {
    static const std::optional<std::string> platformName = [] {
        Dl_info info;
        const auto* platformCode = reinterpret_cast<const void*>(&ModuleLoader::instance);
        return dladdr(platformCode, &info) && info.dli_fname ? sharedObjectName(info.dli_fname)
                                                             : std::optional<std::string>();
    }();
    return platformName && sharedObjectName(path.string()) == platformName;
}

// An object whose class a module registered and has removed again: its code goes with the module.
bool ofRemovedClass(const DbObject& object) {
    const RxClass* cls = object.isA();
    return cls && !cls->isBuiltIn() && ClassRegistry::instance().find(cls->name()) != cls;
}

// The objects of every live database (documents' and side databases) whose class is gone become
// placeholders, while the module's code is still there to write them out and delete them: first
// the states the undo history recorded of them, then the objects themselves, open ones included
// (their openers are left holding objects out of the database). After this nothing in any
// database reaches the module's code.
void keepObjectsOfRemovedClasses() {
    const auto keepState = [](DbObject& object, std::vector<std::uint8_t>& state) {
        return ofRemovedClass(object) ? keepUndoStateAsPlaceholder(object, state) : Status::Ok;
    };
    for (Database* db : Database::liveDatabases()) {
        db->undoLog().rewriteStates(keepState);
        for (ObjectId id : db->objectIds())
            if (const DbObject* object = objectIn(id); object && ofRemovedClass(*object))
                keepAsPlaceholder(id, WhenOpen::Detach);
    }
}

} // namespace

ModuleLoader& ModuleLoader::instance() {
    static ModuleLoader* loader = new ModuleLoader;
    return *loader;
}

ModuleLoader::ModuleLoader() {
    DocumentManager::instance().addReactor(&m_documentEvents);
}

std::vector<ModuleLoader::Module>::const_iterator ModuleLoader::find(const std::string& name) const {
    return std::ranges::find_if(
        m_modules, [&](const Module& module) { return os::equalsIgnoringCase(module.name, name); });
}

AppResult ModuleLoader::send(const Module& module, AppMessage message, void* packet) {
    if (!module.entry)
        return AppResult::Ok;
    m_telling.push_back({module.name, message, packet});
    // Popped however the entry point returns.
    const struct Told {
        std::vector<Telling>& telling;
        ~Told() { telling.pop_back(); }
    } told{m_telling};
    return module.entry(message, packet);
}

void ModuleLoader::sendToAll(AppMessage message, Document* document) {
    const std::vector<Module> modules = m_modules;
    for (const Module& module : modules)
        send(module, message, document);
}

Status ModuleLoader::load(const std::string& name) {
    m_lastError.clear();
    m_lastFolderListing.clear();
    if (!isPlainFileName(name)) {
        m_lastError = "not a module file name";
        return Status::InvalidInput;
    }
    if (find(name) != m_modules.end())
        return Status::Ok;

    const std::string& folder = shared::HostSettings::instance().moduleFolder();
    const std::filesystem::path path = std::filesystem::path(folder) / name;
    std::error_code error;
    if (folder.empty() || !std::filesystem::is_regular_file(path, error)) {
        m_lastError = "no such module file";
        m_lastFolderListing = folderListing(folder);
        return Status::FileNotFound;
    }
    if (isPlatformLibrary(path)) {
        m_lastError = "not a module: the host's platform library";
        return Status::FileAccessError;
    }
    void* handle = dlopen(path.c_str(), RTLD_NOW | RTLD_GLOBAL);
    if (!handle) {
        const char* reason = dlerror();
        m_lastError = reason ? reason : "not a loadable module";
        return Status::FileAccessError;
    }

    // Listed before it starts: a module that loads itself again while starting gets a no-op.
    const Module module{name, handle, ownEntryPoint(handle)};
    m_modules.push_back(module);
    if (send(module, AppMessage::InitApp, handle) != AppResult::Ok) {
        if (const auto listed = find(name); listed != m_modules.end())
            m_modules.erase(listed);
        dlclose(handle);
        m_lastError = "the module refused to start";
        m_lastFolderListing.clear();
        return Status::NotApplicable;
    }
    for (Document* document : DocumentManager::instance().documents())
        if (isLoaded(name))
            send(module, AppMessage::LoadDwg, document);
    // What a module that failed to load another while it started left here is not this load's.
    m_lastError.clear();
    m_lastFolderListing.clear();
    return Status::Ok;
}

Status ModuleLoader::unload(const std::string& name) {
    const auto found = find(name);
    if (found == m_modules.end())
        return Status::KeyNotFound;
    const Module module = *found;
    const auto position = found - m_modules.begin();
    m_modules.erase(found);

    for (Document* document : DocumentManager::instance().documents())
        send(module, AppMessage::UnloadDwg, document);
    if (send(module, AppMessage::UnloadApp, module.handle) != AppResult::Ok) {
        // The module refuses to go: it stays loaded where it was.
        m_modules.insert(m_modules.begin() + std::min<std::ptrdiff_t>(position, std::ssize(m_modules)),
                         module);
        return Status::NotApplicable;
    }
    keepObjectsOfRemovedClasses();
    dlclose(module.handle);
    return Status::Ok;
}

AppResult ModuleLoader::invokeFunction(const std::string& name, void* packet) {
    const auto found = find(name);
    if (found == m_modules.end() || !found->entry)
        return AppResult::Error;
    const Module module = *found;
    return send(module, AppMessage::InvokeSubr, packet);
}

bool ModuleLoader::isLoaded(const std::string& name) const {
    return find(name) != m_modules.end();
}

ModuleHandle ModuleLoader::handle(const std::string& name) const {
    const auto found = find(name);
    return found == m_modules.end() ? nullptr : found->handle;
}

std::vector<std::string> ModuleLoader::loadedModules() const {
    std::vector<std::string> names;
    for (const Module& module : m_modules)
        names.push_back(module.name);
    return names;
}

void ModuleLoader::DocumentEvents::documentCreated(Document* document) {
    m_loader.sendToAll(AppMessage::LoadDwg, document);
}

void ModuleLoader::DocumentEvents::documentToBeDestroyed(Document* document) {
    m_loader.sendToAll(AppMessage::UnloadDwg, document);
    LispFunctions::instance().forgetDocument(document);
}

namespace {

// Modules go first, while their documents are still open to be told.
[[maybe_unused]] const bool kRegistered = shared::registerHostService({
    .name = "module loader",
    .order = 10,
    .reset =
        [] {
            const std::vector<std::string> modules = ModuleLoader::instance().loadedModules();
            for (auto name = modules.rbegin(); name != modules.rend(); ++name)
                ModuleLoader::instance().unload(*name);
        },
    .snapshot = shared::noSnapshot,
});

} // namespace

} // namespace cad
