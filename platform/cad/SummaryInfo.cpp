/*
 * Keeps custom document properties as name/value pairs in insertion order, searched linearly by
 * exact name, and hands every summary field to a FieldVisitor.
 */
#include "cad/SummaryInfo.h"

#include "cad/FieldVisitor.h"

#include <algorithm>

namespace cad {

namespace {

// Templated so that one search gives a mutable iterator to the editing methods and a const one to
// getCustom.
template <class Properties> auto findByName(Properties& properties, const std::string& name) {
    return std::ranges::find_if(properties, [&](const auto& property) { return property.first == name; });
}

} // namespace

Status SummaryInfo::addCustom(const std::string& name, const std::string& value) {
    if (name.empty())
        return Status::InvalidInput;
    if (findByName(m_custom, name) != m_custom.end())
        return Status::DuplicateKey;
    // Appending keeps the insertion order that customProperties and fields report.
    m_custom.emplace_back(name, value);
    return Status::Ok;
}

Status SummaryInfo::setCustom(const std::string& name, const std::string& value) {
    const auto found = findByName(m_custom, name);
    if (found == m_custom.end())
        return Status::KeyNotFound;
    found->second = value;
    return Status::Ok;
}

Status SummaryInfo::getCustom(const std::string& name, std::string& value) const {
    const auto found = findByName(m_custom, name);
    if (found == m_custom.end())
        return Status::KeyNotFound;
    value = found->second;
    return Status::Ok;
}

Status SummaryInfo::removeCustom(const std::string& name) {
    const auto found = findByName(m_custom, name);
    if (found == m_custom.end())
        return Status::KeyNotFound;
    m_custom.erase(found);
    return Status::Ok;
}

void SummaryInfo::fields(FieldVisitor& visitor) {
    // The eight standard texts take groups 1 to 8 in a fixed order.
    visitor.text(1, title);
    visitor.text(2, subject);
    visitor.text(3, author);
    visitor.text(4, keywords);
    visitor.text(5, comments);
    visitor.text(6, lastSavedBy);
    visitor.text(7, revisionNumber);
    visitor.text(8, hyperlinkBase);
    // Each custom property is visited as group 300 for its name, then 301 for its value.
    fieldGroup(visitor, m_custom, [&visitor](std::pair<std::string, std::string>& property) {
        visitor.text(300, property.first);
        visitor.text(301, property.second);
    });
}

} // namespace cad
