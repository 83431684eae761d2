#pragma once
// CDocMngRea: a document-manager reactor that keeps, per drawing document, the block views made
// for it. One global instance, attached to the host's document manager, lives as long as the
// library is loaded; block views add themselves under the current document at init and remove
// themselves again when they are cleared.

#include "hostapp/session/DocManagerReactor.h"

#include <map>
#include <vector>

namespace cad {
class Document;
class DocumentManager;
} // namespace cad

class CBlockView;

class CDocMngRea : public cad::DocManagerReactor {
public:
    // Registers itself with the host's document manager when `attach` is set.
    explicit CDocMngRea(bool attach);
    ~CDocMngRea() override;
    CDocMngRea(const CDocMngRea&) = delete;
    CDocMngRea& operator=(const CDocMngRea&) = delete;

    void Attach();
    void Detach();
    static cad::DocumentManager* DocManager();
    bool IsAttached() const { return attached; }

    // 0 when the view is null or has no window; else the view is in the document's list (once)
    // and 1.
    int AddView(cad::Document* document, CBlockView* view);
    // 0 when the view is null; else it is not in the document's list any more, and 1.
    int RemoveView(cad::Document* document, CBlockView* view);
    // The views listed under the document.
    std::vector<CBlockView*> Views(cad::Document* document) const;

    // The document's views let go of its blocks (their previews are destroyed and their block
    // lists emptied), since the ids die with the document's database; the windows stay with their
    // dialogs. The document's list is forgotten, so a document made later at the same address
    // starts with none.
    void documentToBeDestroyed(cad::Document* document) override;

private:
    std::map<cad::Document*, std::vector<CBlockView*>> views;
    bool attached = false;
};

namespace trelmo {

// The library's one reactor, attached from load to unload.
CDocMngRea& GetDocMngRea();

} // namespace trelmo
