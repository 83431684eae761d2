#pragma once
// One word-processor document: its name, the template it came from, its text with the insertion
// point where typed text goes, and the file that shows it. The text is a run of paragraphs, each
// line feed (or carriage return, or both together) ending one.

#include "office/Outcome.h"

#include <memory>
#include <string>
#include <vector>

namespace office {

// The kinds of new document (Documents.Add's DocumentType); only blank documents are made.
enum class WordDocumentType { Blank = 0, WebPage = 1, Email = 2, Frameset = 3, Xml = 4 };

class WordDocument {
public:
    WordDocument(std::string name, std::string templateName, bool isTemplate)
        : m_name(std::move(name)), m_template(std::move(templateName)), m_isTemplate(isTemplate) {}

    const std::string& name() const { return m_name; }
    // The template named when it was made ("" for the normal one).
    const std::string& templateName() const { return m_template; }
    // Made as a new template: shown as a .dotx file.
    bool isTemplate() const { return m_isTemplate; }

    const std::string& text() const { return m_text; }
    std::vector<std::string> paragraphs() const;
    // Inserts the text at the insertion point, which moves past it; a shown document is written again.
    Outcome typeText(const std::string& text);

    // The file showing the document; "" while it is not shown.
    const std::string& shownFile() const { return m_shownFile; }
    // Writes the document in the output folder as a file of its name (.docx, or .dotx for a template).
    Outcome show();
    // Prints the document (recorded: WordApplication::printedDocuments).
    void printOut();

private:
    std::string m_name;
    std::string m_template;
    bool m_isTemplate;
    std::string m_text;
    std::size_t m_insertionPoint = 0;
    std::string m_shownFile;
};

} // namespace office
