#include "hostapp/session/HostLoop.h"

#include "cad/DrawingDump.h"
#include "cad/DrawingFile.h"
#include "hostapp/commands/GripEditing.h"
#include "hostapp/display/DisplayUpdate.h"
#include "hostapp/editor/PointerDirectives.h"
#include "hostapp/editor/SetVarCommand.h"
#include "hostapp/editor/SysVarTable.h"
#include "hostapp/session/ApplicationLoad.h"
#include "hostapp/session/CommandStack.h"
#include "hostapp/session/DocumentManager.h"
#include "hostapp/session/DrawingCommands.h"
#include "hostapp/session/DrawingSaves.h"
#include "hostapp/session/DumpSections.h"
#include "hostapp/session/FrameDirectives.h"
#include "hostapp/session/HandlerFailure.h"
#include "hostapp/session/LispFunctions.h"
#include "hostapp/session/ModuleLoader.h"
#include "hostapp/session/ServiceDirective.h"
#include "os/CleanupFailure.h"
#include "os/Files.h"
#include "shared/Blanks.h"
#include "shared/CommandLine.h"
#include "shared/ScriptParser.h"
#include "ui/dialog/Dialog.h"
#include "ui/dialog/ModelessDialogs.h"
#include "ui/frame/PaletteActions.h"

#include <algorithm>
#include <exception>
#include <functional>
#include <new>

namespace cad {

namespace {

std::string quoted(const std::string& text) {
    return "\"" + text + "\"";
}

std::string withStatus(const std::string& message, Status status) {
    return message + " (status " + std::to_string(statusNumber(status)) + ")";
}

// Says that neither the host nor a loaded module defines the command, which modules are loaded,
// and how another is loaded.
std::string unknownCommand(const std::string& name) {
    std::string loaded;
    for (const std::string& module : ModuleLoader::instance().loadedModules())
        loaded += (loaded.empty() ? "" : ", ") + module;
    return "unknown command " + quoted(name) + ": neither the host nor a loaded module defines it (loaded: " +
           (loaded.empty() ? "none" : loaded) +
           "); a module is loaded from the module folder with (arxload \"NAME.arx\")";
}

std::string directiveText(const shared::InputItem& item) {
    std::string text = "(" + item.text;
    for (const std::string& arg : item.args)
        text += " " + quoted(arg);
    return text + ")";
}

// Holds the current document's write lock while a command runs; commands run without a lock when no
// document is open.
class CommandLock {
public:
    explicit CommandLock(std::string_view command)
        : m_document(DocumentManager::instance().currentDocument()), m_command(command) {
        m_status = m_document ? m_document->lock(DocLockMode::Write, m_command) : Status::Ok;
    }
    // The lock is given back whatever the reactors hearing of it do. By then the command's work is
    // done and kept: memory running out as they hear of it does not fail the line, which would say
    // the drawing was left as it was; any other throw of theirs does.
    ~CommandLock() {
        if (m_document && m_status == Status::Ok)
            os::cleanUp([this] {
                try {
                    m_document->unlock(m_command);
                } catch (const std::bad_alloc&) {
                }
            });
    }
    CommandLock(const CommandLock&) = delete;
    CommandLock& operator=(const CommandLock&) = delete;
    Status status() const { return m_status; }

private:
    Document* m_document;
    std::string m_command;
    Status m_status;
};

// Called while a throw is handled: what a user reads after the name of the work that threw (a
// command, a grip edit), whose changes were undone.
std::string notCompleted() {
    std::string why;
    try {
        throw;
    } catch (const std::bad_alloc&) {
        why = ": there is not enough memory for it";
    } catch (const std::exception& error) {
        why = std::string(": ") + error.what();
    } catch (...) {
    }
    return " could not be completed" + why + "; the drawing is left as it was";
}

} // namespace

bool HostLoop::s_quit = false;

void HostLoop::requestQuit() {
    s_quit = true;
}

std::optional<HostFailure> HostLoop::run() {
    s_quit = false;
    shared::InputQueue& queue = shared::InputQueue::instance();
    shared::InputItem item;
    for (;;) {
        if (s_quit)
            return std::nullopt;
        bool more = false;
        std::optional<HostFailure> failure;
        // Between lines, typing the texts sent and taking the next line may run out of memory too:
        // the line fails as one whose work threw, and a further run goes on after it.
        try {
            failure = runNext(queue, item, more);
        } catch (...) {
            return HostFailure{item.line, workOf(item) + notCompleted()};
        }
        if (failure || !more)
            return failure;
    }
}

std::optional<HostFailure> HostLoop::runNext(shared::InputQueue& queue, shared::InputItem& item, bool& more) {
    item = shared::InputItem{};
    // Texts sent while nothing ran (by a test, a notification outside the loop) come first.
    typeSentStrings();
    more = queue.next(item);
    std::optional<std::string> failure = more ? runItem(item) : std::nullopt;
    // A step the user interface refused while the item ran (a dialog action that a command's
    // dialog, a modeless dialog or a palette could not take) ended the input there: its own line
    // fails, whatever the item made of the cancels that followed.
    if (std::optional<shared::RefusedInput> refused = queue.takeRefusal()) {
        typeSentStrings();
        return HostFailure{refused->line, std::move(refused->message)};
    }
    if (failure) {
        typeSentStrings();
        return HostFailure{item.line, std::move(*failure)};
    }
    return std::nullopt;
}

// What a line of input did, for the message that it could not be completed.
std::string HostLoop::workOf(const shared::InputItem& item) {
    switch (item.kind) {
    case shared::InputKind::Text:
        return "command " + quoted(std::string(shared::trimBlanks(item.text)));
    case shared::InputKind::DialogAction:
        return "the action " + quoted(item.args.front() + " " + item.args[1]);
    case shared::InputKind::Directive:
        if (item.directive == shared::Directive::Grip)
            return "the grip edit of " + quoted(item.args.at(0));
        return directiveText(item);
    case shared::InputKind::Cancel:
        break;
    }
    return "the input";
}

std::optional<std::string> HostLoop::runItem(const shared::InputItem& item) {
    // Whatever the line runs, a throw in it (memory running out, also on a scope's way out) must
    // not take the host down: what the line changed is undone where it runs as a command or as one
    // change (runAsOneChange), and the line fails saying so.
    os::forgetCleanupFailure();
    try {
        // What one line of input runs (a command, opening a drawing) looks at each settings file's
        // stamp once, however many keys it reads; a file this process writes meanwhile is looked at
        // again.
        std::optional<std::string> failure;
        {
            const os::StampBatch stamps;
            failure = runItemWork(item);
        }
        os::rethrowCleanupFailure();
        return failure;
    } catch (...) {
        os::forgetCleanupFailure();
        return workOf(item) + notCompleted();
    }
}

std::optional<std::string> HostLoop::runItemWork(const shared::InputItem& item) {
    switch (item.kind) {
    case shared::InputKind::Text: {
        const std::string name(shared::trimBlanks(item.text));
        if (name.empty())
            return std::nullopt;
        if (m_echo && item.echo)
            shared::CommandLine::instance().print("\nCommand: " + name);
        return runCommand(name);
    }
    case shared::InputKind::Cancel:
        return std::nullopt;
    case shared::InputKind::DialogAction:
        // With no modal dialog open, the user acts on a shown modeless dialog that has the control,
        // else on the shown palette sets; an action they refuse refuses the input, which fails the
        // line. A module's handler that throws must not take the host down; the script stops there.
        try {
            CommandStack::instance().takeFailedAction();
            runAsOneChange("DIALOG_ACTION", [&] {
                if (ui::Dialog* dialog = ui::modelessDialogFor(item))
                    dialog->performUserAction(item);
                else
                    ui::performPaletteAction(item);
                return true;
            });
            // A handler that took the action and failed (its output not written, say) has said why.
            if (CommandStack::instance().takeFailedAction())
                return workOf(item) + " failed";
            return std::nullopt;
        } catch (...) {
            return handlerFailure("the palette's handler failed");
        }
    case shared::InputKind::Directive:
        if (m_echo)
            shared::CommandLine::instance().print("\nCommand: " + directiveText(item));
        return runDirective(item);
    }
    return std::nullopt;
}

std::optional<std::string> HostLoop::runCommand(const std::string& name) {
    CommandStack& stack = CommandStack::instance();
    std::optional<std::string> failure;
    if (stack.lookup(name)) {
        failure = runLocked(name);
    } else if (SysVarTable::instance().isDefined(name)) {
        // A system variable's name typed as a command asks for its new value, as SETVAR does.
        const VariableTypedAsCommand typed(name);
        failure = runLocked(kSetVarCommand);
    } else {
        return unknownCommand(name);
    }
    // What had to wait for the command to release its drawing (closing it) runs now.
    for (const std::function<void()>& action : stack.takeAfterCommand())
        action();
    return failure;
}

std::optional<std::string> HostLoop::runLocked(const std::string& name) {
    CommandStack& stack = CommandStack::instance();
    const CommandLock lock(stack.lookup(name)->globalName);
    if (lock.status() != Status::Ok)
        return withStatus("the drawing cannot be locked for command " + quoted(name), lock.status());
    // A command that throws must not take the host down: what it changed is undone (as the
    // command stack abandons it) and the script stops there, saying so.
    try {
        const Status status = stack.invoke(name);
        if (status != Status::Ok)
            return withStatus("command " + quoted(name) + " cannot run", status);
    } catch (...) {
        return "command " + quoted(name) + notCompleted();
    }
    if (stack.lastOutcome() == CommandOutcome::Failed)
        return "command " + quoted(name) + " failed";
    return std::nullopt;
}

std::optional<std::string> HostLoop::runDirective(const shared::InputItem& item) {
    DocumentManager& documents = DocumentManager::instance();
    ModuleLoader& loader = ModuleLoader::instance();
    Document* current = documents.currentDocument();
    const std::string arg = item.args.empty() ? std::string() : item.args.front();

    switch (item.directive) {
    case shared::Directive::New:
        newDrawing();
        return std::nullopt;
    case shared::Directive::Open: {
        std::string path;
        Status status = Status::Ok;
        // A reading or drawing that throws must not take the host down: no drawing opens.
        try {
            status = openDrawing(arg, path);
        } catch (...) {
            return "opening drawing " + quoted(path) + notCompleted();
        }
        if (status != Status::Ok)
            return "cannot open drawing " + quoted(path) + fileStatusText(status);
        return std::nullopt;
    }
    case shared::Directive::Save:
    case shared::Directive::SaveAs: {
        // The directives run the save commands, the file name typed at SAVEAS's prompt.
        if (!current)
            return "no drawing is open to save";
        if (item.directive == shared::Directive::Save && current->isUntitled())
            return "drawing " + quoted(current->fileName()) + " has no file yet: use (saveas \"file\")";
        const bool saveAs = item.directive == shared::Directive::SaveAs;
        if (saveAs)
            shared::InputQueue::instance().pushFront({shared::InputItem::typed(arg)});
        const std::string path = saveAs ? typedDrawingPath(arg) : current->fileName();
        setLastCommandSaveStatus(Status::Ok);
        if (std::optional<std::string> failure = runCommand(saveAs ? "SAVEAS" : "QSAVE")) {
            const Status status = lastCommandSaveStatus();
            return status == Status::Ok ? *failure
                                        : "cannot save drawing " + quoted(path) + fileStatusText(status);
        }
        return std::nullopt;
    }
    case shared::Directive::AutoSave: {
        if (!current)
            return "no drawing is open to save";
        const Status status = autoSave(*current);
        if (status != Status::Ok)
            return "cannot write the automatic save file " + quoted(autoSaveFileName(*current)) +
                   fileStatusText(status);
        return std::nullopt;
    }
    case shared::Directive::FailSave: {
        int step = 0;
        try {
            step = std::stoi(arg);
        } catch (const std::exception&) {
            step = 0;
        }
        if (step <= 0)
            return "(failsave) takes a step number from 1";
        DrawingFileWriter::failNextWriteAt(step);
        return std::nullopt;
    }
    case shared::Directive::Close: {
        if (!current)
            return "no drawing is open to close";
        const Status status = documents.closeDocument(current);
        if (status != Status::Ok)
            return withStatus("cannot close drawing " + quoted(current->fileName()), status);
        return std::nullopt;
    }
    case shared::Directive::ArxLoad: {
        const Status status = loader.load(arg);
        if (status != Status::Ok) {
            const std::string& offered = loader.lastFolderListing();
            return withStatus("cannot load module " + quoted(arg) + ": " + loader.lastError(), status) +
                   (offered.empty() ? "" : "; " + offered);
        }
        return std::nullopt;
    }
    case shared::Directive::ArxUnload: {
        const Status status = loader.unload(arg);
        if (status != Status::Ok)
            return withStatus("cannot unload module " + quoted(arg), status);
        return std::nullopt;
    }
    case shared::Directive::Select:
        return selectDirective(arg);
    case shared::Directive::RightClick:
        return rightClickDirective(arg);
    case shared::Directive::DblClick:
        return doubleClickDirective(arg);
    case shared::Directive::ReadOnly:
        if (!current)
            return "no drawing is open to make read-only";
        current->setReadOnly(true);
        return std::nullopt;
    case shared::Directive::Grip:
        if (!current)
            return "no drawing is open to grip in";
        return moveEntityGrip(*current->database(), item.args.at(0), item.args.at(1), item.args.at(2));
    case shared::Directive::Panes:
        return listPanesDirective();
    case shared::Directive::PaneClick:
        return clickPaneDirective(item.args.at(0), item.args.at(1));
    case shared::Directive::HostPane:
        return hostPaneDirective(arg);
    case shared::Directive::Palettes:
        return listPalettesDirective();
    case shared::Directive::PaletteTab:
        return paletteTabDirective(item.args.at(0), item.args.at(1));
    case shared::Directive::Bar:
        return barActionDirective(item);
    case shared::Directive::Activate: {
        std::string path;
        const Status status = activateDrawing(arg, path);
        if (status != Status::Ok)
            return withStatus("cannot make drawing " + quoted(path) + " current", status);
        return std::nullopt;
    }
    case shared::Directive::LoadApplication:
        return loadApplicationDirective(arg);
    case shared::Directive::Dump:
        if (!current)
            return "no drawing is open to dump";
        shared::CommandLine::instance().print("\n[dump]\n" + dumpDrawing(*current->database()) +
                                              DumpSections::instance().text(*current->database()) +
                                              "[end dump]");
        return std::nullopt;
    case shared::Directive::LispCall:
        // The function a module defined may change the drawing: undone whole when it throws.
        return runAsOneChange("LISP_CALL", [&] { return runLispCall(item.args); });
    case shared::Directive::Service:
        return serviceDirective(item.args.at(0), item.args.at(1));
    }
    return std::nullopt;
}

// The texts sent to execute are typed at the idle prompt, in the order they were sent, ahead of the
// script but behind sent texts still waiting there. A text for a document that is not current is
// typed once the document is: at once when its call asked to activate it, else when another step
// activates it. An escape typed at the idle prompt cancels nothing and is used up there, so it never
// takes a script's answer.
void HostLoop::typeSentStrings() {
    CommandStack& stack = CommandStack::instance();
    DocumentManager& documents = DocumentManager::instance();
    std::vector<shared::InputItem> typed;
    std::vector<SentString> waiting;
    for (SentString& sent : stack.takeSentStrings()) {
        const std::vector<Document*> open = documents.documents();
        if (sent.document && std::ranges::find(open, sent.document) == open.end())
            continue; // closed since it was sent
        if (sent.document && sent.document != documents.currentDocument() &&
            (!sent.activate || documents.activateDocument(sent.document) != Status::Ok)) {
            waiting.push_back(std::move(sent));
            continue;
        }
        for (shared::InputItem& item : shared::parseKeyboardText(sent.text)) {
            item.echo = sent.echo;
            typed.push_back(std::move(item));
        }
    }
    stack.putBackSentStrings(std::move(waiting));
    shared::InputQueue::instance().pushSent(std::move(typed));
}

} // namespace cad
