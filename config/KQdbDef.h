#pragma once
// KQdbDef: the small settings of the other modules (entity families, dialogs, numbering, plotting)
// in "KORVA.ini" of the project folder, each read with a default that is written back when missing.

#include <string>

class KQdbDef {
public:
    KQdbDef& operator=(const KQdbDef&) = default;

    // The stored value of the key; when it is missing or empty, the default, which is then stored.
    static std::string ini_DEFString(const std::string& def, const std::string& key,
                                     const std::string& section);
    // Stores the value under the key and returns it, also when the file cannot be written.
    static std::string ini_SETString(const std::string& value, const std::string& key,
                                     const std::string& section);
};
