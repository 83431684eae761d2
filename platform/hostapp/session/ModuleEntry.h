#pragma once
// The loading protocol between the host and a module: the application messages, the answer to
// them, and the entry point every module that wants messages exports.

namespace cad {

// The host's application messages, in the host's numbering.
enum class AppMessage : int {
    InitApp = 0,    // the module was loaded as an application (packet: its module handle)
    UnloadApp = 1,  // the module is about to be unloaded (packet: its module handle)
    LoadDwg = 2,    // a drawing is open for the module (packet: the Document)
    UnloadDwg = 3,  // that drawing is about to close (packet: the Document)
    InvokeSubr = 4, // a function the module defined is called (packet: the caller's)
};

enum class AppResult : int { Ok = 0, Error = 1 };

} // namespace cad

// The entry point a module exports; the loader finds it by this name in the module's own file. A
// module without it is loaded and gets no messages.
extern "C" cad::AppResult cadModuleEntry(cad::AppMessage message, void* packet);

namespace cad {
inline constexpr const char* kModuleEntryName = "cadModuleEntry";
using ModuleEntryFunction = decltype(&cadModuleEntry);
} // namespace cad
