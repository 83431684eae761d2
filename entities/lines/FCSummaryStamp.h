#pragma once
// The drawing summary stamp: the eight standard properties of a drawing's summary information are
// overwritten with the product's values, so the file shows which product last edited it. The save
// swap stamps every drawing it swaps; custom properties are left alone.

#include <string>

namespace cad {
class Database;
}

namespace pardel {

// The texts the application supplies for the stamp; all empty until it does.
struct SummaryStampTexts {
    std::string version;    // the product's version: revision number and the comments' second line
    std::string user;       // who saved: "last saved by"
    std::string webAddress; // the product's configured web address: the hyperlink base
};

void SetSummaryStampTexts(const SummaryStampTexts& texts);

// Stamps the database's summary information (author, comments, hyperlink base, keywords, subject,
// title, revision number, last saved by, in that order) and puts it back. A null database is left.
void StampSummaryInfo(cad::Database* db);

} // namespace pardel
