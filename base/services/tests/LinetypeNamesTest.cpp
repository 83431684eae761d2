// The line-type names a dialog offers: "Continuous", then the names the file's definition lines
// give, in file order.

#include "services/LinetypeNames.h"

#include "testing/TempFolder.h"

#include <gtest/gtest.h>

namespace {

// Only lines starting with "*" name a line type, and the name ends at the first comma. The comment
// line, the pattern line and the description line are skipped. The line "*NOCOMMA", which has no
// comma, is not listed either.
TEST(LinetypeNames, ContinuousThenEachDefinitionLinesName) {
    const testsupport::TempFolder folder;
    const std::string file = folder.write("acad.lin", ";; comment, with a comma\n"
                                                      "*DASHED,Dashed __ __ __\r\n"
                                                      "A,.5,-.25\n"
                                                      "*NOCOMMA\n"
                                                      "description, with a comma\n"
                                                      "*中心线,点划线\n"
                                                      "*DASHED,again\n");
    EXPECT_EQ(trelmo::services::linetypeNames(file),
              (cad::StringArray{"Continuous", "DASHED", "中心线", "DASHED"}));
    // A file that does not exist still yields "Continuous".
    EXPECT_EQ(trelmo::services::linetypeNames(folder.file("missing.lin")), cad::StringArray{"Continuous"});
}

} // namespace
