#pragma once
// The block table reconciled with the library drawing, and its counting data saved: what the block
// configuration dialog does to the configuration store outside its controls.

#include "cad/Vocabulary.h"

#include <string>

// The wall settings as the dialog names them, in the order of their values ("0", "1", "2").
const cad::StringArray& WallModeNames();
// The name of the wall setting; "不靠墙" for a setting that is none of the three.
std::string WallModeName(const std::string& setting);
// The setting of a wall mode's name: "1" for "旋转靠墙", "2" for "直接靠墙", else "0".
std::string WallModeSetting(const std::string& name);

// Makes the block table the library's: drops the records of blocks the library lacks and rewrites
// the table "KQBLOCK" at once (a rewrite that fails fails the running command); then gives every
// library block but the tray connection point a block record ("OTH", its display number and
// counting name from its name) and a counting record when it has none (kept in memory only), and
// sorts the block records by display number.
void ReconcileBlocksWithLibrary(const cad::StringArray& libraryNames);

// Writes the block table to "KQBLOCK", and the counting blocks to their INI value and to the table
// "KQCOUNTBLOCK", whose rows are refreshed from the records first. A write that fails is said on the
// command line by its table and fails nothing: the dialog's save has no message of its own.
void SaveBlockTables();
