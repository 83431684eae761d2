#pragma once
// KQGrid: a rectangular table of texts with typed accessors; the modules' per-drawing and
// configuration tables travel in it (KQGridARX keeps one in a drawing).

#include <string>
#include <vector>

class KQGrid {
public:
    KQGrid(int rows = 0, int cols = 0);

    // Discards all cells and makes rows x cols empty texts; negative counts count as 0.
    void SetNum(int rows, int cols);
    // Discards all cells; both counts become 0.
    void clear();
    int GetRowS() const { return m_rows; }
    int GetColS() const { return m_cols; }

    // Appends a row of column-count empty texts.
    void AddRow();
    // Appends a copy of the row as it is, whatever its length; cells it lacks read as empty texts.
    void AddRow(std::vector<std::string>& row);
    // Appends an empty text to every row.
    void AddCol();

    // Each stores a cell; a row or column outside the counts is ignored.
    void SetData(int row, int col, const std::string& text);
    // Without it a string literal would be taken as a flag.
    void SetData(int row, int col, const char* text);
    // "%d".
    void SetData(int row, int col, int value);
    // Fixed point with 0 to 5 decimals; any other count gives six.
    void SetData(int row, int col, double value, int decimals);
    // "1" or "0".
    void SetData(int row, int col, bool value);

    // The cell's text; the empty text outside the grid.
    std::string GetData(int row, int col) const;
    void GetData(int row, int col, std::string& text) const;
    // The text parsed as an integer or a real (0 outside the grid).
    void GetData(int row, int col, int& value) const;
    void GetData(int row, int col, double& value) const;
    // True exactly when the text is "1".
    void GetData(int row, int col, bool& value) const;
    // A copy of the row's texts; empty for a row outside the grid.
    std::vector<std::string> GetRowData(int row) const;

private:
    // The cell when it lies inside the counts and its row holds it; null otherwise.
    const std::string* cell(int row, int col) const;

    int m_rows = 0;
    int m_cols = 0;
    std::vector<std::vector<std::string>> m_cells;
};
