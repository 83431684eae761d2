#pragma once
// The one way dialogs put values into grid cells and read them back: texts, integers and reals as
// the cell's text in the shared text forms, check boxes, colour indexes and drop-down lists by
// turning the cell into the matching cell type. Rows and columns count from 0, fixed ones
// included. Typed setters outside the grid do nothing; the check and colour readers give false and
// 0 for a cell of another type.

#include "ui/grid/Grid.h"

#include <string>
#include <vector>

class FGridDataSet {
public:
    FGridDataSet() = delete;

    // The cell's text (the grid's setItemText, which also marks the cell modified).
    static void SetStr(ui::Grid* grid, int row, int col, const std::string& text);
    static void SetStr(ui::Grid* grid, int row, int col, int value);
    // Fixed point with 0 to 6 decimals; any other count gives an empty text.
    static void SetStr(ui::Grid* grid, int row, int col, double value, int decimals);

    static std::string GetStr(ui::Grid* grid, int row, int col);
    static void GetStr(ui::Grid* grid, int row, int col, std::string& text);
    static int Getint(ui::Grid* grid, int row, int col);
    static void Getint(ui::Grid* grid, int row, int col, int& value);
    static double Getdouble(ui::Grid* grid, int row, int col);
    static void Getdouble(ui::Grid* grid, int row, int col, double& value);

    // Turns the cell into a check cell with the state.
    static void SetCheck(ui::Grid* grid, int row, int col, bool checked);
    static bool GetCheck(ui::Grid* grid, int row, int col);
    static void GetCheck(ui::Grid* grid, int row, int col, bool& checked);
    static void GetCheck(ui::Grid* grid, int row, int col, int& checked);

    // Turns the cell into a colour cell offering ByBlock and ByLayer or not, with the colour.
    static void SetColor(ui::Grid* grid, int row, int col, int colorIndex, bool byBlockLayer);
    static int GetColor(ui::Grid* grid, int row, int col);
    static void GetColor(ui::Grid* grid, int row, int col, int& colorIndex);
    static void GetColor(ui::Grid* grid, int row, int col, short& colorIndex);

    // Turns the cell into the grid's combo cell with a copy of the options and the value as its
    // text; a drop list takes only listed values, else the value can also be typed.
    static void SetList(ui::Grid* grid, int row, int col, const std::string& value,
                        const std::vector<std::string>& options, bool dropList);
    static void SetList(ui::Grid* grid, int row, int col, int value, const std::vector<std::string>& options,
                        bool dropList);
    static void SetList(ui::Grid* grid, int row, int col, double value,
                        const std::vector<std::string>& options, bool dropList);
};
