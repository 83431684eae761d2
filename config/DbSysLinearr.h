#pragma once
// The cable-type grid: one row per cable or wire type, column 0 its name (LNAME), column 1 a text
// carried for it (LR), and one column per building system, named by the system's abbreviation, in
// which "1" marks that the cable type belongs to that system. Section and table "KQSYSLINE".
// Changes are made in the grid only; Writedb stores them.

#include "config/BFileBase.h"

#include <string>

class DbSysLinearr : public BFileBase {
public:
    // The columns: "LNAME", "LR", then the abbreviation of every system layer as the store loads
    // them: from the INI value of the system layers when it is present (the value the layer dialog
    // saves), else from the project's layer table, which is seeded from the built-in systems when
    // it is empty.
    DbSysLinearr();

    // The project's table; when it has no rows it is seeded with the 71 built-in cable types (names
    // only). A table written for other systems has its cells moved to the columns of the current
    // systems; columns of systems no longer configured stay behind them.
    void GetDATA();
    // Appends a row with the name in column 0 and empty texts elsewhere; its index.
    int Addline(const std::string& name);
    // The first row whose name is exactly this; a new row (Addline) when there is none.
    int Getlineid(const std::string& name);
    // The grid column of the abbreviation (exact); -1 when no column has that name.
    int GetSYSid(const std::string& systemAbbreviation);
    // Marks the cable type as one of the system's, adding its row when missing; an unknown
    // abbreviation marks nothing.
    void Addsysline(const std::string& systemAbbreviation, const std::string& name);
    // Clears the mark of the cable type in the system's column; a missing row is not added.
    void delsysline(const std::string& systemAbbreviation, const std::string& name);
    // Removes every row of that name; the others keep their order.
    void delline(const std::string& name);
    // Empties `names`, then the name of every row in order.
    void GetLines(cad::StringArray& names);
    // Empties `names`, then the name of every row whose cell in the system's column is exactly "1".
    void GetSYSline(const std::string& systemAbbreviation, cad::StringArray& names);

private:
    // The row of that name, or -1.
    int findLine(const std::string& name) const;
    // Moves the cells loaded from the table to the columns of `columns`.
    void alignColumns();
};
