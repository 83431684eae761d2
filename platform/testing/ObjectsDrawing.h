#pragma once
// A drawing holding what a DXF file keeps beside the entities of the model space: a dictionary
// under another in the named-object dictionary with an xrecord of every kind of item and an
// extension dictionary of its own, the extension dictionaries of an entity, a layer and the model
// space, a data table, a group of two entities, an entity of the paper space and a multi-line text
// longer than one DXF item holds. The DXF tests write it out and read it back; the DXF reader's
// fuzz target starts from it too.

#include "cad/Database.h"

#include <string>

namespace testsupport {

// The names the drawing keeps its objects under.
inline constexpr const char* kSettingsEntry = "KQ_SETTINGS";
inline constexpr const char* kNestedEntry = "线路";
inline constexpr const char* kMixedEntry = "MIXED";
inline constexpr const char* kGroupName = "房间";
inline constexpr const char* kTableEntry = "KQ_TABLE";

// 600 characters, Chinese and ASCII in turn, so that a chunk of 250 bytes would end inside a
// Chinese character.
std::string longMTextContents();

// Adds all of it to the drawing; false when some of it could not be added.
bool addObjectsAndSpaces(cad::Database& db);

} // namespace testsupport
