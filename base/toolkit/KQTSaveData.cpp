/*
 * Turns typed values into texts through KQT's text forms and back. Each put appends one text to
 * m_items, and each get parses the text at m_pos through nextItem. The items move as a text array
 * or as the joined m_str. Items carry no type, so values must be read in the order and types they
 * were written.
 */
#include "toolkit/KQTSaveData.h"

#include "os/NumberText.h"
#include "toolkit/KQT.h"

namespace {

const std::string kItemSeparator = "#&-&#";
// This is also the most double2str accepts, so a double reads back with at most six decimals.
constexpr int kItemDecimals = 6;

} // namespace

void KQTSaveData::put(short value) {
    m_items.push_back(KQT::int2str(value));
}
void KQTSaveData::put(int value) {
    m_items.push_back(KQT::int2str(value));
}
void KQTSaveData::put(double value) {
    m_items.push_back(KQT::double2str(value, kItemDecimals));
}
void KQTSaveData::put(bool value) {
    m_items.push_back(KQT::bool2str(value));
}
void KQTSaveData::put(const std::string& value) {
    m_items.push_back(value);
}
void KQTSaveData::put(const char* value) {
    m_items.emplace_back(value ? value : "");
}
void KQTSaveData::put(const geom::Point3d& value) {
    m_items.push_back(KQT::pt2str(value));
}
void KQTSaveData::put(const geom::Vector3d& value) {
    m_items.push_back(KQT::pt2str(value.asPoint()));
}

std::string KQTSaveData::nextItem() {
    // The cursor moves before the bounds check. A read past the end still advances it, and a
    // negative m_pos also yields "".
    const int index = m_pos++;
    if (index < 0 || static_cast<size_t>(index) >= m_items.size())
        return {};
    return m_items[static_cast<size_t>(index)];
}

// Narrowing keeps the low 16 bits, as a C cast of the parsed int does.
void KQTSaveData::get(short& value) {
    value = static_cast<short>(os::parseInt(nextItem()));
}
void KQTSaveData::get(int& value) {
    value = os::parseInt(nextItem());
}
void KQTSaveData::get(double& value) {
    value = os::parseDouble(nextItem());
}
void KQTSaveData::get(bool& value) {
    // Any nonzero integer text reads as true; bool2str writes only "1" or "0".
    value = os::parseInt(nextItem()) != 0;
}
void KQTSaveData::get(std::string& value) {
    value = nextItem();
}
void KQTSaveData::get(geom::Point3d& value) {
    value = KQT::str2pt(nextItem());
}
void KQTSaveData::get(geom::Vector3d& value) {
    value = KQT::str2pt(nextItem()).asVector();
}

void KQTSaveData::data2strarr(cad::StringArray& texts) const {
    texts.insert(texts.end(), m_items.begin(), m_items.end());
}

void KQTSaveData::strarr2data(const cad::StringArray& texts) {
    m_items = texts;
}

std::string KQTSaveData::data2str() {
    // m_str is overwritten. An empty list gives "", and Str2Arr then yields no items, so the round
    // trip keeps it empty.
    m_str = KQT::Arr2Str(m_items, kItemSeparator);
    return m_str;
}

void KQTSaveData::str2data() {
    m_items.clear();
    KQT::Str2Arr(m_str, kItemSeparator, m_items);
}
