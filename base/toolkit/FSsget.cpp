// FSsget's multi-entity queries and the conversions between selection sets and id arrays.

#include "toolkit/FSsget.h"

#include "shared/CommandLine.h"
#include "toolkit/KQT.h"

namespace {

// Each list is sent whole as the text of one group-0 item, for the host to match as a comma list
// of types.
const char* const kBlockTypes = "INSERT,KQNINSERT";
const char* const kPolylineTypes = "LWPOLYLINE";
const char* const kPolylineAndBlockTypes = "LWPOLYLINE,INSERT,KQNINSERT";
// "FCOVERBLOCK" names no class of the system; the host finds none of it.
const char* const kAllBlockTypes = "INSERT,KQNINSERT,FCOVERBLOCK";

// The filter list of a type item (when one is due) followed by an application test (when the
// name is not empty); null when neither is due, so the host is called without a filter.
cad::ResBufPtr typeAndAppFilter(bool withTypes, const std::string& types, const std::string& app) {
    // Getxss asks for a type item even when the types text is empty; Getss and GetIss ask only for
    // a non-empty one.
    cad::ResBufPtr typeItem(withTypes ? cad::buildRbChain({{cad::RTDXF0, types}}) : nullptr);
    // The -3 item ahead of the name makes the host test the entity's extended data for that
    // application.
    cad::ResBufPtr appTest(app.empty() ? nullptr
                                       : cad::buildRbChain({{cad::dxf::kXdataStart, std::monostate{}},
                                                            {cad::dxf::kRegAppName, app}}));
    // With no type item, the filter is the application test alone, or null when there is none
    // either.
    if (!typeItem)
        return appTest;
    // The type item's next pointer takes ownership of the application test. Freeing the head of
    // the chain therefore frees both, and the type item always comes first.
    typeItem->rbnext = appTest.release();
    return typeItem;
}

} // namespace

// When the host's selection fails, the ids and m_ss are both left as they were.
bool FSsget::select(const char* mode, const cad::Point3dArray& points, const cad::ResBuf* filter,
                    cad::ObjectIdArray& ids) {
    cad::SelectionSets& sets = cad::SelectionSets::instance();
    cad::SelectionSetName found = 0;
    if (sets.select(mode, points, filter, found) != cad::RTNORM)
        return false;
    // The set is kept in m_ss only long enough to copy its ids. clear() then frees it, so no set
    // outlives the query.
    m_ss = found;
    SS2Array(m_ss, ids);
    clear();
    return true;
}

bool FSsget::Getss(const std::string& prompt, const std::string& types, const std::string& app,
                   cad::ObjectIdArray& ids) {
    ids.clear();
    shared::CommandLine::instance().print("\n" + prompt);
    // The filter chain is freed when this function returns, after select has used it.
    const cad::ResBufPtr filter = typeAndAppFilter(!types.empty(), types, app);
    return select("", {}, filter.get(), ids);
}

bool FSsget::GetBLKss(const std::string& prompt, const std::string& app, cad::ObjectIdArray& ids) {
    return Getss(prompt, kBlockTypes, app, ids);
}

bool FSsget::Getplss(const std::string& prompt, const std::string& app, cad::ObjectIdArray& ids) {
    return Getss(prompt, kPolylineTypes, app, ids);
}

bool FSsget::GetBLKPLss(const std::string& prompt, const std::string& app, cad::ObjectIdArray& ids) {
    return Getss(prompt, kPolylineAndBlockTypes, app, ids);
}

bool FSsget::GetSelectss(const std::string& prompt, const std::string& app, cad::ObjectIdArray& ids) {
    return Getss(prompt, "", app, ids);
}

// This form does not clear the array, so new ids are appended after any already there.
bool FSsget::Getxss(const cad::ResBuf* filter, cad::ObjectIdArray& ids) {
    return select("x", {}, filter, ids);
}

bool FSsget::Getxss(const std::string& types, const std::string& app, cad::ObjectIdArray& ids) {
    // The array is cleared before the filter is built, so a failed selection leaves it empty.
    ids.clear();
    const cad::ResBufPtr filter = typeAndAppFilter(true, types, app);
    return Getxss(filter.get(), ids);
}

bool FSsget::Getlinexss(const std::string& app, cad::ObjectIdArray& ids) {
    return Getxss(kPolylineTypes, app, ids);
}

bool FSsget::GetBLKxss(const std::string& app, cad::ObjectIdArray& ids) {
    return Getxss(kAllBlockTypes, app, ids);
}

bool FSsget::GetxssPts(const cad::Point3dArray& pts, const cad::ResBuf* filter, cad::ObjectIdArray& ids) {
    return select("WP", pts, filter, ids);
}

// The application name is always empty here, so the implied selection is filtered by type only.
bool FSsget::GetIss(const std::string& types, cad::ObjectIdArray& ids) {
    ids.clear();
    const cad::ResBufPtr filter = typeAndAppFilter(!types.empty(), types, "");
    return select("I", {}, filter.get(), ids);
}

bool FSsget::Getuserss(cad::ObjectIdArray& ids) {
    return select("_", {}, nullptr, ids);
}

// Runs on a set of its own and leaves the object's set alone.
bool FSsget::GetSSTwoPoint(geom::Point3d p1, geom::Point3d p2, const cad::ResBuf* filter,
                           cad::ObjectIdArray& ids) {
    // The array is cleared first, so the result below tells only whether this crossing found
    // anything.
    ids.clear();
    cad::SelectionSets& sets = cad::SelectionSets::instance();
    cad::SelectionSetName crossing = 0;
    // The crossing runs on a local set, never on m_ss, and that set is freed right after its ids
    // are copied.
    if (sets.select("C", {p1, p2}, filter, crossing) == cad::RTNORM) {
        SS2Array(crossing, ids);
        sets.free(crossing);
    }
    return !ids.empty();
}

bool FSsget::GetSSTwoPoint(geom::Point3d p1, geom::Point3d p2, const std::string& types,
                           cad::ObjectIdArray& ids) {
    // A type item is built even for an empty types text.
    const cad::ResBufPtr filter(cad::buildRbChain({{cad::RTDXF0, types}}));
    return GetSSTwoPoint(p1, p2, filter.get(), ids);
}

bool FSsget::GetSSTwoPoint(geom::Point3d p1, geom::Point3d p2, const std::string& types,
                           const std::string& app, cad::ObjectIdArray& ids) {
    // With no application, the search falls back to the form that filters by type alone.
    if (app.empty())
        return GetSSTwoPoint(p1, p2, types, ids);
    const cad::ResBufPtr filter(cad::buildRbChain({{cad::RTDXF0, types}, {cad::dxf::kRegAppName, app}}));
    return GetSSTwoPoint(p1, p2, filter.get(), ids);
}

// Both conversions pass straight through to KQT and take its results unchanged.
bool FSsget::SS2Array(cad::SelectionSetName ss, cad::ObjectIdArray& ids) {
    return KQT::SS2Array(ss, ids);
}

bool FSsget::Array2ss(const cad::ObjectIdArray& ids, cad::SelectionSetName& ss) {
    return KQT::Array2ss(ids, ss);
}

void FSsget::clear() {
    // When no set is held there is nothing to free, so the host is never asked to free set 0.
    if (!isInitialized())
        return;
    cad::SelectionSets::instance().free(m_ss);
    // Setting m_ss back to 0 makes isInitialized false until the next query stores a set.
    m_ss = 0;
}
