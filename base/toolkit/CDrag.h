#pragma once
// CDrag: the move jig's entry points. Move lets the user place entities a command has just made:
// they are hidden, ghost copies follow the cursor, and a picked point moves them by the vector from
// the base point to it; any other end of the drag erases them. Rotation and scaling are not
// dragged: their entry points only keep the base point. The matrix callbacks turn a cursor point
// into the transform about the kept base point (4 x 4, row by row, acting on column vectors).

#include "cad/Vocabulary.h"
#include "hostapp/selection/SelectionSets.h"

class CDrag {
public:
    virtual ~CDrag() = default;

    // The base point of the matrix callbacks, kept by Rotate and Scale; process-wide.
    static geom::Point3d m_ptBase;

    // Prints the prompt and drags the entities from `base`. 1 with `picked` set and the entities
    // moved and shown again; 0, with the entities erased and `picked` untouched, when the drag ends
    // any other way.
    static int Move(geom::Point3d& picked, cad::ObjectIdArray ids, const char* prompt, geom::Point3d base);
    static int Move(geom::Point3d& picked, cad::ObjectId id, const char* prompt, geom::Point3d base);
    // The picked point; the origin when the drag was not completed.
    static geom::Point3d Move(cad::ObjectIdArray ids, const char* prompt, geom::Point3d base);
    static geom::Point3d Move(cad::ObjectId id, const char* prompt, geom::Point3d base);

    // Keep `base` in m_ptBase and return 1 (or the origin) at once: nothing is asked, shown or
    // changed, and `picked` is not written.
    static int Rotate(geom::Point3d& picked, cad::ObjectIdArray ids, const char* prompt, geom::Point3d base);
    static int Rotate(geom::Point3d& picked, cad::ObjectId id, const char* prompt, geom::Point3d base);
    static geom::Point3d Rotate(cad::ObjectIdArray ids, const char* prompt, geom::Point3d base);
    static geom::Point3d Rotate(cad::ObjectId id, const char* prompt, geom::Point3d base);
    static int Scale(geom::Point3d& picked, cad::ObjectIdArray ids, const char* prompt, geom::Point3d base);
    static int Scale(geom::Point3d& picked, cad::ObjectId id, const char* prompt, geom::Point3d base);
    static geom::Point3d Scale(cad::ObjectIdArray ids, const char* prompt, geom::Point3d base);
    static geom::Point3d Scale(cad::ObjectId id, const char* prompt, geom::Point3d base);

    // The translation by pt - m_ptBase; RTNORM.
    static int DragMove(const double pt[3], double m[4][4]);
    // The rotation about m_ptBase in the XY plane by the angle of pt - m_ptBase; RTNORM.
    static int DragRotate(const double pt[3], double m[4][4]);
    // The uniform scaling about m_ptBase by the length of pt - m_ptBase; RTNORM.
    static int DragScale(const double pt[3], double m[4][4]);

    // Erase the objects that open for write; the others are skipped.
    static void del(cad::ObjectIdArray ids);
    static void del(cad::ObjectId id);

    // The conversions of FSsget.
    static bool Array2ss(const cad::ObjectIdArray& ids, cad::SelectionSetName& ss);
    static bool SS2Array(cad::SelectionSetName ss, cad::ObjectIdArray& ids);
};
