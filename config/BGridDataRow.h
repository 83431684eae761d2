#pragma once
// A row of a grid as a text: its cells, every cell followed by ";".

#include "cad/Vocabulary.h"

#include <string>

// One row of a grid as its cells and their joined text, every cell followed by ";".
class BGridDataRow {
public:
    // Joins the cells into `text` and returns it. A cell holding ";", "|" or a line break has no
    // place in the text: `text` then stays as it was, and the refusal is reported.
    std::string class2str();
    // Appends the pieces of `text` split on ";" to the cells (which are not emptied first).
    void str2class();

    cad::StringArray cells;
    std::string text;
};
