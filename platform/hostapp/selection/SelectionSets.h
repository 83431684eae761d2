#pragma once
// The host's selection sets: named sets of entity ids that selections open and programs free, at
// most kMaxOpenSets open at once. A selection runs in the working drawing by a mode:
//   "" or "_"   interactive, answered from the input stream (see selectInteractively)
//   "X"         the whole drawing: every entity of model and paper space
//   "I"         the pick-first set (the entities a user selected before the command)
//   "P"         the previous set: what the last successful selection found
//   "L"         the last pickable entity drawn
//   "W", "C"    window and crossing, the two corners given
//   "WP", "CP"  window and crossing polygon, its corners given (three or more)
// Modes ignore case and may carry a leading "_". Points are in user coordinates. Each mode's
// entities pass the filter list (see SelectionFilter.h) and come in drawing order, interactive
// picks in the order picked. The names of sets are numbers that are never used again; 0 names no
// set. When a document closes, its entities leave every set, and the pick-first and previous
// selections of its drawing are forgotten.

#include "cad/Vocabulary.h"
#include "hostapp/session/DocManagerReactor.h"

#include <cstdint>
#include <map>
#include <string_view>

namespace cad {

class Database;

using SelectionSetName = std::int64_t;

class SelectionSets : private DocManagerReactor {
public:
    static constexpr int kMaxOpenSets = 128;

    static SelectionSets& instance();

    // Runs the selection and opens a set of what it found. RTNORM; RTCAN when an interactive
    // selection is cancelled; RTERROR, with no set opened, when nothing is found, for an unknown
    // mode, a wrong number of points, a malformed filter, no working drawing, or when
    // kMaxOpenSets sets are open already.
    int select(std::string_view mode, const Point3dArray& points, const ResBuf* filter,
               SelectionSetName& set);
    int select(std::string_view mode, const ResBuf* filter, SelectionSetName& set);

    // RTNORM, or RTERROR for a name of no open set (also for the following).
    int free(SelectionSetName set);
    int length(SelectionSetName set, std::int32_t& length) const;
    // The entity at the index; RTERROR also for an index out of range.
    int member(SelectionSetName set, std::int32_t index, ObjectId& entity) const;
    // With no source set, opens a new set: empty for a null entity, else holding it; with a source
    // set, adds the entity to it (once) and names that set as the result. RTERROR for an id that
    // is not an entity (or erased) and when a new set would pass the limit.
    int add(ObjectId entity, SelectionSetName source, SelectionSetName& result);
    // Takes the entity out of the set; RTERROR when it is not in it.
    int remove(ObjectId entity, SelectionSetName set);
    // RTNORM when the entity is in the set, else RTERROR.
    int contains(SelectionSetName set, ObjectId entity) const;
    int openCount() const { return static_cast<int>(m_sets.size()); }

    // The pick-first set, kept by drawing and handle: reading it gives those of its entities that
    // still exist, when its drawing is the working one.
    void setPickFirst(const ObjectIdArray& entities);
    ObjectIdArray pickFirst() const;

    // Frees every set and forgets the previous and pick-first selections; names already given stay
    // used.
    void reset();

private:
    // Entities of one drawing by handle.
    struct KeptEntities {
        const Database* database = nullptr;
        std::vector<Handle> handles;
    };

    SelectionSets();
    void documentToBeDestroyed(Document* document) override;
    int open(ObjectIdArray entities, SelectionSetName& set);
    // Known live: the entities were just found in the working drawing, and are not looked at again.
    static KeptEntities keep(const ObjectIdArray& entities, bool knownLive = false);
    static ObjectIdArray resolve(const KeptEntities& kept);

    std::map<SelectionSetName, ObjectIdArray> m_sets;
    SelectionSetName m_lastName = 0;
    KeptEntities m_previous;
    KeptEntities m_pickFirst;
};

} // namespace cad
