#pragma once
// The cases a scope that unlocks and thaws every layer of the working drawing for its life is
// checked against: afterwards each layer of a recorded name has its frozen and locked flags back,
// whatever happened inside, and the off flag is never touched.

#include <functional>

namespace testsupport {

// Runs the body inside one scope of the kind under test, built before it and destroyed after.
using InScope = std::function<void(const std::function<void()>& body)>;

// For every case a fresh working drawing with the layers "A" (off, frozen, locked), "B" (frozen),
// "C" (locked) and "D" (frozen, locked): inside the scope every layer is thawed and unlocked with
// its off flag kept, then the case changes the drawing (makes, deletes, renames a layer, makes one
// current, opens a scope inside); after the scope each layer has the flags the case expects.
void expectLayersGivenBack(const InScope& inScope);

} // namespace testsupport
