#pragma once
// The demo project's wiring tables: the block-line table "KQBLKLINE" and the pipe-line table
// "KQPIPLINE" of the project database "KORVA.db", which the tray statistics read and the cabling
// configuration edits.

#include <filesystem>

namespace demo {

// Writes both tables into "KORVA.db" of the project folder (the store adds its other tables at its
// first load); false (said on standard error) when one cannot be written.
bool writeWiringTables(const std::filesystem::path& folder);

} // namespace demo
