#pragma once
// A drawing's summary information (the document properties): eight standard texts and named custom
// properties, kept in the drawing's header and filed with it. Read a copy with
// `Database::summaryInfo`, change it, and put it back with `Database::setSummaryInfo`.

#include "cad/Status.h"

#include <string>
#include <utility>
#include <vector>

namespace cad {

class FieldVisitor;

class SummaryInfo {
public:
    std::string title, subject, author, keywords, comments, lastSavedBy, revisionNumber, hyperlinkBase;

    // Custom properties in the order they were added; names are unique, compared exactly.
    const std::vector<std::pair<std::string, std::string>>& customProperties() const { return m_custom; }
    // Adds a property: an empty name (InvalidInput) or one in use (DuplicateKey) is refused.
    Status addCustom(const std::string& name, const std::string& value);
    // Changes the value of a property there is (KeyNotFound otherwise).
    Status setCustom(const std::string& name, const std::string& value);
    // The value of a property (KeyNotFound when there is none; the value is then left as it was).
    Status getCustom(const std::string& name, std::string& value) const;
    Status removeCustom(const std::string& name);

    // The stored fields, in order: the eight texts, then the custom properties.
    void fields(FieldVisitor& visitor);

    bool operator==(const SummaryInfo&) const = default;

private:
    std::vector<std::pair<std::string, std::string>> m_custom;
};

} // namespace cad
