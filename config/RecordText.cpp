/*
 * Builds and cuts the shared record text. format joins fields with ";" after checking that none
 * holds a separator, split and pieces cut texts apart, and cells fits table rows to a width.
 * Refused records and unreadable INI values are printed on the command line.
 */
#include "config/RecordText.h"

#include "toolkit/KQT.h"

#include "shared/CommandLine.h"

#include <algorithm>

namespace lunmar::recordtext {
namespace {

constexpr std::string_view kFieldSeparator = ";";
// Every record sits in an array's text, and the INI file keeps a value on one line.
constexpr std::string_view kAlwaysRefused = ";|\r\n";

void reportRefused(const std::string& what) {
    shared::CommandLine::instance().print("\n配置数据中含有分隔符或换行,未保存: " + what);
}

} // namespace

std::string format(const cad::StringArray& fields, std::string& text, std::string_view moreSeparators) {
    for (const std::string& field : fields) {
        if (field.find_first_of(kAlwaysRefused) != std::string::npos ||
            field.find_first_of(moreSeparators) != std::string::npos) {
            reportRefused(KQT::Arr2Str(fields, " "));
            // The cleared text makes the record's class2str empty, which recordarray::join treats
            // as a refusal, so the array keeps its last good text.
            text.clear();
            return text;
        }
    }
    text = KQT::Arr2Str(fields, std::string(kFieldSeparator));
    return text;
}

cad::StringArray pieces(const std::string& text) {
    return split(text, std::string(kFieldSeparator));
}

cad::StringArray cells(const cad::StringArray& row, std::size_t count) {
    // For example, a 3-cell row with count 5 copies all 3 cells, and resize adds two empty texts;
    // a 7-cell row keeps only its first 5.
    cad::StringArray result(row.begin(), row.begin() + std::min(row.size(), count));
    result.resize(count);
    return result;
}

cad::StringArray split(const std::string& text, const std::string& separator) {
    cad::StringArray result;
    KQT::Str2Arr(text, separator, result);
    return result;
}

bool fitsPiece(const std::string& piece, const std::string& separator) {
    if (piece.find(separator) == std::string::npos && piece.find_first_of("\r\n") == std::string::npos)
        return true;
    reportRefused(piece);
    return false;
}

void reportDamagedValue(const std::string& section) {
    shared::CommandLine::instance().print("\n配置项" + section + "无法读取,已使用数据库中的设置");
}

} // namespace lunmar::recordtext
