// The host's PROPERTIES command, registered with the platform: shows the Properties palette, which
// a module may close again (ui/frame/PropertiesPalette.h).

#include "hostapp/session/CommandStack.h"
#include "ui/frame/PropertiesPalette.h"

namespace cad {

namespace {

const bool kRegistered =
    CommandStack::instance().addCommand("CADHOST", "PROPERTIES", "PROPERTIES", CommandFlag::Modal,
                                        &ui::showPropertiesPalette) == Status::Ok;

} // namespace

} // namespace cad
