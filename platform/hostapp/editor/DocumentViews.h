#pragma once
// The user coordinate system and the view of each open document, as the editor keeps them. Every
// document starts with the world system seen in plan; its state is dropped when it closes. With no
// current document the world system and the plan view are reported and nothing can be changed.

#include "cad/Status.h"
#include "hostapp/editor/UserCoordSystem.h"
#include "hostapp/editor/ViewState.h"
#include "hostapp/session/DocManagerReactor.h"

#include <cstddef>
#include <map>
#include <vector>

namespace cad {

class Document;

class DocumentViews : private DocManagerReactor {
public:
    static DocumentViews& instance();

    UserCoordSystem currentUcs() const;
    // NoDatabase without a current document; InvalidInput for axes UserCoordSystem::fromAxes refuses.
    Status setCurrentUcs(const geom::Point3d& origin, const geom::Vector3d& xDirection,
                         const geom::Vector3d& yDirection);

    ViewState currentView() const;
    // NoDatabase without a current document; InvalidInput for a zero direction or a height that is
    // not positive.
    Status setCurrentView(const ViewState& view);
    // Sets the view as setCurrentView does and keeps the view it replaces, the last
    // kPreviousViews of them, for restorePreviousView (ZOOM's "Previous").
    Status changeView(const ViewState& view);
    // Goes back to the view the last change replaced; NotApplicable when none is kept, NoDatabase
    // without a current document.
    Status restorePreviousView();

    static constexpr std::size_t kPreviousViews = 10;

private:
    struct State {
        UserCoordSystem ucs;
        ViewState view;
        // The views changes replaced, the latest last.
        std::vector<ViewState> previous;
    };

    DocumentViews();
    void documentToBeDestroyed(Document* document) override;
    // The current document's state, made on first use; null without a current document.
    State* currentState();
    const State* currentState() const;

    std::map<const Document*, State> m_states;
};

} // namespace cad
