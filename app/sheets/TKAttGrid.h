#pragma once
// The attribute grid of the two frame dialogs: one header row and one fixed column, columns "ID",
// "名称" and "属性值" (tag, prompt, value) over a frame control, pale yellow cells; rows of the
// hidden tags keep their values but do not show.

#include "app/sheets/TKAttList.h"

#include "ui/dialog/Dialog.h"
#include "ui/grid/Grid.h"

#include <initializer_list>
#include <memory>
#include <vector>

inline constexpr int kAttValueColumn = 2;

std::unique_ptr<ui::Grid> attributeGrid(ui::Dialog& dialog, int frame, int id,
                                        const std::vector<TKAttRow>& rows,
                                        std::initializer_list<const char*> hiddenTags);
// Ends an open cell edit and takes each row's value from the value column.
void readAttributeGrid(ui::Grid& grid, std::vector<TKAttRow>& rows);
