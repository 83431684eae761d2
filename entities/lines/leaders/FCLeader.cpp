/*
 * Implements the older polyline-based leader. It copies, files and lists the leader's data
 * alongside the polyline's own.
 */
#include "entities/lines/leaders/FCLeader.h"

#include "entities/PardelTables.h"

#include "toolkit/KQTSaveData.h"

#include "cad/Filer.h"

// Registered like every class of the module.
PARDEL_CLASS_DEFINE(FCLeader, cad::Polyline)

const pardel::Family FCLeader::family{.dxfName = kDxfName, .init = &rxInit, .uninit = &rxUninit};

// Starts from an empty polyline, then takes the data, the entity properties, the shape and the
// constant width of `other`.
FCLeader::FCLeader(const FCLeader& other) : Polyline() {
    copyFrom(other);
}

FCLeader& FCLeader::operator=(const FCLeader& other) {
    if (this != &other)
        copyFrom(other);
    return *this;
}

void FCLeader::copyFrom(const FCLeader& other) {
    m_data = other.m_data;
    setPropertiesFrom(other);
    setShape(other.shape());
    setConstantWidth(other.constantWidth());
}

FCLeader* FCLeader::cast(cad::RxObject* object) {
    return cad::rxCast<FCLeader>(object);
}

const FCLeader* FCLeader::cast(const cad::RxObject* object) {
    return cad::rxCast<FCLeader>(object);
}

// Uses the stored style name as it is, with no lookup in the drawing's style table.
void FCLeader::getsavestr(KQTSaveData& data) const {
    m_data.putSave(data, m_data.textStyleName);
}

// The polyline's fields are filed first and the leader data after. `dwgInFields` reads them in the
// same order.
cad::Status FCLeader::dwgOutFields(cad::DwgFiler& filer) const {
    if (Polyline::dwgOutFields(filer) != cad::Status::Ok)
        return filer.status();
    m_data.dwgOut(filer);
    return filer.status();
}

cad::Status FCLeader::dwgInFields(cad::DwgFiler& filer) {
    if (Polyline::dwgInFields(filer) != cad::Status::Ok)
        return filer.status();
    // Reports the data's own read status rather than the filer's.
    return m_data.dwgIn(filer);
}

void FCLeader::dumpItems(cad::ResBuf*& tail) const {
    Polyline::dumpItems(tail);
    m_data.list(tail);
}
