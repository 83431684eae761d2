#pragma once
// CKQBlk: block definitions and block references. Turns entities into definitions with one
// reference in their place, copies entities into definitions, imports definitions from other
// drawings and drawing files, inserts references with their attributes, moves, turns and scales
// references and answers questions about definitions and references. A class of static functions
// only: every operation opens what it needs and closes it before it returns, and a failure is a
// result (0, false, a null id, an empty text or array); only the insertions print.

#include "cad/Database.h"
#include "cad/Filer.h"
#include "cad/Vocabulary.h"

#include <string>

namespace cad {
class Entity;
}

class CKQBlk {
public:
    CKQBlk() = delete;

    // Block references (CKQBlkRefs.cpp). The int forms give 1, or 0 when the id does not open as a
    // block reference (for write where they change it).

    // Scale factors (scale, scale, 0.1): the z factor is the system's fixed 0.1.
    static int ScaleEnt(cad::ObjectId ref, double scale);
    // Turns the position about `base` in plan and makes `angle` the rotation (it replaces the old
    // rotation rather than adding to it).
    static int RotateEnt(cad::ObjectId ref, geom::Point3d base, double angle);
    static int MoveEnt(cad::ObjectId ref, geom::Point3d from, geom::Point3d to);
    static int MoveEnt(cad::ObjectId ref, geom::Point3d position);
    // The position; the origin when the id is no block reference.
    static geom::Point3d GetBlockpt(cad::ObjectId ref);
    static bool GetBlkRecId(const cad::ObjectId& ref, cad::ObjectId& record);
    static cad::ObjectId GetBlkRecId(const cad::ObjectId& ref);
    // The name of the reference's definition; empty when the id is no block reference.
    static std::string GetBlkRefName(cad::ObjectId ref);
    static std::string GetBlockName(cad::ObjectId ref);
    // Also writes GetBlockpt of the reference into `position`.
    static std::string GetBlockName(cad::ObjectId ref, geom::Point3d& position);

    // Block definitions (CKQBlkDefs.cpp).

    // The definition of that name in the working drawing; true when there is one.
    static bool GetRecid(std::string name, cad::ObjectId& record);
    static std::string GetBlkRecName(cad::ObjectId record);
    // The definition's comments (its description).
    static std::string GetBlkRecDescribe(cad::ObjectId record);
    // Renames the definition; the name is not checked. False when it does not open for write.
    static bool SetBlkRecName(cad::ObjectId record, std::string name);
    // The definition's entities in order, erased ones left out.
    static cad::ObjectIdArray GetAllEnt(const cad::ObjectId& record);
    // The definitions of the drawing, in table order, whose names hold no "*" (so no model or paper
    // space and no anonymous block).
    static cad::ObjectIdArray GetAllNamedBlk(cad::Database* db);
    // Replaces `names` by the names of GetAllNamedBlk of the drawing file; their number, 0 when the
    // file does not read.
    static int GetAllBLKname(std::string path, cad::StringArray& names);
    // Appends the entity to the definition. With `close` 1 the entity is closed either way (and
    // deleted when no definition took it); otherwise it stays the caller's. The new id, null on
    // failure.
    static cad::ObjectId AddToBlock(cad::Entity* entity, cad::ObjectId record, int close);
    static cad::ObjectId AddToBlock(cad::Entity* entity, int close, const char* name, cad::Database* db);
    // Moves the entities into a new definition of that name (their positions taken relative to
    // `base`) and puts one reference of it at `base` in model space, so the drawing looks the same.
    // Null, with nothing changed, when the block table refuses the name.
    static cad::ObjectId CreatBLK(cad::ObjectIdArray entities, geom::Point3d base, std::string name);
    // CreatBLK named "KQTM" and the local time to the second, based at the entities' lower-left
    // corner.
    static cad::ObjectId CreatTEMPBLK(cad::ObjectIdArray entities);
    // CreatBLK of an anonymous definition, based at `base` or at the entities' lower-left corner.
    static cad::ObjectId CreatNoNameBLK(cad::ObjectIdArray entities, geom::Point3d base);
    static cad::ObjectId CreatNoNameBLK(cad::ObjectIdArray entities);

    // Copying entities into definitions (CKQBlkCopy.cpp).

    // Clones the entities into the definition (of this or another drawing; across drawings the
    // target's own named records are kept), re-creates their groups among the clones, and returns
    // the clones' ids.
    static cad::ObjectIdArray CopyEnt(cad::ObjectIdArray entities, cad::ObjectId owner);
    // The same into the named definition of the drawing, which is added empty when it is missing.
    static cad::ObjectIdArray CopyEnt(cad::ObjectIdArray entities, const char* name, cad::Database* db);
    static cad::ObjectId CopyEnt(cad::ObjectId entity, cad::ObjectId owner);
    static cad::ObjectId CopyEnt(cad::ObjectId entity, const char* name, cad::Database* db);

    // Importing definitions (CKQBlkImport.cpp).

    // Defines the block `name` of the drawing (the working drawing when null) from the model space
    // of the drawing file, and gives its id. 1, or 0 when there is no drawing or the file could not
    // be read or inserted.
    static int InsertDwgFile(const char* path, const char* name, cad::ObjectId& record, cad::Database* db);
    // Copies a definition of another drawing into the target under `newName` (its own name when
    // empty). When the target has a definition of that name and `replace` is 0 that one is given and
    // nothing is copied. Null on failure.
    static cad::ObjectId InsertBlockFromDb(cad::Database* target, cad::ObjectId record, std::string newName,
                                           int replace);
    static cad::ObjectId InsertBlockFromDb(cad::Database* target, cad::Database* source, std::string name,
                                           std::string newName, int replace);
    // The working drawing's definition of that name when it has one (nothing is read then, whatever
    // the target), else InsertBlockFromDb from the drawing file.
    static cad::ObjectId InsertBlockFromDwg(cad::Database* target, std::string path, std::string name,
                                            std::string newName, int replace);

    // Creating references (CKQBlkInsert.cpp).

    // A reference of the definition in model space of the definition's drawing, with one attribute
    // per attribute definition carrying its default text; mirrored about the line through the
    // position along (1, tan rotation) when mirror1 is 1 and along (tan rotation, 1) when mirror2 is
    // 1; on `layer` unless that is null. Null when the definition or model space does not open.
    static cad::ObjectId addBlockRefFromrec(cad::ObjectId record, geom::Point3d position, double rotation,
                                            cad::Scale3d scale, int mirror1, int mirror2,
                                            cad::ObjectId layer);
    // A reference of the block found in the working drawing or else in the drawing file; prints
    // "没有找到对应的图块/n" and gives null when it is in neither.
    static cad::ObjectId InsertBlockRefmS(std::string path, std::string name, geom::Point3d position,
                                          double rotation, cad::Scale3d scale, int mirror1, int mirror2);
    static cad::ObjectId InsertBlockRefm(std::string path, std::string name, geom::Point3d position,
                                         double rotation, double scale, int mirror1, int mirror2);
    // InsertBlockRefm at the origin, then dragged into place (CKQBlkInsertRef.cpp); null when the
    // drag is cancelled, which erases the reference.
    static cad::ObjectId InsertBlockRef(std::string path, std::string name, double rotation, double scale,
                                        int mirror1, int mirror2);
};
