#pragma once
// The commands that draw count frames (KQCUSE, KQCRECT) and the operation both end in: the frame's
// dialog, its data written, and its statistics table drawn anew when the user asks for it.
// CBlkCount::EditFrame, the double-click's edit of a frame, and CBlkCount::ShowCount (KQCSHOW) are
// defined with them.

#include "cad/ObjectId.h"

// The layer of the outlines KQCUSE draws.
inline constexpr const char* kCountOutlineLayer = "KQ图例统计线";

// Makes the drawn polyline a count frame with the project's defaults and the dialog; a cancelled
// dialog erases the polyline.
void CreateCountFrame(cad::ObjectId outline);
// KQCUSE: a polyline drawn point by point, on "KQ图例统计线", closed, made a count frame.
void kqcuse();
// KQCRECT: a rectangle from two corners on the current layer, closed, made a count frame.
void kqcrect();
