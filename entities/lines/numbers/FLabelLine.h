#pragma once
// What number lines and room lines share: a lightweight polyline whose vertices each own one point
// record, labelled on every draw with up to five texts per vertex (sequence number, the record's
// number, room, zone, floor) built as temporary texts. The two classes differ only in their record
// type and in the values FLineKind gives for it (settings section, record format, the height key,
// the spare flag of a new line).

#include "entities/lines/numbers/FNUMdata.h"

#include "toolkit/RecordItems.h"

#include "cad/Vocabulary.h"
#include "cad/entities/Polyline.h"

#include <cstdint>
#include <string>
#include <vector>

namespace cad {
class Text;
}

template <class Record> struct FLineKind;

template <> struct FLineKind<FNUMdata> {
    static constexpr const char* section = "FNUMLINE";
    // Format 9 added the room-point flag to each record.
    static constexpr std::int16_t recordFormat = 9;
    static constexpr bool heightKey = true;
    static constexpr bool spareFlag = true;
};

template <> struct FLineKind<FRoomNUMdata> {
    static constexpr const char* section = "FROOMLINE";
    static constexpr std::int16_t recordFormat = 7;
    static constexpr bool heightKey = false;
    static constexpr bool spareFlag = false;
};

// The layout number of the display settings in a drawing record; format 10 added the spare flag.
inline constexpr std::int16_t kLabelSettingsFormat = 10;

template <class Record> class FLabelLine : public cad::Polyline {
public:
    ~FLabelLine() override = default;

    // Settings keys of the same names in the family's section. LW and LC are applied when a line is
    // created or edited and are not filed.
    double LW = 0;
    std::int16_t LC = 1;
    double txth = 300;
    std::string TS;
    std::int16_t TC = 1;
    bool SN = true;   // the sequence number of each vertex
    bool SXN = false; // the record's number
    bool RT = false;  // the record's zone
    bool SR = false;  // the record's room
    bool SF = false;  // the record's floor
    bool SL = true;   // the polyline itself
    // Filed and copied; nothing else reads it.
    bool m_spare = FLineKind<Record>::spareFlag;
    // One record per vertex, in vertex order.
    std::vector<Record> m_data;

    // Declares the display settings the drawing record files after the points, in their stored
    // order, with their keys in the family's section (txth only where the family has a height key,
    // TS only `withStyle`: a new line reads every setting but its style) and the settings format
    // that first held each.
    void displayItems(trelmo::RecordItems& items, bool withStyle = true);
    auto displaySettings() const {
        return [this](trelmo::RecordItems& items) { const_cast<FLabelLine*>(this)->displayItems(items); };
    }

    // Loads LW, LC, TC, TS, the six flags and (number lines) txth from the family's section; a
    // missing or empty key gets its default written back.
    void getdef();
    void savedef();

    // Start and end width of every vertex.
    void setWeight(double width);
    // The start width of vertex 0 (0 without vertices).
    double getWeight() const;

    // Inserts the point and its record after vertex n, before the first for n = -1. Nothing changes
    // when n is outside -1 .. vertices - 1 or the line does not hold one record per vertex.
    void addmidpt(const Record& record, int n, const geom::Point3d& point);
    void delmidpt(int n);
    // Removes the listed vertices with their records; vertices without a record go too.
    void delptids(const cad::IntArray& indices);

    // Appends the label texts of every vertex as new texts in no database; the caller deletes them.
    void GetEnts(std::vector<cad::Text*>& texts) const;
    // One label text of height txth and colour TC in style TS (when the drawing has it), centred on
    // the point.
    cad::Text* GetDimText(const std::string& text, const geom::Point3d& point) const;

    // Before the line is in a database only the polyline is drawn; afterwards the polyline (when SL
    // is set) and the labels in colour TC.
    bool worldDraw(cad::WorldDraw* context) const override;
    // The box of what it draws (its labels included), so picks and windows find it where it shows.
    cad::Status getGeomExtents(geom::Extents3d& extents) const override;
    cad::Status dwgOutFields(cad::DwgFiler& filer) const override;
    cad::Status dwgInFields(cad::DwgFiler& filer) override;
    // The polyline's items, then the display settings and each point record.
    void dumpItems(cad::ResBuf*& tail) const override;
    // The vertex of the first index moves by the offset; an index past the last vertex changes
    // nothing. Records stay as they are.
    cad::Status moveGripPointsAt(const std::vector<int>& indices, const geom::Vector3d& offset) override;
    // A new, empty line as freshly constructed, whatever the matrix, carrying only the entity's
    // general properties (layer, colour, line type and the like).
    cad::Status getTransformedCopy(const geom::Matrix3d& xform, cad::Entity*& copy) const override;

protected:
    // Reads the family's settings (all but the text style, which a new line leaves empty), as a
    // line read from a drawing starts out before its record overwrites them.
    FLabelLine();
    // A new line of the concrete class.
    virtual FLabelLine* newLine() const = 0;

private:
    // Declares every setting of the family's section, read and written back in this order: LW and
    // LC, then the display settings with the height last.
    void settingsItems(trelmo::RecordItems& items, bool withStyle);
    void readSettings(bool withStyle);
    // Rewrites the vertices from the points, adding or removing vertices at the front first.
    void rewriteVertices(const std::vector<geom::Point2d>& points);
};

extern template class FLabelLine<FNUMdata>;
extern template class FLabelLine<FRoomNUMdata>;
