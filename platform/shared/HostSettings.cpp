#include "shared/HostSettings.h"

namespace cad {

HostSettings& HostSettings::instance() {
    static HostSettings settings;
    return settings;
}

} // namespace cad
