#pragma once
// Three command workers over counting lines: the statistics sheet "统计表" (one row per picked
// line, one column per counted item), erasing picked lines, and the check for lines that start at
// the same point. The application makes one on the stack per command.

#include "cad/Vocabulary.h"

class FCountOut {
public:
    FCountOut() {}
    ~FCountOut() {}

    // Picks counting lines and writes their statistics sheet into a new workbook.
    void doit();
    // Erases picked counting lines.
    void del();
    // Checks every counting line of the drawing for another that starts at the same point.
    void checkdoit();
    // False (after zooming to the first such start) when two of the counting lines start within
    // 0.01 of each other, else true; a message box says which.
    bool checksame(cad::ObjectIdArray& ids);
};
