/*
 * All members are static and share no state. Arguments taken by value are moved into the CKQBlk
 * call. The six members at the end are defined out of line: they open the id as an FNCRef first
 * and otherwise fall back to CKQBlk or a plain block reference.
 */
#pragma once
// CKQRef: the block functions of the toolkit as the application reaches them through this module.
// Most members pass their arguments to CKQBlk unchanged; the block name, insertion point and block
// record members also take an equipment reference wherever a block reference is expected.

#include "toolkit/CKQBlk.h"

#include "cad/Filer.h"
#include "cad/Vocabulary.h"

#include <string>

class CKQRef {
public:
    // These edits make no FNCRef check; the id goes to CKQBlk as given.
    static int ScaleEnt(cad::ObjectId ref, double scale) { return CKQBlk::ScaleEnt(ref, scale); }
    static int RotateEnt(cad::ObjectId ref, geom::Point3d base, double angle) {
        return CKQBlk::RotateEnt(ref, base, angle);
    }
    static int MoveEnt(cad::ObjectId ref, geom::Point3d from, geom::Point3d to) {
        return CKQBlk::MoveEnt(ref, from, to);
    }
    // In the single-point form only the target position is passed, and the base is left to CKQBlk.
    static int MoveEnt(cad::ObjectId ref, geom::Point3d position) { return CKQBlk::MoveEnt(ref, position); }
    // Here the target block is named together with its database; the overload below takes the
    // owner's id instead.
    static cad::ObjectId CopyEnt(cad::ObjectId entity, const char* name, cad::Database* db) {
        return CKQBlk::CopyEnt(entity, name, db);
    }
    static cad::ObjectId CopyEnt(cad::ObjectId entity, cad::ObjectId owner) {
        return CKQBlk::CopyEnt(entity, owner);
    }
    // In the array forms the id list is taken by value and moved on.
    static cad::ObjectIdArray CopyEnt(cad::ObjectIdArray entities, const char* name, cad::Database* db) {
        return CKQBlk::CopyEnt(std::move(entities), name, db);
    }
    static cad::ObjectIdArray CopyEnt(cad::ObjectIdArray entities, cad::ObjectId owner) {
        return CKQBlk::CopyEnt(std::move(entities), owner);
    }
    // close is passed through untouched. The block is given by name and database here, and by
    // record id in the overload below.
    static cad::ObjectId AddToBlock(cad::Entity* entity, int close, const char* name, cad::Database* db) {
        return CKQBlk::AddToBlock(entity, close, name, db);
    }
    static cad::ObjectId AddToBlock(cad::Entity* entity, cad::ObjectId record, int close) {
        return CKQBlk::AddToBlock(entity, record, close);
    }
    // Places a reference of a record already in the drawing; mirror1 and mirror2 pass through
    // unchanged.
    static cad::ObjectId addBlockRefFromrec(cad::ObjectId record, geom::Point3d position, double rotation,
                                            cad::Scale3d scale, int mirror1, int mirror2,
                                            cad::ObjectId layer) {
        return CKQBlk::addBlockRefFromrec(record, position, rotation, scale, mirror1, mirror2, layer);
    }
    // CKQBlk fills the record out-parameter, and the int result is the one CKQBlk returns.
    static int InsertDwgFile(const char* path, const char* name, cad::ObjectId& record, cad::Database* db) {
        return CKQBlk::InsertDwgFile(path, name, record, db);
    }
    static cad::ObjectIdArray GetAllEnt(const cad::ObjectId& record) { return CKQBlk::GetAllEnt(record); }
    static cad::ObjectIdArray GetAllNamedBlk(cad::Database* db) { return CKQBlk::GetAllNamedBlk(db); }
    // The Creat forms differ only in whether a base point and a name are given; the entity ids are
    // moved on in each.
    static cad::ObjectId CreatTEMPBLK(cad::ObjectIdArray entities) {
        return CKQBlk::CreatTEMPBLK(std::move(entities));
    }
    static cad::ObjectId CreatNoNameBLK(cad::ObjectIdArray entities) {
        return CKQBlk::CreatNoNameBLK(std::move(entities));
    }
    static cad::ObjectId CreatNoNameBLK(cad::ObjectIdArray entities, geom::Point3d base) {
        return CKQBlk::CreatNoNameBLK(std::move(entities), base);
    }
    static cad::ObjectId CreatBLK(cad::ObjectIdArray entities, geom::Point3d base, std::string name) {
        return CKQBlk::CreatBLK(std::move(entities), base, std::move(name));
    }
    // InsertBlockRefm takes one scale for all axes, InsertBlockRefmS takes a Scale3d, and
    // InsertBlockRef takes no position at all.
    static cad::ObjectId InsertBlockRefm(std::string path, std::string name, geom::Point3d position,
                                         double rotation, double scale, int mirror1, int mirror2) {
        return CKQBlk::InsertBlockRefm(std::move(path), std::move(name), position, rotation, scale, mirror1,
                                       mirror2);
    }
    static cad::ObjectId InsertBlockRefmS(std::string path, std::string name, geom::Point3d position,
                                          double rotation, cad::Scale3d scale, int mirror1, int mirror2) {
        return CKQBlk::InsertBlockRefmS(std::move(path), std::move(name), position, rotation, scale, mirror1,
                                        mirror2);
    }
    static cad::ObjectId InsertBlockRef(std::string path, std::string name, double rotation, double scale,
                                        int mirror1, int mirror2) {
        return CKQBlk::InsertBlockRef(std::move(path), std::move(name), rotation, scale, mirror1, mirror2);
    }
    static std::string GetBlkRecName(cad::ObjectId record) { return CKQBlk::GetBlkRecName(record); }
    static std::string GetBlkRecDescribe(cad::ObjectId record) { return CKQBlk::GetBlkRecDescribe(record); }
    // The bool result and the record out-parameter both come straight from CKQBlk.
    static bool GetRecid(std::string name, cad::ObjectId& record) {
        return CKQBlk::GetRecid(std::move(name), record);
    }
    // names is an output.
    static int GetAllBLKname(std::string path, cad::StringArray& names) {
        return CKQBlk::GetAllBLKname(std::move(path), names);
    }
    // The block comes from a file path, from a source database and name, or from a record id;
    // newName and replace pass through unchanged.
    static cad::ObjectId InsertBlockFromDwg(cad::Database* target, std::string path, std::string name,
                                            std::string newName, int replace) {
        return CKQBlk::InsertBlockFromDwg(target, std::move(path), std::move(name), std::move(newName),
                                          replace);
    }
    static cad::ObjectId InsertBlockFromDb(cad::Database* target, cad::Database* source, std::string name,
                                           std::string newName, int replace) {
        return CKQBlk::InsertBlockFromDb(target, source, std::move(name), std::move(newName), replace);
    }
    static cad::ObjectId InsertBlockFromDb(cad::Database* target, cad::ObjectId record, std::string newName,
                                           int replace) {
        return CKQBlk::InsertBlockFromDb(target, record, std::move(newName), replace);
    }

    // Equipment references count as block references in these.

    // The block record of an equipment reference or block reference; null for other entities.
    static cad::ObjectId GetBlkRecId(cad::ObjectId ref);
    // True when that record is not null and not erased.
    static bool GetBlkRecId(cad::ObjectId ref, cad::ObjectId& record);
    // The block's name, with the position written to `position`; empty (and the point unchanged)
    // for other entities.
    static std::string GetBlockName(cad::ObjectId ref, geom::Point3d& position);
    // Same lookup, with the position discarded.
    static std::string GetBlockName(cad::ObjectId ref);
    // The position; the origin for other entities.
    static geom::Point3d GetBlockpt(cad::ObjectId ref);
    // Same result as GetBlockName(ref).
    static std::string GetBlkRefName(cad::ObjectId ref);
};
