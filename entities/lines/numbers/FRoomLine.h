#pragma once
// The room line: the number line's twin with the simpler FRoomNUMdata record and section
// "FROOMLINE" ("FROOMLINE"). Its grips only move vertices; records never change by a grip.

#include "entities/PardelFamily.h"
#include "entities/lines/numbers/FLabelLine.h"

class FRoomLine : public FLabelLine<FRoomNUMdata> {
    CAD_RX_DECLARE(FRoomLine)
    static constexpr const char* kDxfName = "FROOMLINE";
    // The family's traits, in the list of families Pardel starts, unloads and swaps.
    static const pardel::Family family;

public:
    FRoomLine() = default;

protected:
    FLabelLine* newLine() const override { return new FRoomLine; }
};
