#pragma once
// Writes a workbook as an .xlsx file: sheets, values, number formats, borders and merged areas.

#include "office/Outcome.h"

#include <string>

namespace office {

class Workbook;

Outcome writeXlsx(const Workbook& workbook, const std::string& path);

} // namespace office
