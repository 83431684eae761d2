#pragma once
// The word-processor application as automation sees it: instances that are started, their
// visibility and window state, their open documents and the selection where text is typed. A
// document the user can see is a real .docx file in the output folder ("Document1.docx", ...; a
// name whose file exists there already is skipped, so no file is ever overwritten), written again
// as text is typed into it.

#include "office/WordDocument.h"

#include <memory>
#include <string>
#include <vector>

namespace office {

class WordApplication;

// The window state of the application (Application.WindowState).
enum class WordWindowState { Normal = 0, Maximized = 1, Minimized = 2 };

// The open documents of one instance.
class WordDocuments {
public:
    explicit WordDocuments(WordApplication& application) : m_application(application) {}

    int count() const { return static_cast<int>(m_documents.size()); }
    // The document at a 1-based position; null outside.
    std::shared_ptr<WordDocument> item(int index) const;

    // A new document (Documents.Add): on the normal template ("") or a template file that exists,
    // as a document or (newTemplate) as a template, of a type; it becomes the active document. Only
    // blank documents are made; null, with the reason, for another type or a template not found.
    // The template's own contents are not read: the new document starts empty.
    std::shared_ptr<WordDocument> add(const std::string& templateName, bool newTemplate,
                                      WordDocumentType type, std::string& error);
    // Closes every document without saving.
    void close() { m_documents.clear(); }

private:
    WordApplication& m_application;
    std::vector<std::shared_ptr<WordDocument>> m_documents;
};

class WordApplication {
public:
    // Starts a new, invisible instance; null when the word-processor service cannot be created.
    static std::shared_ptr<WordApplication> start();
    // The instances running now, oldest first.
    static const std::vector<std::shared_ptr<WordApplication>>& runningInstances();
    // Whether new instances can be started (the service is installed); true at start.
    static void setServiceAvailable(bool available);
    static bool serviceAvailable();
    // Every document printed, in order: its name and its paragraphs at the time.
    struct Printed {
        std::string document;
        std::vector<std::string> paragraphs;
        bool operator==(const Printed&) const = default;
    };
    static const std::vector<Printed>& printedDocuments();
    // Quits every running instance, forgets what was printed and makes the service available again.
    static void reset();

    WordApplication(const WordApplication&) = delete;
    WordApplication& operator=(const WordApplication&) = delete;

    bool visible() const { return m_visible; }
    // Showing the application shows each of its documents (WordDocument::show); a document that
    // cannot be shown is reported on the command line.
    void setVisible(bool visible);
    WordWindowState windowState() const { return m_windowState; }
    void setWindowState(WordWindowState state) { m_windowState = state; }
    WordDocuments& documents() { return m_documents; }
    // The document the selection is in: the one made last; null without one.
    std::shared_ptr<WordDocument> activeDocument() const { return m_active.lock(); }
    // Selection.TypeText: types the text at the insertion point of the active document; a failure
    // without a document, as no selection exists then.
    Outcome typeText(const std::string& text);

    // Closes every document without saving and ends the instance.
    void quit();
    bool running() const { return m_running; }

private:
    friend class WordDocuments;
    friend class WordDocument;
    WordApplication() : m_documents(*this) {}
    void showDocument(WordDocument& document);
    static void recordPrint(const WordDocument& document);

    WordDocuments m_documents;
    std::weak_ptr<WordDocument> m_active;
    WordWindowState m_windowState = WordWindowState::Normal;
    bool m_visible = false;
    bool m_running = true;
};

} // namespace office
