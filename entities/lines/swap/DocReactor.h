#pragma once
// Pardel's document-manager reactor: every new or opened drawing has its marked references, and the
// entities of the module's older classes, built back into the current custom entities, and loses
// the configuration records that earlier saves left in it without an owner. It also owns the tray
// lines' database reactors it attaches.

#include "hostapp/session/DocManagerReactor.h"

#include <memory>
#include <utility>
#include <vector>

namespace cad {
class Database;
}

class FDbReactor;

namespace pardel {

class DocReactor : public cad::DocManagerReactor {
public:
    DocReactor();
    // Takes every database reactor it attached off its drawing (where the drawing still lives).
    ~DocReactor() override;
    DocReactor(const DocReactor&) = delete;
    DocReactor& operator=(const DocReactor&) = delete;

    void documentCreated(cad::Document* document) override;

    // Attaches one tray-line database reactor to the drawing unless this reactor attached one
    // already; nothing for a null drawing.
    void AttachDbReactor(cad::Database* db);

    // With every layer unlocked and thawed meanwhile, turns older leaders into leaders, older
    // equipment references into equipment references, then builds an equipment reference, tray,
    // broadcast line, leader or connection line from every reference of the current drawing that
    // carries its class's mark; nothing for a read-only document. Entities and references that do
    // not open, or whose data is refused, stay.
    static void RebuildMarkedEntities();

private:
    std::vector<std::pair<std::unique_ptr<FDbReactor>, cad::Database*>> m_dbReactors;
};

// Makes the document-manager reactor, attaches a tray-line database reactor to the working drawing
// through it and adds it to the host's document manager; once.
void attachDocReactor();
// Removes the document-manager reactor and destroys it, and with it the database reactors it
// attached and the tray lines' end-point registry they fill.
void detachDocReactor();

} // namespace pardel
