#pragma once
// The statistics tables of count frames: a grid of texts, legend blocks and cell rectangles drawn
// next to each counted frame, with a header row of the layout's column titles and a row per counted
// block in the counting-block table's order. Every entity of a table is tagged "KQXCOUNTGRID" with
// its frame's handle, put on layer "KQ弱电图例" and into one anonymous group, so the table can be
// found, moved as one and erased again. CBlkCount::DrawTables draws them.

#include "cad/Vocabulary.h"
#include "geom/Point3d.h"

#include <string>

// The layer of every table.
inline constexpr const char* kCountTableLayer = "KQ弱电图例";

// The legend block of one cell: the library's block at the cell centre, scaled to 0.6 of the cell
// in the direction that binds and centred on it by its extents; a block without extents, or of
// no width and no height, keeps scale 1. Null when the block cannot be inserted.
cad::ObjectId InsertLegendBlock(const geom::Point3d& centre, double cellWidth, double cellHeight,
                                const std::string& blockName);
// Erases every table of the drawing, and the group of each.
void DeleteAllCountTables();
// Erases the table of the frame of that handle, and its group.
void DeleteCountTable(const std::string& frameHandle);
