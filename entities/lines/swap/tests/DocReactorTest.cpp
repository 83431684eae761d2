// The document-manager reactor's tray-line database reactors: one per drawing, taken off with it.

#include "entities/lines/swap/DocReactor.h"

#include "cad/Database.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

TEST(DocReactorTest, AttachesOneDatabaseReactorPerDrawingAndTakesThemOffWhenDestroyed) {
    cad::Database kept;
    auto gone = std::make_unique<cad::Database>();
    {
        pardel::DocReactor reactor;
        reactor.AttachDbReactor(&kept);
        reactor.AttachDbReactor(&kept);
        reactor.AttachDbReactor(nullptr);
        reactor.AttachDbReactor(gone.get());
        EXPECT_EQ(kept.reactors().size(), 1u);
        EXPECT_EQ(gone->reactors().size(), 1u);
        // A drawing destroyed first is not touched again.
        gone.reset();
    }
    EXPECT_TRUE(kept.reactors().empty());
}

} // namespace
