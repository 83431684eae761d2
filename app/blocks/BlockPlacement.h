#pragma once
// Placing the configured blocks of the project's library drawing "ZARADODI.dwg": the insertion the
// block palette starts, and the two wall commands. A block's wall setting is the field BMOVEQ of
// its record in the block table: "1" snaps it onto the nearest wall, "2" turns it away from the
// nearest wall onto it, anything else leaves it where it is placed.

#include <string>

// Prints "\n插入:NAME,请选择插入点", lets the user drag the block into place (at the configured
// block scale, rotation 0) as an equipment reference, and when the block table configures the
// name, tags it with its record, puts it and every entity of its definition on its system's
// layer, and places it by its wall setting. Nothing more when the user places nothing.
void InsertConfiguredBlock(const std::string& blockName);

// kqmoveblk: the configured blocks the user selects ("请选择要靠墙的块") each snap onto their
// nearest wall, whatever their wall setting.
void kqmoveblk();
// kqcifmovq: every block of the block table gets the wall setting "0" when its name contains
// "地插", else "1" (a "2" too); the table is written to the project's INI file and its database
// table, from which the next start loads it.
void kqcifmovq();
