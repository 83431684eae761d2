#pragma once
// The command class through which counting lines are made and changed: drawn point by point or
// through given points, extended by a vertex, given new data, re-typed from plain polylines and
// lines, and edited in their dialog. The application makes one on the stack per command.

#include "entities/lines/counting/FCountData.h"

#include "cad/ObjectId.h"
#include "cad/Vocabulary.h"
#include "geom/Point3d.h"

#include <functional>
#include <string>

// Every new counting line carries this extended-data flag and goes on this layer.
inline constexpr const char* kCountLineXData = "KQMCOUNTLINE";
inline constexpr const char* kCountLineLayer = "KQ统计线";

class FCountLineData {
public:
    FCountLineData() = default;
    ~FCountLineData() {}

    // A new counting line through the points, with the current defaults, in model space of the
    // working drawing, flagged and on its layer. 1; 0 when it could not be appended (the line is
    // deleted then).
    int draw(cad::Point3dArray& points);
    // Asks for the points of a new line: 1 when a line was made, 0 for fewer than two points.
    int draw();
    // Appends the point as the line's last vertex.
    void addlastpt(cad::ObjectId id, geom::Point3d point);
    // Stores the data in the line, refreshes its section lengths and has it redrawn.
    void SetData(cad::ObjectId id, FCountData& data);
    // Sets the line's system and empties its records; the names are not used.
    void SetData(cad::ObjectId id, const std::string& system, cad::StringArray& names);
    // Draws a line and gives it the system, with the names as the header of its records.
    void drawline(const std::string& system, cad::StringArray& names);
    // Re-types picked counting lines, polylines and lines to counting lines of the system.
    void formatline(const std::string& system, cad::StringArray& names);
    // Copies a source line's data to picked lines until the user cancels a selection.
    void formatline();
    // The edit dialog for the line.
    void show(cad::ObjectId id);

    cad::ObjectId m_id; // the line made or worked on last

private:
    // Gives the line the system and the records, the rest of its data kept.
    void setSystem(cad::ObjectId id, const std::string& system, std::vector<FCountRecord> records);
    // A new counting line through the picked polyline's or line's points; null when the entity is
    // neither or the new line could not be made.
    cad::ObjectId lineThrough(cad::ObjectId picked);
    // Sets each picked counting line, or a new one through each picked polyline or line; ids
    // that do not open are skipped.
    void retype(const cad::ObjectIdArray& ids, const std::function<void(cad::ObjectId)>& set);
};
