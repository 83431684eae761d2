// The snapshot of the host's registrations: what a module adds shows in it, line by line in its
// section, and a module loaded and unloaded again leaves it as it was.

#include "testing/HostTest.h"

#include "cad/Database.h"
#include "cad/DatabaseReactor.h"
#include "cad/RxClass.h"
#include "hostapp/editor/ObjectContextMenu.h"
#include "hostapp/session/CommandStack.h"
#include "hostapp/session/DocManagerReactor.h"
#include "hostapp/session/DumpSections.h"
#include "hostapp/session/EditorReactor.h"
#include "hostapp/session/HostRegistrations.h"
#include "os/Resources.h"

#include <functional>
#include <string>
#include <vector>

namespace {

using cad::HostRegistrations;
using cad::Status;

using HostRegistrationsTest = testsupport::HostTest;

// A UI context that offers no menu for any class or selection and ignores every command; it gives
// the object-context-menu registration a real context to add and then remove by the same pointer.
class NoMenu : public cad::UIContext {
public:
    ui::Menu* getMenuContext(const cad::RxClass*, const cad::ObjectIdArray&) override { return nullptr; }
    void onCommand(unsigned) override {}
};

// The first word of each line: the name a section's line starts with.
std::vector<std::string> firstWords(const std::vector<std::string>& lines) {
    // Each word is the text before the line's first space. A line with no space is kept whole,
    // because find gives npos and substr(0, npos) takes everything. For example, "HostTestObject :
    // ..." gives "HostTestObject".
    std::vector<std::string> words;
    for (const std::string& line : lines)
        words.push_back(line.substr(0, line.find(' ')));
    return words;
}

TEST_F(HostRegistrationsTest, AModuleLoadedShowsItsClassAndCommandAndLeavesNothingWhenUnloaded) {
    // The document is opened before the first snapshot, so anything it registers is already in
    // "before" and does not show as added by the module.
    cad::DocumentManager::instance().newDocument();
    const HostRegistrations before = HostRegistrations::take();
    ASSERT_EQ(cad::ModuleLoader::instance().load("HostTestModule.arx"), Status::Ok);
    // Only what the new snapshot holds beyond "before" is kept, so the module's own lines are what
    // remain.
    const HostRegistrations added = HostRegistrations::take().addedSince(before);
    // Only the class name at the head of each class line is compared.
    EXPECT_EQ(firstWords(added.classes), std::vector<std::string>{"HostTestObject"});
    EXPECT_EQ(added.commandGroups, std::vector<std::string>{"HOSTTEST"});
    EXPECT_EQ(added.commands, std::vector<std::string>{"HOSTTEST : HOSTTESTCMD / hosttestlocal, 0"});
    ASSERT_EQ(cad::ModuleLoader::instance().unload("HostTestModule.arx"), Status::Ok);
    const HostRegistrations after = HostRegistrations::take();
    // The whole snapshot must match. On failure, the message lists the lines the unload left
    // behind.
    EXPECT_TRUE(after == before) << "left behind:\n" << after.addedSince(before).text();
}

TEST_F(HostRegistrationsTest, EachKindOfRegistrationShowsInItsSectionUntilItIsTakenAway) {
    // Every object a registration points at lives for the whole loop, so each pointer stays valid
    // from its add to its remove.
    cad::Database db;
    cad::DatabaseReactor databaseReactor;
    cad::DocManagerReactor documentReactor;
    cad::EditorReactor editorReactor;
    cad::EventReactor eventReactor;
    NoMenu menu;
    cad::RxObject extension;
    cad::RxClass* line = cad::ClassRegistry::instance().find("Line");
    cad::RxClass* protocol = cad::ClassRegistry::instance().find("Entity");
    // Both classes are checked before the loop because the context-menu and protocol-extension
    // cases use "line" directly.
    ASSERT_NE(line, nullptr);
    ASSERT_NE(protocol, nullptr);
    os::ResourceModule resources("Kinds.arx");
    // The pointer-to-member picks the snapshot section the registration must appear in. All four
    // kinds of reactor share the reactors section.
    struct Kind {
        const char* what;
        std::vector<std::string> HostRegistrations::*section;
        std::function<void()> add, remove;
    };
    const Kind kinds[] = {
        {"database reactor", &HostRegistrations::reactors, [&] { db.addReactor(&databaseReactor); },
         [&] { db.removeReactor(&databaseReactor); }},
        {"document-manager reactor", &HostRegistrations::reactors,
         [&] { cad::DocumentManager::instance().addReactor(&documentReactor); },
         [&] { cad::DocumentManager::instance().removeReactor(&documentReactor); }},
        {"editor reactor", &HostRegistrations::reactors,
         [&] { cad::EditorEvents::instance().addReactor(&editorReactor); },
         [&] { cad::EditorEvents::instance().removeReactor(&editorReactor); }},
        {"event reactor", &HostRegistrations::reactors,
         [&] { cad::RxEvent::instance().addReactor(&eventReactor); },
         [&] { cad::RxEvent::instance().removeReactor(&eventReactor); }},
        {"object context menu", &HostRegistrations::contextMenus,
         [&] { cad::addObjectContextMenu(line, &menu, "KindsApp"); },
         [&] { cad::removeObjectContextMenu(line, &menu); }},
        {"protocol extension", &HostRegistrations::extensions, [&] { line->addX(protocol, &extension); },
         [&] { line->delX(protocol); }},
        {"resource module", &HostRegistrations::resourceModules, [&] { os::pushResourceModule(resources); },
         [&] { os::popResourceModule(); }},
        {"command", &HostRegistrations::commands,
         [&] {
             // The empty, capture-free lambda becomes a plain function pointer through unary +.
             cad::CommandStack::instance().addCommand(
                 "KINDS", "KINDSCMD", "KINDSCMD", 0, +[] {});
         },
         [&] { cad::CommandStack::instance().removeCommand("KINDS", "KINDSCMD"); }},
        {"dump section", &HostRegistrations::dumpSections,
         [&] {
             // The dump section yields no lines; only its registration under "kinds" is being
             // checked.
             cad::DumpSections::instance().add(
                 "kinds", [](const cad::Database&) { return std::vector<std::string>{}; });
         },
         [&] { cad::DumpSections::instance().remove("kinds"); }},
    };
    // A fresh "before" is taken for each kind, so a kind whose removal leaves something behind
    // fails only its own check.
    for (const Kind& kind : kinds) {
        SCOPED_TRACE(kind.what);
        const HostRegistrations before = HostRegistrations::take();
        kind.add();
        const HostRegistrations added = HostRegistrations::take().addedSince(before);
        // Comparing with a default-built snapshot checks that anything at all was added.
        EXPECT_FALSE(added == HostRegistrations{});
        // The addition must also be in this kind's own section. On failure, the message prints
        // every added line.
        EXPECT_FALSE((added.*kind.section).empty()) << added.text();
        kind.remove();
        // Removing the registration must bring the whole snapshot back to what it was before the
        // add.
        EXPECT_TRUE(HostRegistrations::take() == before);
    }
}

} // namespace
