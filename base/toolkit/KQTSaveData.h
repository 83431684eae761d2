#pragma once
// KQTSaveData: an ordered list of typed values kept as texts in KQT's text forms, with a read
// cursor. Custom entities write their state into one, the items travel as a text list in extended
// data, and a fresh list gives the values back in the writer's order. The member order is part of
// the interface: callers reach the members directly.

#include "cad/Vocabulary.h"

#include <string>
#include <vector>

class KQTSaveData {
public:
    std::string m_str;                // the items joined by "#&-&#" (data2str / str2data)
    std::vector<std::string> m_items; // the values in the order written
    int m_pos = 0;                    // index of the next item to read

    // Each appends one item.
    void put(short value);
    void put(int value);
    void put(double value);
    void put(bool value);
    void put(const std::string& value);
    // Without it a string literal would be taken as a flag.
    void put(const char* value);
    void put(const geom::Point3d& value);
    void put(const geom::Vector3d& value);

    void writeItem(short value) { put(value); }
    void writeItem(int value) { put(value); }
    void writeItem(double value) { put(value); }
    void writeItem(bool value) { put(value); }
    void writeItem(const std::string& value) { put(value); }
    void writeItem(const char* value) { put(value); }
    void writeItem(const geom::Point3d& value) { put(value); }

    // Each converts the item at the cursor and advances the cursor. Past the last item the value
    // becomes empty (0, false, "", the origin) and the cursor still advances.
    void get(short& value);
    void get(int& value);
    void get(double& value);
    void get(bool& value);
    void get(std::string& value);
    void get(geom::Point3d& value);
    void get(geom::Vector3d& value);

    void readItem(short& value) { get(value); }
    void readItem(int& value) { get(value); }
    void readItem(double& value) { get(value); }
    void readItem(bool& value) { get(value); }
    void readItem(std::string& value) { get(value); }
    void readItem(geom::Point3d& value) { get(value); }

    // Appends every item to `texts` (not cleared first).
    void data2strarr(cad::StringArray& texts) const;
    // Replaces the items by `texts`; the cursor stays where it is.
    void strarr2data(const cad::StringArray& texts);
    // Joins the items into m_str, each followed by "#&-&#", and returns it.
    std::string data2str();
    // Replaces the items by the pieces of m_str; the cursor stays where it is. An item that itself
    // holds "#&-&#" comes back as several: only the item-array route carries any text.
    void str2data();

private:
    // The item at the cursor, or "" past the end; advances the cursor either way.
    std::string nextItem();
};

// A record of seven fields that the system exports but gives no meaning; it is only constructed,
// copied and assigned.
class KQTSaveDatav {
public:
    int m_n1 = 0;
    int m_n2 = 0;
    std::string m_str;
    int m_n3 = 0;
    int m_n4 = 0;
    geom::Point3d m_pt;
    int m_n5 = 0;
};
