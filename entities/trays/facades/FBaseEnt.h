#pragma once
// FBaseEnt: the extents of one entity or of a set of entities, best-fit for block references.
// FCDataFile: the settings of the project's small-settings file by section and key, read with a
// default that is written back when the key is missing. Classes of static functions only.

#include "cad/Vocabulary.h"
#include "geom/Extents3d.h"

#include <string>

class FBaseEnt {
public:
    // 1 with the extents set, or 0 with them unchanged when the entity does not open.
    static int GetEntExtents(cad::ObjectId id, geom::Extents3d& extents);
    // Adds the extents of every entity that opens to `extents` (not emptied first); always 1.
    static int GetEntExtents(const cad::ObjectIdArray& ids, geom::Extents3d& extents);
};

class FCDataFile {
public:
    static std::string ini_DEFString(const std::string& def, const std::string& key,
                                     const std::string& section);
    static void ini_SETString(const std::string& value, const std::string& key, const std::string& section);
    static void ini_SETString(const char* value, const std::string& key, const std::string& section);
    static void ini_SETString(double value, const std::string& key, const std::string& section);
    static void ini_SETString(int value, const std::string& key, const std::string& section);
    static void ini_SETString(bool value, const std::string& key, const std::string& section);
};
