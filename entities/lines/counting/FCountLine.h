#pragma once
// The counting line: a polyline that stands for one cable and conduit route and carries its
// counting data. It draws its polyline and one label per section once it is in a drawing, files
// its data after the polyline's own fields (DXF keeps only the polyline), and refreshes the
// section lengths whenever its data is taken for a change or a grip moves.

#include "entities/PardelFamily.h"
#include "entities/lines/counting/FCountData.h"

#include "toolkit/RecordItems.h"

#include "cad/entities/Polyline.h"
#include "cad/entities/Text.h"

#include <cstdint>
#include <vector>

class FCountLine : public cad::Polyline {
    CAD_RX_DECLARE(FCountLine)
    static constexpr const char* kDxfName = "FCOUNTLINE";
    // The family's traits, in the list of families Pardel starts, unloads and swaps.
    static const pardel::Family family;

public:
    // The newest record format; 12 is the older one that kept no usable data.
    static constexpr std::int16_t kFormat = 16;
    static constexpr std::int16_t kOldFormat = 12;

    // Starts with the current defaults of the settings section, also while a drawing is read.
    FCountLine();
    ~FCountLine() override = default;

    // The data's settings plus the line width ("LWIFHT") and colour ("LCO").
    void getdef();
    void savedef();

    // The start and end width of every vertex.
    void setWeight(double width);
    // The start width of vertex 0; 0 without vertices.
    double getWeight() const;

    // A copy of the data after the section lengths are refreshed; the refreshed lengths are stored
    // in the line too when it is open for write.
    FCountData Getdata();
    // The data as stored.
    const FCountData& data() const { return m_data; }
    cad::Status setData(const FCountData& data) { return assign(m_data, data); }

    double lineWidth() const { return m_lineWidth; }
    void setLineWidth(double width) { m_lineWidth = width; }
    std::int16_t lineColor() const { return m_lineColor; }
    void setLineColor(std::int16_t color) { m_lineColor = color; }

    // The middle of segment i (along the line, arcs included) and the segment's direction turned
    // towards increasing x; false when there is no segment i (i negative or from the last vertex).
    bool GetEntPt(int segment, geom::Point3d& point, double& angle) const;
    // A new label text centred on the point, in no database; the caller owns it.
    cad::Text* GetDimText(const std::string& text, const geom::Point3d& point) const;
    // Appends one new label per section that has a label point, labels on a segment already used
    // raised by its place in the list of used segments; the caller deletes them.
    void GetEnts(std::vector<cad::Text*>& labels) const;

    bool worldDraw(cad::WorldDraw* context) const override;
    // The box of what it draws (its labels included), so picks and windows find it where it shows.
    cad::Status getGeomExtents(geom::Extents3d& extents) const override;
    cad::Status dwgOutFields(cad::DwgFiler& filer) const override;
    cad::Status dwgInFields(cad::DwgFiler& filer) override;
    // The polyline's items, then the data's and each counting record's, its values after its items.
    void dumpItems(cad::ResBuf*& tail) const override;
    // One grip per vertex, at its x and y with z 0.
    cad::Status getGripPoints(std::vector<geom::Point3d>& points) const override;
    // Moves the vertex of the first index by the offset's x and y, then refreshes the lengths.
    cad::Status moveGripPointsAt(const std::vector<int>& indices, const geom::Vector3d& offset) override;

private:
    // Declares the line's own settings, read and saved after the data's and never filed.
    void lineItems(trelmo::RecordItems& items);
    // The section lengths measured along the line now, written into `data`.
    void refreshLengths(FCountData& data) const;

    FCountData m_data;
    double m_lineWidth = 1;
    std::int16_t m_lineColor = 1;
};
