#pragma once
// Trelmo's own resources. They are registered in Trelmo's resource module ("Trelmo.arx") when the
// library is mapped, so every module of the process finds them.

// The cursor the drag-and-drop list boxes show while entries are dragged over a list.
inline constexpr int kDragCursorResource = 201;

// Puts Trelmo's resources into its resource module; calling it again changes nothing.
void registerTrelmoResources();
