#pragma once
// The drawing's ignore table: a data table of one text column holding, a row each in the order they
// were added, the block names the designer left out of the block analysis and the count filter.
// Both read it with `KQGridARX::open` into a list and store the list back with `KQGridARX::Save`,
// which leaves a stored table unchanged for an empty list.

inline constexpr const char* kIgnoreTable = "KQ_NOUSEBLKTABLE";
