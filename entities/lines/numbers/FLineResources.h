#pragma once
// The resources of the number-line and room-line dialogs and of the number line's context menu,
// stored among Pardel's resources.

#include "entities/PardelResources.h"

// The dialog of number lines and room lines ("编号线属性") and its controls.
inline constexpr int kLineDialog = 203;
enum LineDialogControl : int {
    kPointFrame = 208,
    kSettingsFrame = 209,
    kFloorEdit = 206,
    kRoomEdit = 207,
    kZoneEdit = 213,
    kBatchFloor = 210,
    kBatchRoom = 211,
    kBatchZone = 212,
    kSaveDefaults = 215,
    kExportExcel = 216,
    // The grids, created over the two frames when the dialog starts.
    kPointGrid = 890346,
    kSettingsGrid = 890347,
};

// The number line's context menu.
inline constexpr int kNumberLineMenu = 204;

// Stores the dialog and the menu among Pardel's resources (again: the same descriptions).
void registerLineResources();
