/*
 * Keeps the counting-block records, read from the array text or the SQLite table, unique by block
 * name and ordered by the number in front of the name. str2class drops nameless records, db2class
 * removes duplicates before it seeds an empty table, and sortdata derives each sortKey and then
 * sorts stably.
 */
#include "config/EntCountarr.h"

#include "config/RecordArray.h"

#include "os/NumberText.h"

#include <algorithm>
#include <set>

namespace {
// The key of a block name without a number in front: after every numbered name.
constexpr int kUnnumbered = 99999;
} // namespace

EntCountarr::EntCountarr() : RecordTable("KQCOUNTBLOCK", "KQCOUNTBLOCK") {}

void EntCountarr::str2class() {
    records.clear();
    for (const std::string& piece : lunmar::recordtext::split(text, separator)) {
        EntCount record;
        record.text = piece;
        record.str2class();
        if (!record.BBNAME.empty())
            records.push_back(std::move(record));
    }
}

void EntCountarr::db2class() {
    lunmar::recordarray::loadOrSeed(*this, [this] { removesame(); });
}

void EntCountarr::removesame() {
    std::set<std::string> seen;
    std::vector<EntCount> kept;
    for (EntCount& record : records) {
        // insert(...).second is false for a name already seen, so only its first record is kept.
        if (!record.BBNAME.empty() && seen.insert(record.BBNAME).second)
            kept.push_back(std::move(record));
    }
    records = std::move(kept);
}

void EntCountarr::sortdata() {
    for (EntCount& record : records) {
        const cad::StringArray pieces = lunmar::recordtext::split(record.BBNAME, "-");
        // For example, "301-吸顶喇叭出线盒" gives two pieces and key 301, while a name without "-" gets
        // 99999 and sorts last.
        record.sortKey = pieces.size() >= 2 ? os::parseInt(pieces[0]) : kUnnumbered;
    }
    std::stable_sort(records.begin(), records.end(),
                     [](const EntCount& a, const EntCount& b) { return a.sortKey < b.sortKey; });
}
