// The class registry as modules use it: a class registers once and registering it again changes
// nothing; another class under a registered name is the host's fatal "Class mismatch"; the
// application-name callback; rebuilding the hierarchy after a parent is registered anew; a module
// removing only its own class.

#include "cad/Entity.h"
#include "cad/FatalError.h"
#include "cad/RxClass.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

using namespace cad;

// Sets every class-info value to something checked later: DXF name "REGMARK", application
// "REGMARKAPP", DWG version 25, maintenance version 1 and proxy flags 1023 are each read back from
// the descriptor after registration.
class RegisteredMark : public Entity {
    CAD_RX_DECLARE(RegisteredMark)
};
CAD_RX_DEFINE_FULL(RegisteredMark, Entity, "REGMARK", "REGMARKAPP", 25, 1, 1023, new RegisteredMark)

class RenamedMark : public Entity {
    CAD_RX_DECLARE(RenamedMark)
};
// Its application name "RENMARKAPP" is the one the save-name callback appends to.
CAD_RX_DEFINE_FULL(RenamedMark, Entity, "RENMARK", "RENMARKAPP", 25, 0, 0, new RenamedMark)

class MarkParent : public Entity {
    CAD_RX_DECLARE(MarkParent)
};
// MarkParent and MarkChild use the shorter define and exist only so the parent can be registered
// anew under a registered child.
CAD_RX_DEFINE(MarkParent, Entity, "MARKPARENT")

class MarkChild : public MarkParent {
    CAD_RX_DECLARE(MarkChild)
};
CAD_RX_DEFINE(MarkChild, MarkParent, "MARKCHILD")

namespace {

// Every message the fatal hook receives is appended here, so a test can check that "Class
// mismatch" was raised without the process stopping; it is cleared in SetUp and again before each
// mismatch case.
std::vector<std::string> fatalMessages;
void keepFatal(const std::string& message) {
    fatalMessages.push_back(message);
}

class ClassRegistryTest : public ::testing::Test {
protected:
    void SetUp() override {
        fatalMessages.clear();
        // Without this hook a mismatch ends the process, as the death test shows; the previous
        // hook is kept so TearDown can put it back.
        m_previous = setFatalHook(&keepFatal);
    }
    void TearDown() override {
        setFatalHook(m_previous);
        // Uninits each class any test here registers, so the next test's first rxInit makes a
        // fresh descriptor. Without this, RenamedMark registered earlier without a callback would
        // stand, and the callback test would fail.
        for (void (*uninit)() :
             {&RegisteredMark::rxUninit, &RenamedMark::rxUninit, &MarkChild::rxUninit, &MarkParent::rxUninit})
            uninit();
    }
    ClassRegistry& registry = ClassRegistry::instance();

private:
    FatalHook m_previous = nullptr;
};

// Makes the same type as the registered factory but is a different function, so the "factory" case
// differs in the factory's address alone.
RxObject* otherFactory() {
    return new RegisteredMark;
}

TEST_F(ClassRegistryTest, RegisteringAgainKeepsTheFirstDescriptorWithItsValues) {
    ASSERT_EQ(RegisteredMark::rxInit(), Status::Ok);
    RxClass* first = RegisteredMark::desc();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(RegisteredMark::rxInit(), Status::Ok);
    Status status = Status::NotApplicable;
    // The status starts as NotApplicable so that reading Ok proves registerClass wrote it; the
    // descriptor's own info under the same parent returns the existing descriptor.
    EXPECT_EQ(registry.registerClass(first->info(), Entity::desc(), &status), first);
    EXPECT_EQ(status, Status::Ok);
    EXPECT_EQ(RegisteredMark::desc(), first);
    EXPECT_TRUE(fatalMessages.empty());

    EXPECT_EQ(registry.find("RegisteredMark"), first);
    const std::vector<RxClass*> all = registry.classes();
    // The second registration leaves one entry, not two.
    EXPECT_EQ(std::ranges::count(all, first), 1);
    EXPECT_EQ(first->parent(), Entity::desc());
    EXPECT_EQ(first->dxfName(), "REGMARK");
    EXPECT_EQ(first->appName(), "REGMARKAPP");
    EXPECT_EQ(first->dwgVersion(), 25);
    EXPECT_EQ(first->maintenanceVersion(), 1);
    EXPECT_EQ(first->proxyFlags(), 1023);
    EXPECT_FALSE(first->isBuiltIn());
    RxObject* made = first->create();
    EXPECT_NE(rxCast<RegisteredMark>(made), nullptr);
    delete made;
}

TEST_F(ClassRegistryTest, AnotherDescriptorUnderARegisteredNameIsAClassMismatch) {
    ASSERT_EQ(RegisteredMark::rxInit(), Status::Ok);
    RxClass* first = RegisteredMark::desc();
    // Each case changes exactly one thing, either one info field or the parent (DbObject instead
    // of Entity), so each difference alone must be refused.
    struct Case {
        const char* what;
        void (*change)(RxClassInfo&);
        RxClass* parent;
    };
    const Case cases[] = {
        {"DXF name", [](RxClassInfo& i) { i.dxfName = "OTHER"; }, Entity::desc()},
        {"application name", [](RxClassInfo& i) { i.appName = "OTHER"; }, Entity::desc()},
        {"DWG version", [](RxClassInfo& i) { i.dwgVersion = 24; }, Entity::desc()},
        {"maintenance version", [](RxClassInfo& i) { i.maintenanceVersion = 0; }, Entity::desc()},
        {"proxy flags", [](RxClassInfo& i) { i.proxyFlags = 1; }, Entity::desc()},
        {"factory", [](RxClassInfo& i) { i.factory = &otherFactory; }, Entity::desc()},
        {"parent", [](RxClassInfo&) {}, DbObject::desc()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        fatalMessages.clear();
        RxClassInfo info = first->info();
        c.change(info);
        // The status starts as Ok so that DuplicateKey shows the refusal wrote it.
        Status status = Status::Ok;
        EXPECT_EQ(registry.registerClass(info, c.parent, &status), nullptr);
        EXPECT_EQ(status, Status::DuplicateKey);
        EXPECT_EQ(fatalMessages, std::vector<std::string>{"Class mismatch"});
        // A refused registration leaves the first descriptor in place with its values unchanged.
        EXPECT_EQ(registry.find("RegisteredMark"), first);
        EXPECT_EQ(first->dxfName(), "REGMARK");
    }
}

TEST_F(ClassRegistryTest, RegisteringAFreshDescriptorOverAnotherIsAClassMismatch) {
    ASSERT_EQ(RegisteredMark::rxInit(), Status::Ok);
    RxClass* first = RegisteredMark::desc();
    // Another module's descriptor of that name: taken out and a different one put in its place.
    RxClassInfo other = first->info();
    other.proxyFlags = 0;
    ASSERT_EQ(registry.removeClass(first), Status::Ok);
    RxClass* foreign = registry.registerClass(other, Entity::desc());
    ASSERT_NE(foreign, nullptr);
    // The class's own rxInit now meets the foreign descriptor under its name, so it returns
    // DuplicateKey and raises one fatal message.
    EXPECT_EQ(RegisteredMark::rxInit(), Status::DuplicateKey);
    EXPECT_EQ(fatalMessages, std::vector<std::string>{"Class mismatch"});
    EXPECT_EQ(registry.find("RegisteredMark"), foreign);
    // Removing through the stale descriptor leaves the other module's class alone.
    EXPECT_EQ(registry.removeClass(first), Status::KeyNotFound);
    EXPECT_EQ(registry.find("RegisteredMark"), foreign);
    // Removed here because a foreign descriptor left under this name would make
    // RegisteredMark::rxInit a mismatch in later tests, as shown above.
    EXPECT_EQ(registry.removeClass(foreign), Status::Ok);
}

TEST_F(ClassRegistryTest, ByDefaultAClassMismatchStopsTheProcess) {
    ASSERT_EQ(RegisteredMark::rxInit(), Status::Ok);
    RxClassInfo other = RegisteredMark::desc()->info();
    other.dxfName = "OTHER";
    // With no hook, the fatal path ends the process. EXPECT_DEATH runs the call in a child process
    // and matches "Class mismatch" in its output. TearDown restores the saved hook.
    setFatalHook(nullptr);
    EXPECT_DEATH(registry.registerClass(other, Entity::desc()), "Class mismatch");
}

// Appends an underscore and the save version to the name it is given; for example, "RENMARKAPP"
// with version 24 gives "RENMARKAPP_24".
void appendVersion(const RxClass*, std::string& appName, int saveVersion) {
    appName += "_" + std::to_string(saveVersion);
}

TEST_F(ClassRegistryTest, TheApplicationNameCallbackNamesTheApplicationForASave) {
    ASSERT_EQ(RenamedMark::rxInit(&appendVersion), Status::Ok);
    EXPECT_EQ(RenamedMark::desc()->appNameCallback(), &appendVersion);
    EXPECT_EQ(RenamedMark::desc()->appNameForSave(24), "RENMARKAPP_24");
    // The callback applies only to appNameForSave; the stored application name stays as
    // registered.
    EXPECT_EQ(RenamedMark::desc()->appName(), "RENMARKAPP");
    // Registered again through either form, the first registration stands.
    EXPECT_EQ(RenamedMark::rxInit(), Status::Ok);
    EXPECT_EQ(RenamedMark::desc()->appNameCallback(), &appendVersion);
    EXPECT_TRUE(fatalMessages.empty());
    EXPECT_EQ(RegisteredMark::rxInit(), Status::Ok);
    // A class registered without a callback saves under its plain application name.
    EXPECT_EQ(RegisteredMark::desc()->appNameForSave(24), "REGMARKAPP");
}

TEST_F(ClassRegistryTest, RebuildingTheHierarchyLinksClassesToTheirParentRegisteredAnew) {
    ASSERT_EQ(MarkParent::rxInit(), Status::Ok);
    ASSERT_EQ(MarkChild::rxInit(), Status::Ok);
    RxClass* oldParent = MarkParent::desc();
    // Registering the parent anew makes a new descriptor, while the child still points at the old
    // one until the hierarchy is rebuilt.
    MarkParent::rxUninit();
    ASSERT_EQ(MarkParent::rxInit(), Status::Ok);
    ASSERT_NE(MarkParent::desc(), oldParent);
    EXPECT_EQ(MarkChild::desc()->parent(), oldParent);

    // Rebuilding relinks each class to the descriptor now registered under its parent's name.
    registry.rebuildHierarchy();
    EXPECT_EQ(MarkChild::desc()->parent(), MarkParent::desc());
    MarkChild child;
    EXPECT_TRUE(child.isKindOf(MarkParent::desc()));
    EXPECT_TRUE(child.isKindOf(Entity::desc()));
    // The built-in chain from Entity up to DbObject is unchanged by the rebuild.
    EXPECT_EQ(Entity::desc()->parent(), DbObject::desc());
}

TEST_F(ClassRegistryTest, DeletingADescriptorTakesItsNameOutOfTheDictionary) {
    ASSERT_EQ(RegisteredMark::rxInit(), Status::Ok);
    RxClass* first = RegisteredMark::desc();
    // Made while the class is registered, so isA is captured before removal.
    const RegisteredMark madeBefore;
    RegisteredMark::rxUninit();
    // Objects made before keep their class, which is no longer registered.
    EXPECT_EQ(madeBefore.isA(), first);
    EXPECT_EQ(first->name(), "RegisteredMark");
    EXPECT_EQ(registry.find("RegisteredMark"), nullptr);
    EXPECT_EQ(registry.findByDxfName("REGMARK"), nullptr);
    EXPECT_EQ(std::ranges::count(registry.classes(), first), 0);
    // Removing by name after the class is already gone reports KeyNotFound and raises no fatal
    // message.
    EXPECT_EQ(registry.removeClass("RegisteredMark"), Status::KeyNotFound);
    // Registered anew, it is a new descriptor without a mismatch.
    ASSERT_EQ(RegisteredMark::rxInit(), Status::Ok);
    // A fresh descriptor replaces the removed one, so pointers held from before are stale.
    EXPECT_NE(RegisteredMark::desc(), first);
    EXPECT_EQ(registry.find("RegisteredMark"), RegisteredMark::desc());
    EXPECT_TRUE(fatalMessages.empty());
}

} // namespace
