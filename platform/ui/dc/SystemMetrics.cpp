#include "ui/dc/SystemMetrics.h"

#include "ui/Window.h"

#include <array>

namespace ui {

int systemMetric(int id) {
    const Rect screen = desktopWindow().windowRect();
    switch (id) {
    case SmCxScreen:
    case SmCxFullScreen:
        return screen.width();
    case SmCyScreen:
        return screen.height();
    case SmCyFullScreen:
        return screen.height() - 23;
    case SmCxVScroll:
    case SmCyHScroll:
    case SmCyVThumb:
    case SmCxHThumb:
    case SmCyVScroll:
    case SmCxHScroll:
        return 17;
    case SmCyCaption:
        return 23;
    case SmCxBorder:
    case SmCyBorder:
        return 1;
    case SmCxDlgFrame:
    case SmCyDlgFrame:
        return 3;
    case SmCxFrame:
    case SmCyFrame:
        return 4;
    case SmCxEdge:
    case SmCyEdge:
        return 2;
    case SmCxIcon:
    case SmCyIcon:
    case SmCxCursor:
    case SmCyCursor:
        return 32;
    case SmCyMenu:
        return 20;
    case SmCxSmIcon:
    case SmCySmIcon:
        return 16;
    case SmCxDrag:
    case SmCyDrag:
        return 4;
    default:
        return 0;
    }
}

ColorRef systemColor(int index) {
    constexpr ColorRef face = rgb(212, 208, 200);
    constexpr ColorRef white = rgb(255, 255, 255);
    constexpr ColorRef black = rgb(0, 0, 0);
    constexpr ColorRef grey = rgb(128, 128, 128);
    constexpr ColorRef highlight = rgb(10, 36, 106);
    static constexpr std::array<ColorRef, 25> scheme{
        face,               // scroll bar
        rgb(58, 110, 165),  // desktop background
        highlight,          // active caption
        grey,               // inactive caption
        face,               // menu
        white,              // window
        black,              // window frame
        black,              // menu text
        black,              // window text
        white,              // caption text
        face,               // active border
        face,               // inactive border
        grey,               // application workspace
        highlight,          // highlight
        white,              // highlight text
        face,               // button face
        grey,               // button shadow
        grey,               // grey text
        black,              // button text
        face,               // inactive caption text
        white,              // button highlight
        rgb(64, 64, 64),    // 3-D dark shadow
        face,               // 3-D light
        black,              // tooltip text
        rgb(255, 255, 225), // tooltip background
    };
    if (index < 0 || index >= static_cast<int>(scheme.size()))
        return black;
    return scheme[static_cast<std::size_t>(index)];
}

} // namespace ui
