#include "services/hbcell.h"

#include "toolkit/KQT.h"

#include <algorithm>

namespace {

// "A4" for column 0 and row 3; worked in a wider type so that the largest int cannot overflow.
std::string cornerName(int column, int row) {
    const long long columnNumber = std::clamp(static_cast<long long>(column) + 1, 1LL, 256LL);
    return hbcell::ExcelColNoToName(static_cast<int>(columnNumber)) +
           std::to_string(static_cast<long long>(row) + 1);
}

} // namespace

std::string hbcell::ExcelColNoToName(int column) {
    return KQT::ExcelColNoToName(column);
}

void hbcell::setdata() {
    name1 = cornerName(col1, row1);
    name2 = cornerName(col2, row2);
}
