#pragma once
// FSsget: the toolkit's selection object. Every way the system asks the user, or the drawing, for
// a set of entities goes through it: interactive, whole drawing, implied, window polygon and
// crossing selections, optionally filtered by entity type (DXF names, the host's wildcards allowed)
// and by extended-data application, and single picks tested the same way. Results are object ids
// in the order of the host's selection set. Each query frees the set it ran on before it returns,
// so between queries an FSsget holds no set. Callers keep it on the stack or as a member.
//
// Forms marked "clears" empty the id array first; the others append to it. A type text or an
// application name is used whole, whatever its length.

#include "cad/Vocabulary.h"
#include "hostapp/selection/SelectionSets.h"

#include <string>

class FSsget {
public:
    // Interactive selection: prints a newline and the prompt, then the host asks "Select objects: ".
    // Filtered by the types when they are not empty and by the application when it is not empty.
    // Clears; true when the user ended the selection with something selected.
    bool Getss(const std::string& prompt, const std::string& types, const std::string& app,
               cad::ObjectIdArray& ids);
    // Getss of block references and the system's linked blocks ("INSERT,KQNINSERT").
    bool GetBLKss(const std::string& prompt, const std::string& app, cad::ObjectIdArray& ids);
    // Getss of lightweight polylines.
    bool Getplss(const std::string& prompt, const std::string& app, cad::ObjectIdArray& ids);
    // Getss of lightweight polylines and blocks ("LWPOLYLINE,INSERT,KQNINSERT").
    bool GetBLKPLss(const std::string& prompt, const std::string& app, cad::ObjectIdArray& ids);
    // Getss of any entity type.
    bool GetSelectss(const std::string& prompt, const std::string& app, cad::ObjectIdArray& ids);

    // The whole drawing with the caller's filter list; appends.
    bool Getxss(const cad::ResBuf* filter, cad::ObjectIdArray& ids);
    // The whole drawing by types (a type item is sent also for an empty text, which matches no
    // type) and application; clears.
    bool Getxss(const std::string& types, const std::string& app, cad::ObjectIdArray& ids);
    // Getxss of lightweight polylines.
    bool Getlinexss(const std::string& app, cad::ObjectIdArray& ids);
    // Getxss of block references, the system's linked blocks and "FCOVERBLOCK".
    bool GetBLKxss(const std::string& app, cad::ObjectIdArray& ids);
    // Window polygon through the points with the caller's filter list; appends.
    bool GetxssPts(const cad::Point3dArray& pts, const cad::ResBuf* filter, cad::ObjectIdArray& ids);
    // The implied (pick-first) selection, filtered by the types when they are not empty; clears.
    bool GetIss(const std::string& types, cad::ObjectIdArray& ids);
    // Interactive selection without filter or prompt of its own; appends.
    bool Getuserss(cad::ObjectIdArray& ids);

    // Crossing window between the corners; clears; true when at least one id was collected.
    bool GetSSTwoPoint(geom::Point3d p1, geom::Point3d p2, const cad::ResBuf* filter,
                       cad::ObjectIdArray& ids);
    // The same filtered by the types (a type item also for an empty text).
    bool GetSSTwoPoint(geom::Point3d p1, geom::Point3d p2, const std::string& types, cad::ObjectIdArray& ids);
    // With an application, its name follows the type item as a plain 1001 item, without the -3
    // marker that makes it an application test: the host then compares it with the entity's list
    // before its extended data, where no 1001 item is, so nothing is selected.
    bool GetSSTwoPoint(geom::Point3d p1, geom::Point3d p2, const std::string& types, const std::string& app,
                       cad::ObjectIdArray& ids);

    // One entity picked by the user (keyword "E" ends the pick): its DXF name must match the comma
    // list of types (empty or "*": any; an entry "*X" any name ending in X, "X*" any name beginning
    // with X, else the exact name) and, unless the application is empty or "*", it must carry
    // extended data of the application. A wrong pick prints "\n选择不正确！" and asks again; a pick
    // into empty space asks again when retryMissed, else ends the pick. `pt` is written at every
    // attempt and holds the accepted pick point after true.
    bool GetOneEnt(const std::string& prompt, const std::string& types, const std::string& app,
                   cad::ObjectId& id, geom::Point3d& pt, bool retryMissed);
    bool GetOneEnt(const std::string& prompt, const std::string& types, const std::string& app,
                   cad::ObjectId& id, bool retryMissed);
    // The same pick loop, accepted when some group-0 item of the filter list names the entity's
    // type: equal to it, or, for a text holding "*", when the part after the first "*" occurs in
    // it. The entity's id, null when the user ends the pick; `pt` is written only on acceptance.
    cad::ObjectId SelectObject(const cad::ResBuf* filter, const std::string& prompt, geom::Point3d& pt,
                               bool retryMissed);
    // A text without blanks (keyword "E" ends it): true with the whole answer when it is not
    // empty; an empty answer prints "\n输入错误,请重新输入" and asks again. The third text is not
    // read.
    bool Getstr(const std::string& prompt, std::string& text, const std::string& unused);

    // Appends the id of every member of the set in order; false when the set cannot be read. The
    // set stays the caller's.
    static bool SS2Array(cad::SelectionSetName ss, cad::ObjectIdArray& ids);
    // Adds every entity of the array to the set (ids that are no entity are skipped). A set name of
    // 0 opens a new set with the first entity added and names it in `ss`. Always true.
    static bool Array2ss(const cad::ObjectIdArray& ids, cad::SelectionSetName& ss);

    // True while the object holds a set.
    bool isInitialized() const { return m_ss != 0; }
    // Frees the set the object holds, if any.
    void clear();

private:
    // Runs the host's selection on the object's own set; on success appends the ids and frees the
    // set again.
    bool select(const char* mode, const cad::Point3dArray& points, const cad::ResBuf* filter,
                cad::ObjectIdArray& ids);

    cad::SelectionSetName m_ss = 0;
};
