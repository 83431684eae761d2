#include "app/core/StatusPanes.h"

// Bound once the platform's status bar is there: the panes and their handlers belong to the
// double-click filter's and panes' worker, which fills these in.
void addStatusPanes() {}

void removeStatusPanes() {}
