#pragma once
// The older equipment reference: a block reference that keeps its link points. The class is not
// registered any more (drawings naming "KQINSERT" are rebuilt as equipment references when they
// are opened); it offers its link points in world coordinates and nothing else of its own.

#include "cad/Vocabulary.h"
#include "cad/entities/BlockReference.h"

class FCRef : public cad::BlockReference {
    CAD_RX_DECLARE(FCRef)
    static constexpr const char* kDxfName = "KQINSERT";

public:
    FCRef() = default;
    ~FCRef() override = default;

    // The link points in block coordinates.
    const cad::Point3dArray& linkPoints() const { return m_linkPoints; }
    cad::Status setLinkPoints(cad::Point3dArray points);
    // Appends the link points transformed by the block transformation.
    void GetWcsLinePoint(cad::Point3dArray& points) const;

    // After the block reference's own fields: a UInt16 count, then that many points.
    cad::Status dwgOutFields(cad::DwgFiler& filer) const override;
    cad::Status dwgInFields(cad::DwgFiler& filer) override;

private:
    cad::Point3dArray m_linkPoints;
};
