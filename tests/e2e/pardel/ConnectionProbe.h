#pragma once
// The probe's connection-line commands and the T_LAYOUT form of a connection line (see README.md).

#include "cad/ObjectId.h"

// T_GPLINE: a connection line through the points answered, until an empty answer.
void connectionLineCommand();
// T_GPBREAK and T_GPREST: every connection line broken, or drawn whole again.
void breakConnectionLinesCommand();
void restoreConnectionLinesCommand();
void printConnectionLayout(cad::ObjectId id);
