#pragma once
// The counting data of the configured blocks as the sheet "tuli": a row per block record (number,
// block name, then its counting record's counting name, unit, installation, wiring note and laying
// method), which the block configuration dialog exports and reads back.

#include "config/EntCount.h"
#include "services/CKQExcelData.h"

#include <string>
#include <vector>

// The sheet's name, and its titles in column order: the counting configuration dialog reads and
// writes its counting-block tables in the same form.
inline constexpr const char* kCountSheetName = "tuli";
inline constexpr const char* kCountSheetTitles[] = {"序号",     "块名称",         "统计名称",    "单位",
                                                    "安装方法", "配线及配管说明", "管线敷设方式"};

// The counting record's fields in the sheet's column order, after the block name.
std::vector<std::string*> CountSheetFields(EntCount& record);

// The sheet "tuli" of the block records in table order; a block without a counting record has its
// number and name only.
CKQExcelData BlockCountSheet();

// Sets the counting fields of every counting record named in the column "块名称" of the workbook's
// sheet "tuli" from the columns after it; rows of blocks without a counting record are skipped. A
// workbook that does not read changes nothing.
void ImportBlockCounts(const std::string& workbookPath);
