// The INI file reader: every section, every key of it and every value, as text and as a number.

#include "FuzzSupport.h"

#include "os/PrivateProfile.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const fuzz::InputFile file({data, size}, ".ini");
    for (const std::string& section : os::profileSections(file.path()))
        for (const std::string& key : os::profileKeys(file.path(), section)) {
            (void)os::readProfileString(file.path(), section, key);
            (void)os::readProfileInt(file.path(), section, key, 0);
        }
    return 0;
}
