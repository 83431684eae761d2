#include "ui/Message.h"

#include "os/AsciiCase.h"

#include <map>

namespace ui {

unsigned registerWindowMessage(const std::string& name) {
    // Kept for the life of the process, as the host keeps registered names for its session.
    static auto* numbers = new std::map<std::string, unsigned>;
    const auto [entry, added] = numbers->try_emplace(
        os::upperAscii(name), WmRegisteredFirst + static_cast<unsigned>(numbers->size()));
    return entry->second;
}

} // namespace ui
