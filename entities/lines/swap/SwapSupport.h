#pragma once
// What the swap, the restore and the rebuild share: putting an entity in a space on a layer,
// erasing what was replaced, and the look a leader carries over to its reference and back.

#include "cad/ObjectId.h"
#include "cad/Vocabulary.h"

#include <string>
#include <vector>

namespace cad {
class Database;
class Entity;
} // namespace cad

namespace pardel {

// The entities of the working drawing's model and paper space of those DXF types that carry extended
// data of the application (any entity when it is empty): the host's whole-drawing selection.
cad::ObjectIdArray selectWholeDrawing(const std::string& types, const std::string& app = {});

// Erases an anonymous block that no live reference of its drawing uses any more; nothing for a
// named block. While an AnonymousBlockSweep lives, the block is only noted for the sweep.
void eraseUnusedAnonymousBlock(cad::ObjectId block);

// Holds back eraseUnusedAnonymousBlock while it lives and, as it ends, erases the noted blocks that
// are unused after one look at the drawing's references: a restore or rebuild of many references
// then does not look through the whole drawing once per reference.
class AnonymousBlockSweep {
public:
    AnonymousBlockSweep();
    ~AnonymousBlockSweep();
    AnonymousBlockSweep(const AnonymousBlockSweep&) = delete;
    AnonymousBlockSweep& operator=(const AnonymousBlockSweep&) = delete;

private:
    friend void eraseUnusedAnonymousBlock(cad::ObjectId block);
    std::vector<cad::ObjectId> m_blocks;
    AnonymousBlockSweep* m_outer;
};

// Appends the entity to the block (a model or layout space) and puts it on the layer; the entity's
// id, or a null id with the entity deleted when the space does not take it.
cad::ObjectId appendTo(cad::ObjectId space, cad::Entity* entity, const std::string& layer);

// Gives `to` the colour, linetype and linetype scale of `from`.
void copyLook(const cad::Entity& from, cad::Entity& to);

// Copies the extension-dictionary record "APP_KQDATA" (a configured block's configuration) from one
// object to the other when the first has one that reads.
void copyConfigurationRecord(cad::ObjectId from, cad::ObjectId to);

// Erases the dictionaries of the drawing that no object owns and that hold nothing but a record
// "APP_KQDATA": the extension dictionaries of entities the swap replaced, which earlier saves kept in
// the file without their entities. Nothing else that nothing owns is touched.
void eraseOrphanedConfigurationRecords(cad::Database& db);

} // namespace pardel
