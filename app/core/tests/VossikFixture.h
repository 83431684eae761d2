#pragma once
// What the frame's tests share: a fresh host with a scratch installation for the configuration
// store and the module's settings, helpers that make or open a drawing with given layers and read
// a layer's flags back, and the loading of the module as the host does it.

#include "ScratchInstallation.h"

#include "toolkit/KQGrid.h"

#include "testing/Drawing.h"
#include "testing/HostTest.h"

#include <optional>
#include <string>
#include <vector>

namespace testsupport {

// The working drawing's layer of that name; null when there is none.
cad::ObjectId layerId(const std::string& name);

// One installation for the whole test program: the process's configuration store fixes the paths
// of its files when it is made.
ScratchInstallation& installation();

class VossikHost : public HostTest {
protected:
    void SetUp() override;

    // A new current document, to which the layers are added.
    cad::Document* newDrawingWith(const std::vector<LayerSpec>& layers);
    // A drawing file holding the layers, opened as the current document (so a module told of the
    // new document finds them there).
    cad::Document* openDrawingWith(const std::vector<LayerSpec>& layers);
    // The working drawing's layer of that name (nothing when there is none).
    std::optional<LayerFlags> layer(const std::string& name) const;
    // Every layer of the working drawing, in table order.
    std::vector<LayerFlags> layers() const;
    // Loads the module; a failure fails the test.
    void loadVossik();
    void unloadVossik();

private:
    // Where the workbooks and documents a test's commands show are written: a folder of the test's
    // own, so no test leaves files where the test program runs.
    TempFolder m_output;
};

// What every command gives back when it returns: no selection set left open, the resource stack as
// deep as before it ran, and every entity of model space closed again.
void expectResourcesBalanced();

// A table of texts as a test writes and reads it: its rows of cells.
using Rows = std::vector<std::vector<std::string>>;
// The table of the rows, as wide as the first.
KQGrid gridOf(const Rows& rows);
Rows rowsOf(const KQGrid& grid);

} // namespace testsupport
