#pragma once
// The double-click message filter: start-up registers it, shut-down removes it.

void RegisterDblClkFilter();
void RemoveDblClkFilter();
