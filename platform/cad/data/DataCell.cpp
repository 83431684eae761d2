/*
 * DataCell's typed getters: each asks the variant for its own alternative with get_if and falls
 * back to 0, 0.0 or a shared empty string when the cell holds another type.
 */
#include "cad/data/DataCell.h"

namespace cad {

int DataCell::integer() const {
    const int* value = std::get_if<int>(&m_value);
    return value ? *value : 0;
}

double DataCell::real() const {
    const double* value = std::get_if<double>(&m_value);
    return value ? *value : 0.0;
}

const std::string& DataCell::text() const {
    // A function-local static, so the returned reference stays valid after the call.
    static const std::string empty;
    const std::string* value = std::get_if<std::string>(&m_value);
    return value ? *value : empty;
}

} // namespace cad
