#pragma once
// Filing of whole result-buffer chains (extended data, xrecords, kept entity lists).

#include "cad/Filer.h"
#include "cad/ResBuf.h"

namespace cad {

void writeRbChain(DwgFiler& filer, const ResBuf* chain);
// Reads a chain written by writeRbChain; on failure the filer's status says why and the result is
// null.
ResBuf* readRbChain(DwgFiler& filer);

} // namespace cad
