/*
 * Checks how the command reactor reacts to command names. Copy and clipboard commands switch
 * dragging off with fent_setauto and set the copy flag until the command ends, is cancelled or
 * fails. Save commands set the save flag and leave dragging alone. Names that only contain those
 * words, such as COPYBASE, QSAVEX or SAVETIME, change nothing. Names match whatever their case and
 * with or without a leading underscore. Attaching twice leaves one reactor with the editor.
 */
#include "entities/lines/swap/CCmdReactor.h"

#include "entities/trays/equipref/FNCRef.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

using namespace pardel;

// These are the three ways a command can finish; finish routes each to its reactor call, so every
// case is tested with every ending.
enum class Over { Ended, Cancelled, Failed };

void finish(CCmdReactor& reactor, Over how, const std::string& name) {
    switch (how) {
    case Over::Ended:
        reactor.commandEnded(name);
        break;
    case Over::Cancelled:
        reactor.commandCancelled(name);
        break;
    case Over::Failed:
        reactor.commandFailed(name);
        break;
    }
}

TEST(CCmdReactorTest, CopyCommandsSwitchDraggingOffWhileTheyRunWhateverTheEnd) {
    for (const char* name : {"CO", "_COPY", "copy", "CopyClip", "PASTECLIP", "cutclip"}) {
        for (Over how : {Over::Ended, Over::Cancelled, Over::Failed}) {
            CCmdReactor reactor;
            // Dragging is switched on first, so the check below sees the command's start switch it
            // off.
            fent_setauto(true);
            reactor.commandWillStart(name);
            EXPECT_FALSE(fent_getauto()) << name;
            EXPECT_TRUE(reactor.copyFlag()) << name;
            EXPECT_FALSE(reactor.saveFlag()) << name;
            // Switched on at the end even when it was off before the command.
            fent_setauto(false);
            finish(reactor, how, name);
            EXPECT_TRUE(fent_getauto()) << name;
            EXPECT_FALSE(reactor.copyFlag()) << name;
        }
    }
}

TEST(CCmdReactorTest, SaveCommandsSetTheSaveFlagWhileTheyRun) {
    for (const char* name : {"SAVE", "_save", "_QSAVE", "qsave", "SAVEAS", "_SAVEAS"}) {
        for (Over how : {Over::Ended, Over::Cancelled, Over::Failed}) {
            CCmdReactor reactor;
            fent_setauto(false);
            reactor.commandWillStart(name);
            EXPECT_TRUE(reactor.saveFlag()) << name;
            EXPECT_FALSE(reactor.copyFlag()) << name;
            finish(reactor, how, name);
            EXPECT_FALSE(reactor.saveFlag()) << name;
            EXPECT_FALSE(fent_getauto()) << "a save leaves the dragging switch alone: " << name;
        }
    }
    // Dragging is put back on for the tests that follow, since the switch is shared state outside
    // any reactor.
    fent_setauto(true);
}

TEST(CCmdReactorTest, OtherCommandsChangeNothing) {
    for (const char* name : {"COPYBASE", "MOVE", "SAVETIME", "QSAVEX", ""}) {
        CCmdReactor reactor;
        fent_setauto(false);
        reactor.commandWillStart(name);
        reactor.commandEnded(name);
        EXPECT_FALSE(reactor.copyFlag()) << name;
        EXPECT_FALSE(reactor.saveFlag()) << name;
        EXPECT_FALSE(fent_getauto()) << name;
    }
    fent_setauto(true);
}

TEST(CCmdReactorTest, AttachAddsOneReactorToTheEditorAndDetachRemovesIt) {
    // This holds a reference to the editor's live list, so the counts below see the reactors as
    // they are at each point.
    const auto& reactors = cad::EditorEvents::instance().reactors();
    attachCommandReactor();
    attachCommandReactor();
    ASSERT_NE(commandReactor(), nullptr);
    EXPECT_EQ(std::count(reactors.begin(), reactors.end(), commandReactor()), 1);
    CCmdReactor* attached = commandReactor();
    detachCommandReactor();
    EXPECT_EQ(commandReactor(), nullptr);
    // Detaching both takes the reactor off the editor and resets commandReactor to null.
    EXPECT_EQ(std::count(reactors.begin(), reactors.end(), attached), 0);
}

} // namespace
