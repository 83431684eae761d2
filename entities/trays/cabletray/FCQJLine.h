#pragma once
// The cable tray: a lightweight polyline whose vertices are the tray's route, one segment record
// (FCQJLineCfg) per stretch, and the tray-wide display settings. Once in a drawing it draws only
// temporary entities built from its data (outline, joint marks, dimension texts); two trays whose
// ends meet after a grip drag or a transformation are merged into one.
//
// The settings fields carry the names of their keys in section "QJLINE"; the dialog and the
// workers change them directly on a tray open for write.

#include "entities/DrawnPieces.h"
#include "entities/PardelFamily.h"
#include "entities/trays/cabletray/FCQJLineCfg.h"

#include "toolkit/RecordItems.h"

#include "cad/Vocabulary.h"
#include "cad/entities/Polyline.h"
#include "cad/entities/Text.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class KQTSaveData;

namespace cad {
class BlockReference;
class Database;
} // namespace cad

class FCQJLine : public cad::Polyline {
    CAD_RX_DECLARE(FCQJLine)
    static constexpr const char* kDxfName = "FCQJLINE";
    // The family's traits, in the list of families Pardel starts, unloads and swaps.
    static const pardel::Family family;

public:
    static constexpr std::uint32_t kRecordVersion = 1;
    static constexpr std::uint16_t kSegmentFormat = 1002;
    // A save-data list always holds the settings items a 20-item record has, whatever its count.
    static constexpr int kListedSettings = 20;

    // Every field at its table default, without reading the settings: the drawing-file reader or
    // setsavestr fills it.
    FCQJLine();
    // The source's vertices and bulges (widths 0) with one record per stretch; settings from
    // "QJLINE".
    explicit FCQJLine(const cad::Polyline& source);
    // Straight segments through the points; settings from "QJLINE".
    explicit FCQJLine(const cad::Point3dArray& points);
    ~FCQJLine() override = default;
    // A tray is copied through its filing only.
    FCQJLine(const FCQJLine&) = delete;
    FCQJLine& operator=(const FCQJLine&) = delete;

    // The spare fields at their values, then the fifteen settings of "QJLINE".
    void FCdefdata();

    // The object when it is a tray, else null.
    static FCQJLine* cast(cad::RxObject* object);
    static const FCQJLine* cast(const cad::RxObject* object);

    geom::Point3d startPoint() const;
    geom::Point3d endPoint() const;
    // The vertices as 3-D points, in order.
    cad::Point3dArray getlinepts() const;
    FCQJLineCfgArray GetQJdata() const { return segments; }
    // Replaces the records (needs write access).
    cad::Status SetQJdata(const FCQJLineCfgArray& records);

    // LINECO; the base entity's own colour is not the tray's.
    int colorIndex() const { return LINECO; }
    cad::Status setColorIndex(int index, bool subEntities = true) override;
    // The text style named TEXTSTYLE in the tray's drawing; null when there is none.
    cad::ObjectId textStyle() const;
    void setTextStyle(cad::ObjectId style);
    // With isautotext on, every text offset back to zero.
    void upautotext();
    // Brings the records in step with the vertices: end points and lengths follow them, and a
    // changed vertex count rebuilds the records (later ones repeating the last). Works on a tray
    // open for read as well: it runs before every display build.
    void changdatafromline() const;

    cad::Status dwgOutFields(cad::DwgFiler& filer) const override;
    cad::Status dwgInFields(cad::DwgFiler& filer) override;
    // DXF carries the polyline only.
    cad::Status dxfOutFields(cad::DxfFiler& filer) const override;
    cad::Status dxfInFields(cad::DxfFiler& filer) override;
    // The polyline's items, then the settings and each segment record.
    void dumpItems(cad::ResBuf*& tail) const override;

    // The save-data items (vertices, records, settings).
    void getsavestr(KQTSaveData& data) const;
    // Rebuilds a fresh tray from save data, moved so its first vertex lands on `origin`. A list that
    // is damaged (a count that is negative or above the items left, an item without its number
    // form, items missing or left over) is refused before anything is read: the tray is left without
    // vertices and records, and false comes back.
    bool setsavestr(KQTSaveData& data, const geom::Point3d& origin);

    bool isPlanar() const override { return true; }
    // A tray does not explode: EXPLODE leaves it in place.
    cad::Status explode(std::vector<cad::Entity*>& pieces) const override;
    // No stand-in graphics for older formats.
    void saveAs(cad::WorldDraw* context, cad::SaveType type) const override;

    // --- Display ---
    bool worldDraw(cad::WorldDraw* context) const override;
    // The display set, new and in no database, owned by the caller: block references (always
    // none), outline polylines and joint marks, dimension texts.
    void GetEnts(std::vector<cad::BlockReference*>& blocks, std::vector<cad::Polyline*>& polylines,
                 std::vector<cad::Text*>& texts) const;
    static double ARCdis(const geom::Point3d& start, const geom::Point3d& end, double bulge);
    static geom::Point3d ARCmidp(const geom::Point3d& start, const geom::Point3d& end, double bulge);
    int GetBulgNum() const;
    // Marks the tray changed so the host redraws it; nothing of it changes.
    void redrawent();
    static double GetTextAngleOnline(const geom::Point3d& p1, const geom::Point3d& p2);
    void GetDimAng(const cad::Polyline& polyline, geom::Point3d& point, double& angle) const;
    // The segment's dimension text: FORMAT with its placeholders filled in.
    std::string dimText(const FCQJLineCfg& record) const;
    // One placed text (placement 0 head, 1 tail, other middle) for width w; null when it does not fit.
    std::unique_ptr<cad::Text> GetDimText(const geom::Point3d& start, const geom::Point3d& end,
                                          const std::string& text, int placement, double w,
                                          double bulge) const;
    // The texts of one record with their offsets added, in grip order, with which offset each one
    // belongs to. With `forGrips`, a SHOWMODE outside 0..3 gives none.
    struct PlacedText {
        int placement; // 0 head, 1 tail, 2 middle
        std::unique_ptr<cad::Text> text;
    };
    std::vector<PlacedText> recordTexts(const FCQJLineCfg& record, bool forGrips) const;

    // --- Editing ---
    cad::Status getGripPoints(std::vector<geom::Point3d>& points) const override;
    cad::Status moveGripPointsAt(const std::vector<int>& indices, const geom::Vector3d& offset) override;
    virtual cad::Status moveGripPointsAtPUB(int index, const geom::Vector3d& offset);
    cad::Status getOsnapPoints(cad::OsnapMode mode, int selectionMarker, const geom::Point3d& pickPoint,
                               const geom::Point3d& lastPoint, const geom::Matrix3d& viewXform,
                               std::vector<geom::Point3d>& snapPoints,
                               std::vector<int>& geometryIds) const override;
    cad::Status transformBy(const geom::Matrix3d& xform) override;
    cad::Status getTransformedCopy(const geom::Matrix3d& xform, cad::Entity*& copy) const override;

    // Mode 1 appends, 0 prepends, 2 inserts into the nearest segment. False, with nothing
    // changed, without a record to copy or for another mode.
    bool addpt(const geom::Point3d& point, int mode);
    // Every point but the first, which is taken to be the tray's end the list continues.
    bool addpt(const cad::Point3dArray& points, int mode);
    // Mode 1 appends, 0 prepends, with the width, height and ratio of `record`.
    bool addptcfg(const geom::Point3d& point, int mode, const FCQJLineCfg& record);
    // With `reverse`, both lists are reversed in place first; then point i from the second on
    // with record i - 1.
    bool addptcfg(cad::Point3dArray& points, int mode, FCQJLineCfgArray& records, bool reverse);
    // Inserts the point after vertex k, splitting record k in two.
    bool addptfrompranm(const geom::Point3d& point, int segment);
    // Removes every vertex in the list with the record that starts at it.
    void delinid(const std::vector<int>& indices);
    void movepts(int vertex, const geom::Vector3d& offset);
    void movetextpost(int textGrip, const geom::Vector3d& offset);
    void setpoint(int vertex, const geom::Point3d& point);
    void setpointlastp(const geom::Point3d& point);
    bool setStartPoint(const geom::Point3d& point);
    bool setEndPoint(const geom::Point3d& point);
    // Part of the interface; they change nothing.
    bool MoveStartPoint(const geom::Point3d& point);
    bool MoveEndPoint(const geom::Point3d& point);
    // Other trays near the point, appended; true when the list is not empty.
    bool Getlinepoint(const geom::Point3d& point, cad::ObjectIdArray& ids) const;
    // Whether another tray within 1 of the point has a vertex there.
    bool FindEntAtPoint(const geom::Point3d& point) const;
    // The segment nearest to the point.
    int GetCfgNUM(const geom::Point3d& point) const;

    // --- Data ---
    // Declares the tray-wide settings, in their stored order, with their keys in "QJLINE" (each
    // read by its rank when a tray is made) and the item count that first held them.
    void settingsItems(trelmo::RecordItems& items);
    auto settings() const {
        return [this](trelmo::RecordItems& items) { const_cast<FCQJLine*>(this)->settingsItems(items); };
    }
    mutable FCQJLineCfgArray segments;
    bool ISSHOW = true;
    bool spareFlag = true;
    std::int16_t SHOWMODE = 0;
    double TEXTH = 100;
    double spareReal1 = 1.5;
    double spareReal2 = 2.0;
    std::string FORMAT = "CT:WEIGHT*HEIGHT";
    std::string TEXTSTYLE = "Standard";
    std::int16_t spareShort = 0;
    double LINEWEIGHT = 100;
    std::string spareText1;
    std::int16_t TEXTCO = 7;
    std::int16_t LINECO = 7;
    std::string LINETYPE = "Continuous";
    double LINEBL = 1;
    std::string spareText2;
    bool ISSHOWJT = true;
    std::int16_t JTCO = 1;
    std::int16_t QJMODE = 0;
    bool ISSANEK = false;
    bool isautotext = true;

protected:
    // A write open ended: the display is built again at the next draw.
    void subClose() override;

private:
    // The drawing names are looked up in: the tray's own, else the working one.
    cad::Database* namesDatabase() const;
    // The dimension texts' style: TEXTSTYLE's record in that drawing with its width factor, when
    // there is one.
    struct TextLook {
        cad::ObjectId style;
        std::optional<double> widthFactor;
        bool operator==(const TextLook&) const = default;
    };
    TextLook textLook() const;
    // What the display takes from the drawing: the built display is drawn again while these stay.
    struct DisplayLookups {
        TextLook text;
        cad::ObjectId continuous;
        cad::ObjectId outline;
        bool operator==(const DisplayLookups&) const = default;
    };
    mutable pardel::DrawnPieces<DisplayLookups> m_drawn;
    // Outline polylines and joint marks, appended.
    void GetPLine(std::vector<cad::Polyline*>& polylines) const;
    void Getwglines(std::vector<cad::Polyline*>& polylines) const;
    // The outline's line type: LINETYPE, loaded from "acad.lin" when missing, else Continuous.
    cad::ObjectId outlineLinetype() const;
    // Sets every polyline vertex to the points' 2-D positions, adding or removing vertices at
    // index 0 to match their number.
    void setVertices(const cad::Point3dArray& points);
    // Joins the tray that meets this one at its start (atStart) or end point.
    void mergeAt(const geom::Point3d& end, bool atStart);
    // Appends the settings items in their filing order.
};
