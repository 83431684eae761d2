// The command scope: every layer thawed and unlocked while the command runs, and afterwards the
// frozen and locked flags each layer had, matched by its exact name; the off flag is never touched.

#include "app/core/CLayerScope.h"

#include "testing/HostTest.h"
#include "testing/LayerScopeCases.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

using LayerScopeTest = testsupport::HostTest;

TEST_F(LayerScopeTest, EachLayerGetsBackTheFlagsItHadByItsNameWhateverTheCommandDid) {
    testsupport::expectLayersGivenBack([](const std::function<void()>& command) {
        const CLayerScope scope;
        command();
    });
}

} // namespace
