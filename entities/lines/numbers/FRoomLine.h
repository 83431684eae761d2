#pragma once
// The room line: the number line's twin with the simpler FRoomNUMdata record and section
// "FROOMLINE" ("FROOMLINE"). Its grips only move vertices; records never change by a grip.

#include "entities/lines/numbers/FLabelLine.h"

class FRoomLine : public FLabelLine<FRoomNUMdata> {
    CAD_RX_DECLARE(FRoomLine)
public:
    FRoomLine() = default;

protected:
    FLabelLine* newLine() const override { return new FRoomLine; }
};
