#include "app/core/DblClkFilter.h"

// Bound once the platform's window-message filters are there: the filter, which opens the frame
// and count-frame editors of the worker registry, is the double-click filter's worker's to fill in.
void RegisterDblClkFilter() {}

void RemoveDblClkFilter() {}
