#pragma once
// The set-up every drawing gets: one layer per configured system, the system's four text styles,
// the layer states recorded into the drawing's layer-state table "KQFLAYERSSS" (every layer then
// unlocked and thawed), and the drawing's copy of the counting-block table, the drawing string
// "KQCOUNDATA". Start-up sets up the working drawing; the document reactor every drawing created
// or opened afterwards.

#include "toolkit/LayerStates.h"

// The data table of layer states: one row per layer in table order, columns name, off, locked,
// frozen ("1" or "0"), as the layers were before the module unlocked and thawed them.
inline constexpr const char* kLayerStateTable = "KQFLAYERSSS";
// The drawing string holding the drawing's counting blocks in their text form.
inline constexpr const char* kCountBlockString = "KQCOUNDATA";

// Start-up's set-up of the working drawing: loads the configuration store, then AddSystemLayers,
// CreateTextStyles and SaveLayerTable (the records are not kept; nothing is restored).
void InitDrawingEnv();
// The set-up of a drawing created or opened: AddSystemLayers, CreateTextStyles, SaveLayerTable, the
// line grids copied into the drawing when it lacks them, SyncCountTable.
void SetUpDrawing();

// A layer of each configured system's name and colour, where the drawing has none of that name;
// a layer that exists keeps its colour.
void AddSystemLayers();
// The four text styles ("宋体0.8", "宋体1.0", "KQ仿宋0.8", "KQ仿宋0.6"); a style that exists only
// takes its font again. The current text style stays.
void CreateTextStyles();
// Records the layer states into the array (unlocking and thawing every layer) and stores them as
// the layer-state table. Where the drawing holds a table already, a layer the module left thawed and
// unlocked keeps the frozen and locked flags stored for it, so that saving and reopening a drawing
// do not lose what kqrestl gives back; the off flag is the layer's own.
void SaveLayerTable(LayerStateArr& states);
// kqrestl: reads the layer-state table into the array (empty when the drawing has none) and gives
// the layers of those names their frozen, locked and off flags.
void LoadLayerTable(LayerStateArr& states);
// The counting blocks of the drawing: those of its drawing string when it has one (the store's
// records are replaced by them), else the store's records followed by the project database's rows,
// without empty or repeated block names, written into the drawing.
void SyncCountTable();
