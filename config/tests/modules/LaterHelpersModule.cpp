// A module loaded after Trelmo and Lunmar that brings helpers of its own under the plain names a
// module may well choose: a trimming helper, plot answers, an SQL identifier quoter, a default table
// and a record splitter. Each probe calls the module's own helper and gives 1 when that one answered.

#include <string>
#include <string_view>
#include <vector>

namespace {

const std::string kOwn = "own";

} // namespace

namespace services {
std::string trimmed(std::string_view) {
    return kOwn;
}
} // namespace services

namespace services::plot {
std::string scaleAnswer(bool, double) {
    return kOwn;
}
} // namespace services::plot

class SqliteDatabase {
public:
    static std::string quoteIdentifier(std::string_view name);
};

std::string SqliteDatabase::quoteIdentifier(std::string_view) {
    return kOwn;
}

namespace config {
const std::string& defaultConduits() {
    return kOwn;
}
} // namespace config

namespace recordtext {
std::vector<std::string> split(const std::string&, const std::string&) {
    return {kOwn};
}
} // namespace recordtext

extern "C" {

int laterTrimmedIsOwn() {
    return services::trimmed(" a ") == kOwn;
}

int laterScaleAnswerIsOwn() {
    return services::plot::scaleAnswer(true, 1) == kOwn;
}

int laterQuoteIdentifierIsOwn() {
    return SqliteDatabase::quoteIdentifier("a") == kOwn;
}

int laterDefaultConduitsIsOwn() {
    return config::defaultConduits() == kOwn;
}

int laterSplitIsOwn() {
    return recordtext::split("a|b|", "|") == std::vector<std::string>{kOwn};
}

} // extern "C"
