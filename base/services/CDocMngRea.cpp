/*
 * Keeps, for each drawing document, the list of block views made for it, in a map keyed by the
 * document pointer. The global instance attaches to the host's document manager as the library
 * loads. The attached flag makes repeated Attach or Detach calls do nothing. When a document is
 * about to be destroyed, its views drop their previews and blocks, and its entry leaves the map.
 */
#include "services/CDocMngRea.h"

#include "cad/host/DocumentManager.h"
#include "services/CBlockView.h"

#include <algorithm>

namespace {

// Made when the library is mapped and destroyed when it is unmapped.
CDocMngRea theDocMngRea(true);

} // namespace

CDocMngRea& GetDocMngRea() {
    return theDocMngRea;
}

CDocMngRea::CDocMngRea(bool attach) {
    if (attach)
        Attach();
}

CDocMngRea::~CDocMngRea() {
    Detach();
}

cad::DocumentManager* CDocMngRea::DocManager() {
    return &cad::DocumentManager::instance();
}

void CDocMngRea::Attach() {
    if (attached)
        return;
    DocManager()->addReactor(this);
    attached = true;
}

void CDocMngRea::Detach() {
    if (!attached)
        return;
    DocManager()->removeReactor(this);
    attached = false;
}

int CDocMngRea::AddView(cad::Document* document, CBlockView* view) {
    if (!view || !view->hasWindow())
        return 0;
    // operator[] makes an empty list the first time a document is seen, so AddView needs no
    // separate insert step.
    std::vector<CBlockView*>& list = views[document];
    if (std::find(list.begin(), list.end(), view) == list.end())
        list.push_back(view);
    return 1;
}

int CDocMngRea::RemoveView(cad::Document* document, CBlockView* view) {
    if (!view)
        return 0;
    const auto it = views.find(document);
    if (it != views.end())
        std::erase(it->second, view);
    return 1;
}

std::vector<CBlockView*> CDocMngRea::Views(cad::Document* document) const {
    const auto it = views.find(document);
    return it == views.end() ? std::vector<CBlockView*>{} : it->second;
}

void CDocMngRea::documentToBeDestroyed(cad::Document* document) {
    // The loop walks the copy that Views returns, so a view that changes the document's list
    // during ClearAll does not disturb the iteration.
    for (CBlockView* view : Views(document)) {
        view->ClearAll();
        view->blocks.clear();
    }
    views.erase(document);
}
