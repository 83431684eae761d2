/*
 * Holds the host's open selection sets in a map from an ever-growing number to an id list, and
 * keeps the previous and pick-first selections as a drawing address with handles, turned back into
 * ids only while that drawing is the working one. A selection parses the filter, runs its mode,
 * adds linked columns, records the result as the previous selection and opens a set of it. The
 * singleton listens to the document manager to purge ids of a closing document, and its
 * host-service registration clears everything on reset.
 */
#include "hostapp/selection/SelectionSets.h"

#include "cad/Database.h"
#include "cad/Entity.h"
#include "cad/ObjectSlot.h"
#include "hostapp/selection/LinkedColumnSelection.h"
#include "hostapp/selection/SelectionModes.h"
#include "hostapp/session/DocumentManager.h"
#include "os/AsciiCase.h"
#include "shared/HostServices.h"

#include <algorithm>

namespace cad {

namespace {

// True for the id of an entity that exists and is not erased; the object is not opened, so an
// entity the caller holds open counts too.
bool isLiveEntity(ObjectId id) {
    // Reads the slot's object and tests its class, so a non-entity object fails just as an invalid
    // or erased id does.
    return id.isValid() && !id.isErased() && rxCast<Entity>(id.slot()->object.get());
}

ObjectIdArray filtered(const ObjectIdArray& ids, const SelectionFilter& filter) {
    ObjectIdArray passed;
    // Keeps the input order; ids that do not open or that the filter refuses are dropped.
    for (ObjectId id : ids)
        if (passesFilter(id, filter))
            passed.push_back(id);
    return passed;
}

// Runs one mode; RTNORM with what it found (possibly nothing), or the failure.
int runMode(Database& db, std::string_view mode, const Point3dArray& points, const SelectionFilter& filter,
            const ObjectIdArray& pickFirst, const ObjectIdArray& previous, ObjectIdArray& found) {
    // An empty mode, also a lone "_" after stripping, is interactive; it and "X", "I", "P", "L"
    // ignore the points.
    if (mode.empty())
        return selectInteractively(db, filter, found);
    // Point counts are part of the mode: "W" with three points, or "F" with one, falls through to
    // RTERROR like an unknown mode.
    if (mode == "X")
        found = entitiesOfDrawing(db, filter);
    else if (mode == "I")
        found = filtered(pickFirst, filter);
    else if (mode == "P")
        found = filtered(previous, filter);
    else if (mode == "L")
        found = filtered({lastEntity(db)}, filter);
    else if ((mode == "W" || mode == "C") && points.size() == 2)
        found = entitiesInRegion(db, windowRegion(points[0], points[1]), mode == "C", filter);
    else if ((mode == "WP" || mode == "CP") && points.size() >= 3)
        found = entitiesInRegion(db, polygonRegion(points), mode == "CP", filter);
    else if (mode == "F" && points.size() >= 2)
        found = entitiesOnFence(db, polygonRegion(points), filter);
    else
        return RTERROR;
    return RTNORM;
}

} // namespace

SelectionSets& SelectionSets::instance() {
    // Never destroyed, like the document manager it listens to.
    static SelectionSets* sets = new SelectionSets;
    return *sets;
}

SelectionSets::SelectionSets() {
    // Registration makes documentToBeDestroyed reach this object for each closing document.
    DocumentManager::instance().addReactor(this);
}

void SelectionSets::reset() {
    m_sets.clear();
    // m_lastName is left as it is, so names given before a reset are not given again.
    m_previous = {};
    m_pickFirst = {};
}

void SelectionSets::documentToBeDestroyed(Document* document) {
    // Ids of a drawing that goes away must not stay where a program could read them.
    const Database* closing = document->database();
    for (auto& [name, members] : m_sets)
        std::erase_if(members, [closing](ObjectId id) { return id.database() == closing; });
    for (KeptEntities* kept : {&m_previous, &m_pickFirst})
        if (kept->database == closing)
            *kept = {};
}

int SelectionSets::select(std::string_view mode, const ResBuf* filter, SelectionSetName& set) {
    return select(mode, {}, filter, set);
}

int SelectionSets::select(std::string_view mode, const Point3dArray& points, const ResBuf* filter,
                          SelectionSetName& set) {
    // A null chain parses to a filter that passes everything; a malformed one gives nullopt and is
    // refused below.
    const std::optional<SelectionFilter> parsed = SelectionFilter::fromChain(filter);
    Database* db = DocumentManager::instance().workingDatabase();
    // Refused before anything is asked, so a user never answers for a set that cannot open.
    if (!parsed || !db || openCount() >= kMaxOpenSets)
        return RTERROR;
    // "_w" becomes "W"; the mode then compares in upper case.
    if (mode.starts_with('_'))
        mode.remove_prefix(1);
    const std::string upper = os::upperAscii(std::string(mode));
    // The kept sets are looked up only for the modes that read them: a large previous set would
    // otherwise cost every selection.
    ObjectIdArray found;
    const int status = runMode(*db, upper, points, *parsed, upper == "I" ? pickFirst() : ObjectIdArray(),
                               upper == "P" ? resolve(m_previous) : ObjectIdArray(), found);
    if (status != RTNORM)
        return status;
    // Nothing found opens no set and leaves the previous selection as it was.
    if (found.empty())
        return RTERROR;
    found = withLinkedColumns(found);
    // Linked columns are added first, so they belong to the previous selection too; the found ids
    // are not checked again for liveness.
    m_previous = keep(found, true);
    return open(std::move(found), set);
}

int SelectionSets::open(ObjectIdArray entities, SelectionSetName& set) {
    if (openCount() >= kMaxOpenSets)
        return RTERROR;
    // Pre-incremented, so the first set is 1 and 0 never names a set; the limit is checked here
    // again because add opens sets without select.
    set = ++m_lastName;
    m_sets.emplace(set, std::move(entities));
    return RTNORM;
}

int SelectionSets::free(SelectionSetName set) {
    return m_sets.erase(set) ? RTNORM : RTERROR;
}

int SelectionSets::length(SelectionSetName set, std::int32_t& length) const {
    const auto found = m_sets.find(set);
    if (found == m_sets.end())
        return RTERROR;
    length = static_cast<std::int32_t>(found->second.size());
    return RTNORM;
}

int SelectionSets::member(SelectionSetName set, std::int32_t index, ObjectId& entity) const {
    const auto found = m_sets.find(set);
    if (found == m_sets.end() || index < 0 || static_cast<std::size_t>(index) >= found->second.size())
        return RTERROR;
    entity = found->second[static_cast<std::size_t>(index)];
    return RTNORM;
}

int SelectionSets::add(ObjectId entity, SelectionSetName source, SelectionSetName& result) {
    // A null entity skips the liveness test: with no source it opens an empty set, with a source
    // it leaves that set as it is.
    if (!entity.isNull() && !isLiveEntity(entity))
        return RTERROR;
    if (source == 0)
        return open(entity.isNull() ? ObjectIdArray{} : ObjectIdArray{entity}, result);
    const auto found = m_sets.find(source);
    if (found == m_sets.end())
        return RTERROR;
    ObjectIdArray& members = found->second;
    if (!entity.isNull() && std::find(members.begin(), members.end(), entity) == members.end())
        members.push_back(entity);
    result = source;
    return RTNORM;
}

int SelectionSets::remove(ObjectId entity, SelectionSetName set) {
    const auto found = m_sets.find(set);
    if (found == m_sets.end())
        return RTERROR;
    // std::erase returns the count removed; zero means the entity was not there.
    return std::erase(found->second, entity) ? RTNORM : RTERROR;
}

int SelectionSets::contains(SelectionSetName set, ObjectId entity) const {
    const auto found = m_sets.find(set);
    if (found == m_sets.end())
        return RTERROR;
    return std::find(found->second.begin(), found->second.end(), entity) != found->second.end() ? RTNORM
                                                                                                : RTERROR;
}

void SelectionSets::setPickFirst(const ObjectIdArray& entities) {
    // Unlike a selection result, these ids are checked for liveness while kept.
    m_pickFirst = keep(withLinkedColumns(entities));
}

ObjectIdArray SelectionSets::pickFirst() const {
    return resolve(m_pickFirst);
}

SelectionSets::KeptEntities SelectionSets::keep(const ObjectIdArray& entities, bool knownLive) {
    KeptEntities kept;
    kept.handles.reserve(entities.size());
    for (ObjectId id : entities) {
        // Only the drawing of the first live entity is kept: ids from drawings A, B, A keep the
        // two handles of A.
        if (!knownLive && !isLiveEntity(id))
            continue;
        // One drawing at a time: the first entity's drawing keeps the set.
        if (!kept.database)
            kept.database = id.database();
        if (id.database() == kept.database)
            kept.handles.push_back(id.handle());
    }
    return kept;
}

ObjectIdArray SelectionSets::resolve(const KeptEntities& kept) {
    // The kept drawing is compared by address only, never used: a side drawing may be gone.
    Database* working = DocumentManager::instance().workingDatabase();
    ObjectIdArray ids;
    // A kept set of another drawing, or no working drawing, reads as empty; handles whose entity
    // is gone or erased are dropped.
    if (!working || working != kept.database)
        return ids;
    for (Handle handle : kept.handles) {
        const ObjectId id = working->handleToId(handle);
        if (isLiveEntity(id))
            ids.push_back(id);
    }
    return ids;
}

namespace {

// The host's reset of its services calls reset here, which frees every set and forgets the kept
// selections.
[[maybe_unused]] const bool kRegistered = shared::registerHostService({
    .name = "selection sets",
    .order = 31,
    .reset = [] { SelectionSets::instance().reset(); },
    .snapshot = shared::noSnapshot,
});

} // namespace

} // namespace cad
