#pragma once
// The tags the module puts on the entities it places or recognises, defined once with the
// operations that write and test them: extended data under one application name per meaning (a
// flag is "1" or "0"), and on a configured block an extension-dictionary record holding its
// configuration.

#include "config/EntDB.h"

#include "cad/ObjectId.h"

#include <string>

// The system abbreviation of a placed configured block.
inline constexpr const char* kBlockSystemTag = "DEVERERE";
// The extension-dictionary record with the block's configuration record in its text form.
inline constexpr const char* kBlockConfigRecord = "APP_KQDATA";
// A type code; "100" marks a drawing frame.
inline constexpr const char* kTypeTag = "KQXTYPE";
inline constexpr const char* kDrawingFrameType = "100";
// Drawing frames and count frames.
inline constexpr const char* kCountFrameTag = "KQXCOUNT";
// Drawing frames shown in the statistics.
inline constexpr const char* kFrameShowTag = "KQTKSHOW";
// Entities of generated statistics tables, and program entities of any kind.
inline constexpr const char* kCountGridTag = "KQXCOUNTGRID";
inline constexpr const char* kProgramTag = "KQXCAD";

// The block table's record of that name (exact) copied into `record`; false, with `record`
// untouched, when the table holds none.
bool GetBlockConfig(const std::string& blockName, EntDB& record);
// Tags a placed configured block: its system abbreviation as "DEVERERE", then its record's text
// as the record "APP_KQDATA"; the success of the record's write.
bool SetBlockConfigTag(cad::ObjectId entity, EntDB record);
void SetTypeTag(cad::ObjectId entity, const std::string& type);
// The entity's type code; "" when it has none.
std::string GetEntType(cad::ObjectId entity);
// "KQXCOUNT" and "KQTKSHOW", both "1".
void MarkCountFrame(cad::ObjectId entity);
// True when "KQTKSHOW" reads as the integer 1.
bool IsTKShow(cad::ObjectId entity);
// True when the entity carries "KQXCOUNT" as a text.
bool IsCountFrame(cad::ObjectId entity);
// True when one of the entity's applications is exactly "KQXCOUNTGRID", "KQXCOUNT", "KQXTYPE" or
// "KQXCAD".
bool IsProgramEntity(cad::ObjectId entity);
