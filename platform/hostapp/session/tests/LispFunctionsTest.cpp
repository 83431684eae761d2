// LISP functions: a module defines them in each document it is told of, a call reaches the module
// with the function's code and arguments and gives back the value the module sets, and the
// functions go with the document, or as the module undefines them.

#include "testing/HostTest.h"

#include "hostapp/session/HostLoop.h"
#include "hostapp/session/HostRegistrations.h"
#include "hostapp/session/LispFunctions.h"

#include <optional>
#include <string>
#include <vector>

namespace {

using cad::DocumentManager;
using cad::LispFunctions;
using cad::ModuleLoader;
using cad::Status;
using shared::CommandLine;

const std::string kModule = "LispTestModule.arx";

// Each function as "name code module", in the order the registry lists them for that document.
std::vector<std::string> functionNames(const cad::Document* document) {
    std::vector<std::string> names;
    for (const cad::LispFunction& function : LispFunctions::instance().functions(document))
        names.push_back(function.name + " " + std::to_string(function.code) + " " + function.module);
    return names;
}

// The module's two functions, under codes 1 and 2.
const std::vector<std::string> kDefined{"TESTECHO 1 " + kModule, "TESTNIL 2 " + kModule};

using LispFunctionsTest = testsupport::HostTest;

TEST_F(LispFunctionsTest, AModuleDefinesItsFunctionsInEachDocumentAndTheyGoWithItOrTheDocument) {
    DocumentManager& documents = DocumentManager::instance();
    cad::Document* first = documents.newDocument();
    cad::Document* second = documents.newDocument();
    // The snapshot is taken after both documents exist, so only the module's functions show as
    // added.
    const cad::HostRegistrations before = cad::HostRegistrations::take();
    ASSERT_EQ(ModuleLoader::instance().load(kModule), Status::Ok) << ModuleLoader::instance().lastError();
    // Each drawing message defines them in the document it names, not only in the current one.
    EXPECT_EQ(functionNames(first), kDefined);
    EXPECT_EQ(functionNames(second), kDefined);
    // A document opened after the load also gets both functions.
    cad::Document* third = documents.newDocument();
    EXPECT_EQ(functionNames(third), kDefined);
    // Six lines: two functions in each of three documents.
    EXPECT_EQ(cad::HostRegistrations::take().addedSince(before).lispFunctions.size(), 6u);

    // Closing the third document takes its two lines away, leaving the first two documents' four,
    // named by file.
    ASSERT_EQ(documents.closeDocument(third), Status::Ok);
    EXPECT_EQ(cad::HostRegistrations::take().addedSince(before).lispFunctions,
              (std::vector<std::string>{first->fileName() + " : TESTECHO, 1, " + kModule,
                                        first->fileName() + " : TESTNIL, 2, " + kModule,
                                        second->fileName() + " : TESTECHO, 1, " + kModule,
                                        second->fileName() + " : TESTNIL, 2, " + kModule}));
    ASSERT_EQ(ModuleLoader::instance().unload(kModule), Status::Ok);
    // Unloading must remove every remaining function, so the snapshot matches the one before the
    // load.
    EXPECT_TRUE(cad::HostRegistrations::take() == before);
}

TEST_F(LispFunctionsTest, ACallGivesTheValueTheModuleSetsForItsCodeAndArguments) {
    DocumentManager::instance().newDocument();
    ASSERT_EQ(ModuleLoader::instance().load(kModule), Status::Ok);
    const struct {
        std::vector<std::string> words;
        std::string printed;
    } cases[] = {
        {{"TESTECHO", "1", "-2.5", "abc", "nil", "t"}, "\n(1 -2.5 \"abc\" nil T)"},
        {{"testecho", "70000"}, "\n70000"},
        {{"TESTECHO", "0.125", "1e3"}, "\n(0.125 1000.0)"},
        {{"TESTECHO", "二层"}, "\n\"二层\""},
        {{"TESTECHO"}, "\nnil"},
        {{"TESTNIL", "1"}, "\nnil"},
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(test.words.front());
        // The transcript is cleared for each case, so only this call's printed value is compared.
        CommandLine::instance().clear();
        // No error message means the call reached the module.
        EXPECT_EQ(cad::runLispCall(test.words), std::nullopt);
        EXPECT_EQ(CommandLine::instance().transcript(), test.printed);
    }
    // Outside a call, the current function code reads as RTERROR.
    EXPECT_EQ(LispFunctions::instance().functionCode(), cad::RTERROR) << "no call runs now";
    EXPECT_EQ(cad::runLispCall({"NOSUCH"}), "no LISP function \"NOSUCH\" in the current drawing");

    ASSERT_EQ(ModuleLoader::instance().unload(kModule), Status::Ok);
    // After the unload, the same name is unknown in the drawing.
    EXPECT_EQ(cad::runLispCall({"TESTNIL"}), "no LISP function \"TESTNIL\" in the current drawing");
}

// The script loads the module, then calls "TestEcho", which resolves to TESTECHO whatever its
// case.
TEST_F(LispFunctionsTest, AScriptCallsAFunctionOfTheCurrentDrawingAndAnUnknownOneFailsTheLine) {
    DocumentManager::instance().newDocument();
    cad::HostLoop loop;
    EXPECT_EQ(testsupport::runScript(loop, "(arxload \"" + kModule + "\")\n(lispcall \"TestEcho\" 7 x)\n"),
              "");
    EXPECT_EQ(CommandLine::instance().transcript(), "\n(7 \"x\")");
    // A failed line's message is prefixed with its script line number, here 1.
    EXPECT_EQ(testsupport::runScript(loop, "(lispcall Getlogo)\n"),
              "1: no LISP function \"Getlogo\" in the current drawing");
}

TEST_F(LispFunctionsTest, OnlyAModuleHandlingAMessageCanDefineAFunction) {
    DocumentManager::instance().newDocument();
    // With no module handling a message, both define and undefine return RTERROR and the
    // document's list stays empty.
    EXPECT_EQ(LispFunctions::instance().define("OUTSIDE", 1), cad::RTERROR);
    EXPECT_EQ(LispFunctions::instance().undefine("OUTSIDE", 1), cad::RTERROR);
    EXPECT_TRUE(LispFunctions::instance().functions(DocumentManager::instance().currentDocument()).empty());
}

} // namespace
