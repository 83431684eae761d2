#pragma once
// The host's system metrics and system colours, with fixed values so that layouts and drawings come
// out the same everywhere.
//
// Metrics (pixels): the screen follows the desktop window (1920 x 1080); scroll-bar arrows and
// thumbs 17; borders 1; dialog frames 3; sizing frames 4; 3-D edges 2; captions 23; menus 20;
// icons and cursors 32, small icons 16; the drag threshold 4. Any other id gives 0, as the host
// does for an id it does not know.
//
// Colours are those of the classic grey scheme: button faces, scroll bars, menus and borders
// (212, 208, 200); windows white with black text; highlight (10, 36, 106) with white text; shadows
// and grey text (128, 128, 128); tooltips (255, 255, 225) with black text.

#include "ui/dc/Color.h"

namespace ui {

enum SystemMetricId : int {
    SmCxScreen = 0,
    SmCyScreen = 1,
    SmCxVScroll = 2,
    SmCyHScroll = 3,
    SmCyCaption = 4,
    SmCxBorder = 5,
    SmCyBorder = 6,
    SmCxDlgFrame = 7,
    SmCyDlgFrame = 8,
    SmCyVThumb = 9,
    SmCxHThumb = 10,
    SmCxIcon = 11,
    SmCyIcon = 12,
    SmCxCursor = 13,
    SmCyCursor = 14,
    SmCyMenu = 15,
    SmCxFullScreen = 16,
    SmCyFullScreen = 17,
    SmCyVScroll = 20,
    SmCxHScroll = 21,
    SmCxFrame = 32,
    SmCyFrame = 33,
    SmCxEdge = 45,
    SmCyEdge = 46,
    SmCxSmIcon = 49,
    SmCySmIcon = 50,
    SmCxDrag = 68,
    SmCyDrag = 69,
};

enum SystemColorIndex : int {
    ColorScrollBar = 0,
    ColorBackground = 1,
    ColorActiveCaption = 2,
    ColorInactiveCaption = 3,
    ColorMenu = 4,
    ColorWindow = 5,
    ColorWindowFrame = 6,
    ColorMenuText = 7,
    ColorWindowText = 8,
    ColorCaptionText = 9,
    ColorActiveBorder = 10,
    ColorInactiveBorder = 11,
    ColorAppWorkspace = 12,
    ColorHighlight = 13,
    ColorHighlightText = 14,
    ColorBtnFace = 15,
    ColorBtnShadow = 16,
    ColorGrayText = 17,
    ColorBtnText = 18,
    ColorInactiveCaptionText = 19,
    ColorBtnHighlight = 20,
    Color3dDkShadow = 21,
    Color3dLight = 22,
    ColorInfoText = 23,
    ColorInfoBk = 24,
};

int systemMetric(int id);
// Black for an index the scheme does not have.
ColorRef systemColor(int index);

} // namespace ui
