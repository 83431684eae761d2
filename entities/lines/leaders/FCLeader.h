#pragma once
// The older leader: a lightweight polyline carrying the leader's data after its own. The host
// draws and files to DXF its polyline; the system never makes one, and drawings holding it are
// turned into the current leader when they open, through its save data.

#include "entities/PardelFamily.h"
#include "entities/lines/leaders/LeaderData.h"

#include "cad/entities/Polyline.h"

class KQTSaveData;

class FCLeader : public cad::Polyline {
    CAD_RX_DECLARE(FCLeader)
    static constexpr const char* kDxfName = "FCLEADER";
    // The family's traits, in the list of families Pardel starts, unloads and swaps.
    static const pardel::Family family;

public:
    FCLeader() = default;
    FCLeader(const FCLeader& other);
    FCLeader& operator=(const FCLeader& other);
    ~FCLeader() override = default;

    static FCLeader* cast(cad::RxObject* object);
    static const FCLeader* cast(const cad::RxObject* object);

    LeaderData& data() { return m_data; }
    const LeaderData& data() const { return m_data; }

    // The leader's save-data items, with its own text-style name.
    void getsavestr(KQTSaveData& data) const;

    cad::Status dwgOutFields(cad::DwgFiler& filer) const override;
    cad::Status dwgInFields(cad::DwgFiler& filer) override;
    // The polyline's items, then the leader's lines and items.
    void dumpItems(cad::ResBuf*& tail) const override;
    bool isPlanar() const override { return true; }

private:
    void copyFrom(const FCLeader& other);

    LeaderData m_data;
};
