#pragma once
// Small value classes of the store that belong to no table. No module reads BBLKdata's fields: the
// store only carries them, so they are named by position; their order and types are fixed.

#include <string>

class BBLKdata {
public:
    std::string field1;
    std::string field2;
    int field3 = 0;
    int field4 = 0;
    int field5 = 0;
    double field6 = 0.0;
    std::string field7;
};

// Holds nothing.
class BblkattFile {};
