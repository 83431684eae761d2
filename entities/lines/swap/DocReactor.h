#pragma once
// Pardel's document-manager reactor: every new or opened drawing has its marked references built
// back into the custom entities they stand for.

#include "cad/session/DocManagerReactor.h"

namespace pardel {

class DocReactor : public cad::DocManagerReactor {
public:
    void documentCreated(cad::Document* document) override;

    // Builds a tray, broadcast line, leader or connection line from every reference of the current
    // drawing that carries its class's mark, with every layer unlocked and thawed meanwhile;
    // nothing for a read-only document. References that do not open or whose mark is refused stay.
    static void RebuildMarkedEntities();
};

// Makes the document-manager reactor and adds it to the host's document manager; once.
void attachDocReactor();
// Removes the document-manager reactor and destroys it.
void detachDocReactor();

} // namespace pardel
