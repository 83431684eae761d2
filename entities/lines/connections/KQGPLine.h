#pragma once
// The connection line: a lightweight polyline linking equipment, drawn whole from its vertices
// (with an optional rounded bend at the second vertex) or broken, from a stored list of pieces
// that leave gaps where it crosses steeper connection lines. It draws itself from temporary
// polylines and an arc, so the same pieces serve as plain graphics when a drawing is saved.

#include "entities/PardelFamily.h"

#include "toolkit/RecordItems.h"

#include "cad/Vocabulary.h"
#include "cad/entities/Arc.h"
#include "cad/entities/Polyline.h"

#include <cstdint>
#include <vector>

class KQTSaveData;

class KQGPLine : public cad::Polyline {
    CAD_RX_DECLARE(KQGPLine)
    static constexpr const char* kDxfName = "KQGPLINE";
    // The family's traits, in the list of families Pardel starts, unloads and swaps.
    static const pardel::Family family;

public:
    // The version of the drawing and DXF records.
    static const std::uint32_t kCurrentVersionNumber;

    KQGPLine() = default;
    KQGPLine(const KQGPLine& other);
    KQGPLine& operator=(const KQGPLine& other);
    ~KQGPLine() override = default;

    static KQGPLine* cast(cad::RxObject* object);
    static const KQGPLine* cast(const cad::RxObject* object);

    bool get_isK() const { return isK; }
    cad::Status put_isK(bool value) { return assign(isK, value); }
    bool get_isD() const { return isD; }
    cad::Status put_isD(bool value) { return assign(isD, value); }
    double get_kLength() const { return kLength; }
    cad::Status put_kLength(double value) { return assign(kLength, value); }
    double get_dLength() const { return dLength; }
    cad::Status put_dLength(double value) { return assign(dLength, value); }

    bool isRest() const { return m_rest; }
    const cad::Point3dArray& pieceEnds() const { return m_pieces; }
    // Draws the line whole again; the piece list stays, unused.
    void Restlinept();
    // Breaks the line against the segment list (pairs of points): clears the rest flag and
    // replaces the piece list.
    void breklinept(const cad::Point3dArray& segments);
    // Breaks segment i against the segment list, appending its pieces to `pieces`.
    void GetLineP(int segment, cad::Point3dArray& pieces, const cad::Point3dArray& segments) const;
    // The acute angle of the segment a-b with the X axis, folded from the plane angle.
    static double getSubAngle(const geom::Point3d& a, const geom::Point3d& b);
    // Sorts ascending.
    static void CompositorArray(cad::DoubleArray& values);

    // Whether the rounded bend applies.
    bool isdr() const;
    // The drawn pieces as new two-vertex polylines; the caller owns them.
    void GetEnts(std::vector<cad::Polyline*>& polylines) const;
    // The bend arc, when there is one; the caller owns it.
    void GetEnts(std::vector<cad::Arc*>& arcs) const;

    void getsavestr(KQTSaveData& data) const;
    // Takes the items with the line moved so its first vertex lands on `point`. A damaged list is
    // refused: false, the line unchanged.
    bool setsavestr(KQTSaveData& data, const geom::Point3d& point);

    cad::ObjectIdArray getids() const { return m_crossed; }

    bool worldDraw(cad::WorldDraw* context) const override;
    void viewportDraw(cad::ViewportDraw* context) const override;
    cad::Status transformBy(const geom::Matrix3d& xform) override;
    cad::Status subErase(bool erasing) override;
    cad::Status dwgOutFields(cad::DwgFiler& filer) const override;
    cad::Status dwgInFields(cad::DwgFiler& filer) override;
    cad::Status dxfOutFields(cad::DxfFiler& filer) const override;
    cad::Status dxfInFields(cad::DxfFiler& filer) override;
    // The polyline's items, then the settings, the rest flag and the piece ends.
    void dumpItems(cad::ResBuf*& tail) const override;
    bool isPlanar() const override { return true; }
    void saveAs(cad::WorldDraw* context, cad::SaveType type) const override;

private:
    // Declares the break and bend settings, in their stored order.
    void settingsItems(trelmo::RecordItems& items);
    auto settings() const {
        return [this](trelmo::RecordItems& items) { const_cast<KQGPLine*>(this)->settingsItems(items); };
    }
    // Declares the drawing state stored just before the piece list: the rest flag.
    void stateItems(trelmo::RecordItems& items);
    auto state() const {
        return [this](trelmo::RecordItems& items) { const_cast<KQGPLine*>(this)->stateItems(items); };
    }
    void copyFrom(const KQGPLine& other);
    // Asserts write access so the host redraws the line, and clears its forwarding flag.
    void ReDraw();
    // The two ends of segment i with the bend's setback applied.
    void segmentEnds(int segment, geom::Point3d& a, geom::Point3d& b) const;
    cad::Polyline* piece(const geom::Point3d& a, const geom::Point3d& b) const;

    bool isK = false;
    bool isD = false;
    double kLength = 1.0;
    double dLength = 1.0;
    bool m_forwardRedraw = true;
    bool m_rest = true;
    cad::Point3dArray m_pieces;
    cad::ObjectIdArray m_crossed;
};
