#pragma once
// The columns a multi-line text flows into, as newer DXF writers give them: an embedded object
// (opened by 101 "Embedded Object") after the text's own items, whose groups mean other things
// than the same codes among them (44 is a column's width there, not the line spacing). The text
// keeps them, files them and writes them back; it is drawn as one column all the same.

#include <cstdint>
#include <vector>

namespace cad {

class FieldVisitor;

struct MTextColumns {
    // How the text is split (71): none, at fixed heights (static), or as it flows (dynamic).
    enum Type : std::int16_t { None = 0, Static = 1, Dynamic = 2 };

    // The item that opens the embedded object (70): 1 in every file seen; its meaning is not known
    // here, so it goes back out as it came.
    std::int16_t opening = 1;
    // The height every column takes when the heights are automatic (41), and the width and height
    // all the columns take together (42, 43).
    double definedHeight = 0;
    double totalWidth = 0;
    double totalHeight = 0;
    std::int16_t type = None;
    // The number of columns (72); 0 where the flow decides it.
    std::int16_t count = 0;
    // The width of each column and the gap between two (44, 45).
    double width = 0;
    double gutter = 0;
    // Whether the columns take the defined height (73) and run right to left (74).
    bool autoHeight = false;
    bool reversedFlow = false;
    // Each column's height where they are set by hand (46 each).
    std::vector<double> heights;

    bool operator==(const MTextColumns&) const = default;
};

// The columns' fields, declared once with their group codes in the order of the embedded object,
// after its opening item 70 (which the file follows with the text's direction, position and width:
// groups 10, 11 and 40, written from the text itself). Binary filing and the DXF embedded object
// walk it.
void mtextColumnFields(FieldVisitor& visitor, MTextColumns& columns);

} // namespace cad
