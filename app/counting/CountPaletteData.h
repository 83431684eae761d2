#pragma once
// The data of the counting palette: the wiring types of table "countbase" of the project's
// "KORVA.db" (a wiring type names the cables and conduits one run carries, e.g. four UTP cables
// in two KBG20 conduits), grouped per system of the configuration store, and the choice the user
// made last, which kqfcdraw draws. The palette seeds "countbase" with the built-in wiring types
// when it is empty, and makes sure "LINECFGBASE" and "PIPCFGBASE" exist.

#include "cad/Vocabulary.h"

#include <string>
#include <vector>

// One row of "countbase": system abbreviation, wiring type name, cable or conduit name, count.
struct CountSpecRow {
    std::string syid;
    std::string name;
    std::string gname;
    std::string NUMS;
    bool operator==(const CountSpecRow&) const = default;
};

// The rows of a wiring type text "SYID;NAME;COUNT*GNAME#COUNT*GNAME#" (a final "#" allowed), one
// per item, in order.
std::vector<CountSpecRow> ParseWiringSpec(const std::string& text);
// The rows of the built-in wiring types, in order.
std::vector<CountSpecRow> AddDefaultSpecs();

// A wiring type of a system: its name and its cable and conduit names.
struct CountSpecItem {
    std::string name;
    cad::StringArray gnames;
};

// A system of the configuration store with its wiring types.
struct CountSystemItem {
    std::string name;
    std::string abbreviation;
    std::vector<CountSpecItem> specs;
};

class CountPaletteData {
public:
    // The process's palette data, built on first use: "countbase" loaded (seeded when empty), the
    // two other tables ensured. Later changes of the tables do not show in it.
    static CountPaletteData& instance();

    // Builds the data from the project's database file as it is now.
    CountPaletteData();

    // Reads the wiring types of every system of the store's system-layer table, in table order;
    // an empty "countbase" is created and filled with the built-in rows first. A system without
    // wiring types is kept; a wiring type without names is left out.
    void LoadSpecs();
    // Writes the rows into "countbase" in one pass.
    void WriteSpecRows(const std::vector<CountSpecRow>& rows) const;
    // Creates "LINECFGBASE" (NAME, R and a column per system abbreviation) when it has no rows.
    void EnsureLineTable() const;
    // Creates "PIPCFGBASE" (PTYPE, NAME) with its built-in rows when it has no rows.
    void EnsurePipeTable() const;

    const std::string& databaseFile() const { return m_databaseFile; }
    const std::vector<CountSystemItem>& systems() const { return m_systems; }

private:
    std::string m_databaseFile;
    std::string m_table = "countbase";
    std::vector<CountSystemItem> m_systems;
};

// The wiring type chosen last in the palette, for kqfcdraw; empty until one is chosen.
struct CountPaletteSelection {
    std::string specName;
    std::string systemAbbreviation;
    cad::StringArray gnames;

    static CountPaletteSelection& current();
};
