#include "entities/lines/leaders/LeaderData.h"

#include "toolkit/SaveDataCheck.h"

#include "toolkit/KQTSaveData.h"

#include "cad/Filer.h"

void LeaderData::dwgOut(cad::DwgFiler& filer) const {
    filer.writeInt16(static_cast<std::int16_t>(lines.size()));
    for (const leadstring& line : lines)
        filer.writeString(line.str);
    filer.writeInt16(kRecordVersion);
    filer.writePoint3d(firstPoint);
    filer.writePoint3d(secondPoint);
    filer.writeDouble(textHeight);
    filer.writeInt16(linePosition);
    filer.writeInt16(frameMode);
    filer.writeInt16(reserved);
    filer.writeString(textStyleName);
    filer.writeDouble(textDistance);
    filer.writeInt16(arrowMode);
    filer.writeDouble(arrowSize);
}

cad::Status LeaderData::dwgIn(cad::DwgFiler& filer) {
    std::int16_t count = 0;
    filer.readInt16(count);
    lines.clear();
    for (std::int16_t i = 0; i < count && filer.status() == cad::Status::Ok; ++i) {
        leadstring line;
        filer.readString(line.str);
        lines.push_back(std::move(line));
    }
    std::int16_t version = 0;
    filer.readInt16(version);
    filer.readPoint3d(firstPoint);
    filer.readPoint3d(secondPoint);
    filer.readDouble(textHeight);
    filer.readInt16(linePosition);
    filer.readInt16(frameMode);
    filer.readInt16(reserved);
    filer.readString(textStyleName);
    if (version > kArrowlessVersion) {
        filer.readDouble(textDistance);
        filer.readInt16(arrowMode);
        filer.readDouble(arrowSize);
    }
    return filer.status();
}

void LeaderData::putSave(KQTSaveData& data, const std::string& styleName) const {
    data.m_items.clear();
    data.m_pos = 0;
    data.put(static_cast<int>(lines.size()));
    for (const leadstring& line : lines)
        data.put(line.str);
    data.put(static_cast<int>(kRecordVersion));
    data.put(firstPoint);
    data.put(secondPoint);
    data.put(textHeight);
    data.put(static_cast<short>(linePosition));
    data.put(static_cast<short>(frameMode));
    data.put(static_cast<short>(reserved));
    data.put(styleName);
    data.put(textDistance);
    data.put(static_cast<short>(arrowMode));
    data.put(arrowSize);
}

bool LeaderData::takeSave(KQTSaveData& data) {
    // The lines, then nine items, and three more after a version above the arrowless one.
    SaveDataCheck check(data);
    check.texts(check.count());
    const long long version = check.integer();
    check.forms("PPRIIIT");
    if (version > kArrowlessVersion)
        check.forms("RIR");
    if (!check.complete())
        return false;

    LeaderData read = *this;
    int n = 0;
    data.get(n);
    read.lines.clear();
    for (int i = 0; i < n; ++i) {
        leadstring line;
        data.get(line.str);
        read.lines.push_back(std::move(line));
    }
    int itemVersion = 0;
    data.get(itemVersion);
    data.get(read.firstPoint);
    data.get(read.secondPoint);
    data.get(read.textHeight);
    short value = 0;
    data.get(value);
    read.linePosition = value;
    data.get(value);
    read.frameMode = value;
    data.get(value);
    read.reserved = value;
    data.get(read.textStyleName);
    if (itemVersion > kArrowlessVersion) {
        data.get(read.textDistance);
        data.get(value);
        read.arrowMode = value;
        data.get(read.arrowSize);
    }
    *this = std::move(read);
    return true;
}
