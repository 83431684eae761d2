#pragma once
// The floor texts of count frames: which floors an area stands for, as the user types them. Only
// the digits and "," "-" "/" "B" are allowed: "2,5" names floors 2 and 5, "2-5" floors 2 to 5,
// "2/3" the mezzanine between floors 2 and 3, "B1" the first basement floor, "B1-B3" the first to
// the third basement floor.

#include "cad/Vocabulary.h"

#include <string>

// True when the text keeps to the floor syntax: only the allowed characters, and no range with a
// basement at one end only ("B1-3" names no floors anyone could count).
bool IsValidFloorText(const std::string& floors);

// Appends the single floors of the text to `floors`, in order: each piece between commas (empty
// pieces skipped) is one floor, unless it is a range "first-...-last": every whole number from the
// first to the last in "%d" form (nothing when the first is greater), or every basement "B%d" when
// both ends are basements.
void ExpandFloors(const std::string& text, cad::StringArray& floors);
