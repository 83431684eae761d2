#pragma once
// The tray line: a two-point polyline with no data of its own whose ends are kept in the
// end-point registry of its drawing (FNQJRegistry). "bbb" draws tray lines point by point; "ttt"
// lists the registry of the working drawing.

#include "entities/PardelFamily.h"

#include "cad/Vocabulary.h"
#include "cad/entities/Polyline.h"

class FNQJLine : public cad::Polyline {
    CAD_RX_DECLARE(FNQJLine)
    static constexpr const char* kDxfName = "FNQJLINE";
    // The family's traits, in the list of families Pardel starts, unloads and swaps.
    static const pardel::Family family;

public:
    FNQJLine() = default;

    static FNQJLine* cast(cad::RxObject* object);
    static const FNQJLine* cast(const cad::RxObject* object);

    geom::Point3d startPoint() const;
    geom::Point3d endPoint() const;

    // Refreshes the line's registry entry, then draws the polyline.
    bool worldDraw(cad::WorldDraw* context) const override;
    // The polyline's fields, then Int16 2 (read back and ignored).
    cad::Status dwgOutFields(cad::DwgFiler& filer) const override;
    cad::Status dwgInFields(cad::DwgFiler& filer) override;
    // Start, end, midpoint.
    cad::Status getGripPoints(std::vector<geom::Point3d>& points) const override;
    // By the first index: 0 the start, 1 the end, 2 both.
    cad::Status moveGripPointsAt(const std::vector<int>& indices, const geom::Vector3d& offset) override;
    // The polyline's own transformation; always Ok.
    cad::Status transformBy(const geom::Matrix3d& xform) override;

protected:
    // Erasing and unerasing both take the line out of the registry.
    cad::Status subErase(bool erasing) override;
};

// The drawing loop of "bbb": tray lines between successive points.
class FNQJLineInfo {
public:
    virtual ~FNQJLineInfo() = default;
    // True when at least one line was made.
    virtual bool draw();

    cad::ObjectId m_id;
};

// The module's commands "bbb" and "ttt".
void FNQJLineDrawCommand();
void FNQJLineListCommand();
