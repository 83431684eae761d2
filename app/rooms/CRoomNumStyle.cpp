/*
 * Load and Save walk the same seven key and member pairs through one visitor, so the two always
 * agree on keys and order. Height and Colour parse the stored texts when they are needed.
 */
#include "app/rooms/CRoomNumStyle.h"

#include "entities/trays/facades/FBaseEnt.h"

#include "os/NumberText.h"

namespace {

constexpr const char* kSection = "ROOMNUMSTYLE";

} // namespace

// Self is either const or non-const CRoomNumStyle, so one list serves Load's writing lambda and
// Save's reading one. A setting added here is read and stored alike.
template <class Self, class Visit> void CRoomNumStyle::items(Self& self, Visit visit) {
    visit("HEIGHT", self.HEIGHT);
    visit("style", self.style);
    visit("col", self.col);
    visit("layer", self.layer);
    visit("floor", self.floor);
    visit("showstr", self.showstr);
    visit("strnum", self.strnum);
}

void CRoomNumStyle::Load() {
    items(*this, [](const char* key, std::string& value) {
        // The member's current value is passed as the default, so a key absent from the section
        // leaves the initialiser's text in place.
        value = FCDataFile::ini_DEFString(value, key, kSection);
    });
}

void CRoomNumStyle::Save() const {
    items(*this,
          [](const char* key, const std::string& value) { FCDataFile::ini_SETString(value, key, kSection); });
}

double CRoomNumStyle::Height() const {
    return os::parseDouble(HEIGHT);
}

int CRoomNumStyle::Colour() const {
    return os::parseInt(col);
}
