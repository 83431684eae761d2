#pragma once
// The broadcast line: a polyline along which speaker and terminal-box symbols are laid out, with the
// cable drawn between them as wide pieces, optionally labelled with their lengths in metres. Once in
// a drawing it draws only what GetEnts builds; its vertices and device positions are its own copies,
// kept in step with the polyline whenever it lays its display out again. Drawing units are millimetres.

#include "entities/DrawnPieces.h"
#include "entities/PardelFamily.h"

#include "toolkit/RecordItems.h"

#include "cad/Vocabulary.h"
#include "cad/curves/CurveGeometry.h"
#include "cad/entities/Polyline.h"
#include "cad/entities/Text.h"

#include <cstdint>
#include <string>
#include <vector>

class KQTSaveData;

namespace cad {
class BlockReference;
}

class FCPASLine : public cad::Polyline {
    CAD_RX_DECLARE(FCPASLine)
    static constexpr const char* kDxfName = "FCPASLINE";
    // The family's traits, in the list of families Pardel starts, unloads and swaps.
    static const pardel::Family family;

public:
    static constexpr std::uint32_t kVersion = 1;
    // The settings section of the line's defaults (also the dialog's).
    static constexpr const char* kSettingsSection = "PASLINE";
    // The most middle speakers the record holds (the count is filed as a 16-bit integer).
    static constexpr int kMaxCount = INT16_MAX;

    // Empty lists, no blocks, count 5, auto on; the rest from section "PASLINE".
    FCPASLine();
    // The same, through the points (their x and y).
    explicit FCPASLine(const cad::Point3dArray& points);
    // The class defaults, nothing read.
    explicit FCPASLine(trelmo::Blank) {}
    FCPASLine(const FCPASLine&) = delete;
    FCPASLine& operator=(const FCPASLine&) = delete;

    static FCPASLine* cast(cad::RxObject* object);
    static const FCPASLine* cast(const cad::RxObject* object);

    // Brings the vertex and device lists in step with the polyline's vertices.
    void updatepts() const;
    // New entities in no database, owned by the caller: symbols, cable pieces, length texts.
    void GetEnts(std::vector<cad::BlockReference*>& symbols, std::vector<cad::Polyline*>& pieces,
                 std::vector<cad::Text*>& texts) const;
    // The length label of a piece: its length plus w, plus w again unless `endPiece`.
    cad::Text* GetDimText(const cad::Polyline& piece, double w, bool endPiece) const;

    void getsavestr(KQTSaveData& data) const;
    // Rebuilds a fresh line from save data, moved so its first vertex lands on `base`. A list that
    // is damaged (a count that is negative or above the items left, an item without its number
    // form, items missing or left over) is refused before anything is read: the line is left empty
    // and false comes back.
    bool setsavestr(KQTSaveData& data, const geom::Point3d& base);

    bool worldDraw(cad::WorldDraw* context) const override;
    // The box of what it draws (its labels included), so picks and windows find it where it shows.
    cad::Status getGeomExtents(geom::Extents3d& extents) const override;
    // The speaker and box blocks, drawn as its symbols and sized by their extents.
    void getShownBlocks(std::vector<cad::ObjectId>& blocks) const override {
        blocks.insert(blocks.end(), {m_speaker, m_box});
    }
    void saveAs(cad::WorldDraw* context, cad::SaveType type) const override;
    cad::Status dwgOutFields(cad::DwgFiler& filer) const override;
    cad::Status dwgInFields(cad::DwgFiler& filer) override;
    // The polyline's fields only.
    cad::Status dxfOutFields(cad::DxfFiler& filer) const override;
    cad::Status dxfInFields(cad::DxfFiler& filer) override;
    // The polyline's items, then the record's, its vertex list and its device positions.
    void dumpItems(cad::ResBuf*& tail) const override;
    cad::Status getOsnapPoints(cad::OsnapMode mode, int selectionMarker, const geom::Point3d& pickPoint,
                               const geom::Point3d& lastPoint, const geom::Matrix3d& viewXform,
                               std::vector<geom::Point3d>& snapPoints,
                               std::vector<int>& geometryIds) const override;
    // Vertices and segment midpoints interleaved, then four corners per device.
    cad::Status getGripPoints(std::vector<geom::Point3d>& points) const override;
    cad::Status moveGripPointsAt(const std::vector<int>& indices, const geom::Vector3d& offset) override;
    void list() const override;
    cad::Status transformBy(const geom::Matrix3d& xform) override;
    // A full copy transformed by the matrix.
    cad::Status getTransformedCopy(const geom::Matrix3d& xform, cad::Entity*& copy) const override;
    // One plain polyline through the vertices.
    cad::Status explode(std::vector<cad::Entity*>& pieces) const override;

    // The length along the line.
    double lineLength() const;

    // Declares the items filed after the point lists, in their stored order, each with the item count
    // that first holds it and, for a setting of "PASLINE", its key (numbers read as whole numbers):
    // the blocks and layout, then the drawing settings.
    void items(trelmo::RecordItems& items);
    // The drawing settings the dialog's grid shows, reals written back in the form it shows them.
    void drawingItems(trelmo::RecordItems& items);
    auto drawingSettings() const {
        return [this](trelmo::RecordItems& items) { const_cast<FCPASLine*>(this)->drawingItems(items); };
    }

    // --- Data (the dialog and the commands change these directly) ---
    mutable cad::Point3dArray m_pts;     // vertex list
    mutable cad::Point3dArray m_devices; // device positions
    cad::ObjectId m_speaker;
    cad::ObjectId m_box;
    mutable std::int16_t count = 5;
    std::int16_t SMODE = 1;
    std::int16_t EMODE = 1;
    bool m_auto = true;
    std::int16_t reserved = 2;
    double scale = 1.0;
    bool IFMOVWBLK = true;
    double MOVEDIS = 600;
    double LINEWEIGHT = 0;
    std::string LTYPE = "syv 3*1.0";
    std::string GTYPE = "KBG20";
    bool IFSHOWLEN = true;

protected:
    // A write open ended: the display is laid out again at the next draw.
    void subClose() override;

private:
    // A symbol's centre and half sizes (of no size for a null or unreadable block).
    struct Symbol {
        geom::Point3d centre;
        double halfWidth = 0;
        double halfHeight = 0;
        bool drawable = false;
        bool operator==(const Symbol&) const = default;
    };
    // What the layout takes from the drawing, the two symbols' sizes: the laid-out display is drawn
    // again while they stay.
    struct SymbolSizes {
        Symbol speaker, box;
        bool operator==(const SymbolSizes&) const = default;
    };
    mutable pardel::DrawnPieces<SymbolSizes> m_drawn;
    Symbol symbolOf(cad::ObjectId block) const;
    bool isBox(std::size_t device) const;
    // The line's curve measured once for a layout, with the distance along it of each vertex.
    class Path {
    public:
        explicit Path(const FCPASLine& line);
        // 0 for a point off the line.
        double distAt(const geom::Point3d& point) const;
        // Leaves `point` as it is for a distance beyond the ends.
        void pointAt(double dist, geom::Point3d& point) const;
        geom::Point3d closestTo(const geom::Point3d& point) const;
        // To the last vertex; 0 without vertices.
        double length() const;
        // The segment whose end vertex is first at or beyond `dist`.
        int segmentOf(double dist) const;

    private:
        cad::CurveGeometry m_curve;
        std::vector<double> m_vertexDists;
    };
    // The phases of GetEnts, in order, on the line measured once (`vertexDists`: the distance along
    // it of each point of the vertex list).
    // The devices placed (evenly between the ends while automatic), put onto the line and sorted
    // along it.
    void placeDevices(const Path& path) const;
    // Every device within MOVEDIS of a vertex of its segment moved onto that vertex.
    void moveDevicesOntoVertices(const Path& path, const std::vector<double>& vertexDists) const;
    // A reference of its symbol per device whose block draws, turned along the device's segment.
    void addSymbols(const Path& path, const SymbolSizes& sizes,
                    std::vector<cad::BlockReference*>& symbols) const;
    // The line's ends and, around each device, the points half its symbol's width before and after.
    cad::Point3dArray breakPoints(const Path& path, const SymbolSizes& sizes) const;
    // A cable piece between each pair of break points, with its length label where they are shown.
    void addPieces(const cad::Point3dArray& breaks, const Path& path, const std::vector<double>& vertexDists,
                   double labelWidth, std::vector<cad::Polyline*>& pieces,
                   std::vector<cad::Text*>& texts) const;
    // Sets the polyline's vertices from the vertex list.
    void setVerticesFromList();
    void copyFieldsTo(FCPASLine& other) const;
};
