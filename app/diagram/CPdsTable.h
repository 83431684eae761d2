#pragma once
// The cabling diagram's workbook model: the block definitions of sheet "表定义", the distribution
// frames (IDFs) of sheet "数据表" with their values, the columns the dialog arranges, and the
// builder that draws the diagram, its frame blocks and its riser and bus lines from them.

#include "cad/Vocabulary.h"
#include "geom/Point3d.h"

#include <string>
#include <vector>

// The workbook the model reads when no other path was set, in the project folder.
inline constexpr const char* kPdsDefaultWorkbook = "pds自动生成图纸样例.XLS";
// The template drawing of the frame and head blocks, in the project folder.
inline constexpr const char* kPdsTemplateDrawing = "PDSBLK.dwg";
// The file dialogs' filter for workbooks.
inline constexpr const char* kPdsWorkbookFilter = "Excel File|*.xls|";
// The data sheet's column of a frame's IDF number.
inline constexpr const char* kPdsIdfColumn = "IDFNUM";
// The group name that marks a row of a frame block ("PDSINF" + its key).
inline constexpr const char* kPdsRowGroup = "PDSINF";
// Extended data: the group a graphic of a template belongs to, and a frame reference's IDF number
// and mirrored flag.
inline constexpr const char* kPdsGroupTag = "PDSDATANAME";
inline constexpr const char* kPdsIdfTag = "PDSIDFNAME";
inline constexpr const char* kPdsMirrorTag = "PDSIDFMIRR";
// Drawing strings and embedded files: the diagram's workbook path and bytes.
inline constexpr const char* kPdsWorkbookPathKey = "pdsexcelfile";
inline constexpr const char* kPdsWorkbookFileKey = "PDSFILEXLS";

// One row of sheet "表定义": what a frame block shows and how its line groups are drawn.
struct PdsColumnDef {
    std::string ifMove;
    std::string move;
    std::string ifShow;
    std::string groupName;
    std::string gridId;
    std::string attId;
    std::string format;
    std::string lineType;
    std::string lineColour;
    std::string lineWeight;
    std::string lineScale;
};

// One frame of the diagram: a row of sheet "数据表" taken because its IFGET is 1.
class PdsIdfRow {
public:
    // The text of the first value of that column name; empty when there is none.
    std::string ValueOf(const std::string& name) const;
    // True when the display condition ("A&!B", terms not trimmed) does not hold for this frame.
    bool ConditionFails(const std::string& condition) const;
    // True when the first definition of that group name has a condition that holds.
    bool IsGroupShown(const std::string& group) const;
    // Names the frame's own block definition "$KQPDSSYSBLK" + the local time; a name the working
    // drawing already holds gets "_2", "_3", ... so no two frames share a definition.
    std::string MakeBlockName();

    // Copies the mirrored or plain frame template of "PDSBLK.dwg" into a definition of its own,
    // inserts it at the position and fills it from the values; the new reference, null (with
    // nothing made) when the template cannot be copied.
    cad::ObjectId BuildBlock();
    // Makes invisible the definition's entities and the reference's attributes of those groups.
    void HideGroups(cad::ObjectId record, cad::ObjectId ref, const cad::StringArray& groups);
    // Spaces the rows "PDSINF" + key and their attributes "D" + key evenly over the tray part "QJ".
    void SpreadRows(cad::ObjectId record, cad::ObjectId ref, const cad::StringArray& keys);

    std::vector<PdsColumnDef> defs;
    std::vector<std::pair<std::string, std::string>> values;
    bool mirror = false;
    geom::Point3d position;
    std::string blockName;
    cad::ObjectId reference;
};

// One column of the diagram as the dialog hands it over: IDF numbers from the bottom up.
struct PdsColumnSetting {
    std::vector<std::string> idfNames;
    bool show = true;
    bool mirror = false;
};

// One line group of the frame template: a riser per column, or the bus joining the risers' feet.
struct PdsLineRecord {
    geom::Point3d start;
    geom::Point3d end;
    std::string style;
    double width = 0;
    int colour = 0;
    double scale = 0;
    double maxX = -1e9;
    double minX = 1e9;
    bool found = false;
    std::string group;
};

class CPdsTable {
public:
    // The workbook path; the default workbook of the project folder when none was set (kept then).
    std::string GetPath();
    void ClearRows();
    // Appends the definitions and the frames of the workbook at the path (a missing file or sheet
    // reads as empty).
    void ReadWorkbook();
    // The first frame whose "IDFNUM" is exactly the text; null when none is.
    PdsIdfRow* FindRowByIdf(const std::string& idf);

    // Asks for the base point and draws the columns' frames, head blocks, risers and bus lines,
    // then stores the workbook's path and bytes in the drawing; a cancelled point draws nothing.
    void InsertDiagram();
    // The line groups' corners within the column's bottom block (lower left when mirrored).
    void AnchorLines(cad::ObjectId ref, std::vector<PdsLineRecord>& lines, bool mirrored);
    // Each riser from one block height below the base up to the highest block showing its group.
    void ExtendLines(std::vector<PdsLineRecord>& lines, const cad::ObjectIdArray& refs,
                     const geom::Point3d& base);
    void MergeBusLines(const std::vector<PdsLineRecord>& column, std::vector<PdsLineRecord>& bus);
    void DrawLines(const std::vector<PdsLineRecord>& lines);

    // kqpdsup: rebuilds every frame of the drawing's diagram in place from a chosen workbook.
    void UpdateDiagram();

    std::vector<PdsIdfRow> rows;
    std::string path;
    std::vector<PdsColumnSetting> columns;
    bool title = true;
    bool alignTop = true;
    double gap = 0.1;
    double blockWidth = 0;
    double blockHeight = 0;
    cad::ObjectIdArray references;

private:
    // Stores the workbook's path and its bytes in the working drawing.
    void StoreWorkbook();
};
