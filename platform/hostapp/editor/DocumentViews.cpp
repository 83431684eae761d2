/*
 * Keeps each document's user coordinate system, view and stack of replaced views in a map keyed by
 * the document. The mutable currentState creates an entry on first use, and the document-destroyed
 * callback erases it. Readers go through the const lookup, so a document never written to reports
 * the default system and view. Every setter checks for a current document before validating its
 * input. changeView records the view it replaces in a bounded history, and restorePreviousView
 * pops from that history.
 */
#include "hostapp/editor/DocumentViews.h"

#include "hostapp/session/DocumentManager.h"
#include "shared/HostServices.h"

namespace cad {

// Built on first call and deliberately leaked. Construction registers the object as a
// document-manager reactor, so it hears every later document destruction.
DocumentViews& DocumentViews::instance() {
    // Never destroyed, like the document manager it listens to.
    static DocumentViews* views = new DocumentViews;
    return *views;
}

DocumentViews::DocumentViews() {
    DocumentManager::instance().addReactor(this);
}

void DocumentViews::documentToBeDestroyed(Document* document) {
    m_states.erase(document);
}

// operator[] default-constructs a State for a document seen for the first time, so a new document
// starts with the world system and the plan view.
DocumentViews::State* DocumentViews::currentState() {
    const Document* document = DocumentManager::instance().currentDocument();
    return document ? &m_states[document] : nullptr;
}

// find does not insert, so reads never create state; a missing entry yields null and the callers
// fall back to defaults.
const DocumentViews::State* DocumentViews::currentState() const {
    const auto it = m_states.find(DocumentManager::instance().currentDocument());
    return it == m_states.end() ? nullptr : &it->second;
}

UserCoordSystem DocumentViews::currentUcs() const {
    const State* state = currentState();
    return state ? state->ucs : UserCoordSystem{};
}

Status DocumentViews::setCurrentUcs(const geom::Point3d& origin, const geom::Vector3d& xDirection,
                                    const geom::Vector3d& yDirection) {
    // Checking for a current document first ensures that currentState() below returns non-null.
    if (!DocumentManager::instance().currentDocument())
        return Status::NoDatabase;
    UserCoordSystem ucs;
    if (!UserCoordSystem::fromAxes(origin, xDirection, yDirection, ucs))
        return Status::InvalidInput;
    currentState()->ucs = ucs;
    return Status::Ok;
}

ViewState DocumentViews::currentView() const {
    const State* state = currentState();
    return state ? state->view : ViewState{};
}

Status DocumentViews::setCurrentView(const ViewState& view) {
    if (!DocumentManager::instance().currentDocument())
        return Status::NoDatabase;
    // Written as !(height > 0) so that a NaN height is refused as well as zero and negative ones.
    if (view.direction.isZeroLength() || !(view.height > 0))
        return Status::InvalidInput;
    currentState()->view = view;
    return Status::Ok;
}

Status DocumentViews::changeView(const ViewState& view) {
    // The old view is read before the set. If the set fails, the history is left as it was.
    const ViewState replaced = currentView();
    const Status status = setCurrentView(view);
    if (status != Status::Ok)
        return status;
    std::vector<ViewState>& previous = currentState()->previous;
    // Holds at most kPreviousViews (10) entries. On the eleventh change the oldest entry, at the
    // front, is dropped before the new one is pushed.
    if (previous.size() == kPreviousViews)
        previous.erase(previous.begin());
    previous.push_back(replaced);
    return Status::Ok;
}

Status DocumentViews::restorePreviousView() {
    State* state = currentState();
    if (!state)
        return Status::NoDatabase;
    if (state->previous.empty())
        return Status::NotApplicable;
    // The back entry is the latest replaced view, so repeated calls step back through the changes
    // in reverse order.
    state->view = state->previous.back();
    state->previous.pop_back();
    return Status::Ok;
}

namespace {

// Each document's state goes when the document closes, and the document manager's reset closes them.
[[maybe_unused]] const bool kRegistered = shared::registerHostService({
    .name = "document views",
    .order = 30,
    .reset = shared::nothingToReset,
    .snapshot = shared::noSnapshot,
});

} // namespace

} // namespace cad
