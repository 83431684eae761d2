/*
 * Keeps the word-processor service as one process-wide Service record: whether starting is
 * allowed, the running instances, held alive through shared pointers, and the print log. Instances
 * join the list in start and leave it in quit; reset quits each one and restores the starting
 * state, and is registered as the host service's reset hook. New document names come from
 * firstFreeName, which asks nameTaken across every document of every running instance.
 */
#include "office/WordApplication.h"

#include "office/OutputFolder.h"
#include "os/Files.h"
#include "shared/CommandLine.h"
#include "shared/HostServices.h"

#include <algorithm>

namespace office {

namespace {

struct Service {
    bool available = true;
    std::vector<std::shared_ptr<WordApplication>> running;
    std::vector<WordApplication::Printed> printed;
};

Service& service() {
    static Service instance;
    return instance;
}

bool nameTaken(const std::string& name) {
    for (const auto& application : service().running) {
        WordDocuments& documents = application->documents();
        for (int i = 1; i <= documents.count(); ++i)
            if (documents.item(i)->name() == name)
                return true;
    }
    return false;
}

} // namespace

std::shared_ptr<WordDocument> WordDocuments::item(int index) const {
    // Positions run from 1 to count(); 0 and count() + 1 both give null.
    if (index < 1 || index > count())
        return nullptr;
    return m_documents[static_cast<std::size_t>(index - 1)];
}

std::shared_ptr<WordDocument> WordDocuments::add(const std::string& templateName, bool newTemplate,
                                                 WordDocumentType type, std::string& error) {
    // The type is checked before the template, so a non-blank type is refused even when the
    // template is also missing.
    if (type != WordDocumentType::Blank) {
        error = "Only blank documents can be made.";
        return nullptr;
    }
    if (!templateName.empty() && !os::pathExists(templateName)) {
        error = "The template " + templateName + " cannot be found.";
        return nullptr;
    }
    // A template takes the Template series and a .dotx file, a document the Document series and
    // .docx, each numbered from 1 past names in use and files in the output folder.
    const std::string name = newTemplate ? firstFreeName("Template", ".dotx", nameTaken)
                                         : firstFreeName("Document", ".docx", nameTaken);
    auto document = std::make_shared<WordDocument>(name, templateName, newTemplate);
    m_documents.push_back(document);
    // m_active is weak, so after close() the active document no longer exists and activeDocument()
    // gives null.
    m_application.m_active = document;
    // An invisible application shows its documents later, when setVisible(true) is called.
    if (m_application.visible())
        m_application.showDocument(*document);
    return document;
}

std::shared_ptr<WordApplication> WordApplication::start() {
    if (!service().available)
        return nullptr;
    // The constructor is private, so make_shared cannot call it and the object is built with new.
    std::shared_ptr<WordApplication> application(new WordApplication());
    // The service list holds a strong reference, so the instance lives until quit() removes it
    // even when the caller lets go.
    service().running.push_back(application);
    return application;
}

const std::vector<std::shared_ptr<WordApplication>>& WordApplication::runningInstances() {
    return service().running;
}

void WordApplication::setServiceAvailable(bool available) {
    service().available = available;
}

bool WordApplication::serviceAvailable() {
    return service().available;
}

const std::vector<WordApplication::Printed>& WordApplication::printedDocuments() {
    return service().printed;
}

void WordApplication::recordPrint(const WordDocument& document) {
    // The paragraphs are copied into the record, so later typing does not change what was printed.
    service().printed.push_back({document.name(), document.paragraphs()});
}

void WordApplication::reset() {
    // Each quit() removes its own instance from the list, so the loop ends once all have quit.
    while (!service().running.empty()) {
        const auto application = service().running.front(); // quit() drops the list's reference
        application->quit();
    }
    service().printed.clear();
    service().available = true;
}

void WordApplication::setVisible(bool visible) {
    // Documents are shown only on the change from hidden to visible, so two calls to
    // setVisible(true) show them once.
    if (visible && !m_visible) {
        m_visible = true;
        for (int i = 1; i <= m_documents.count(); ++i)
            showDocument(*m_documents.item(i));
    }
    m_visible = visible;
}

void WordApplication::showDocument(WordDocument& document) {
    // A failed show is reported but not returned: callers of setVisible and add get no error from
    // it.
    if (Outcome shown = document.show(); !shown)
        shared::CommandLine::instance().print("\nThe document " + document.name() +
                                              " cannot be shown: " + shown.error);
}

Outcome WordApplication::typeText(const std::string& text) {
    const std::shared_ptr<WordDocument> document = activeDocument();
    if (!document)
        return Outcome::failure("No document is open.");
    return document->typeText(text);
}

void WordApplication::quit() {
    m_documents.close();
    m_visible = false;
    m_running = false;
    // Only this instance is removed, matched by address; other instances keep running.
    std::erase_if(service().running, [this](const auto& application) { return application.get() == this; });
}

namespace {

// Registration runs when statics are initialised, so the host can reset the word processor through
// reset without calling into this file; the snapshot hook is shared::noSnapshot.
[[maybe_unused]] const bool kRegistered = shared::registerHostService({
    .name = "word processor",
    .order = 111,
    .reset = &WordApplication::reset,
    .snapshot = shared::noSnapshot,
});

} // namespace

} // namespace office
