#include "office/WordDocument.h"

#include "office/DocxWriter.h"
#include "office/OutputFolder.h"
#include "office/WordApplication.h"
#include "shared/CommandLine.h"

namespace office {

std::vector<std::string> WordDocument::paragraphs() const {
    std::vector<std::string> result(1);
    for (std::size_t i = 0; i < m_text.size(); ++i) {
        const char c = m_text[i];
        if (c == '\r' || c == '\n') {
            // A carriage return followed by a line feed ends one paragraph, not two.
            if (c == '\r' && i + 1 < m_text.size() && m_text[i + 1] == '\n')
                ++i;
            result.emplace_back();
        } else {
            result.back() += c;
        }
    }
    return result;
}

Outcome WordDocument::typeText(const std::string& text) {
    m_text.insert(m_insertionPoint, text);
    m_insertionPoint += text.size();
    return m_shownFile.empty() ? Outcome::success() : show();
}

Outcome WordDocument::show() {
    // The file the document first showed as stays its own: writing it again overwrites nothing else.
    const std::string path =
        m_shownFile.empty() ? outputPath(m_name + (m_isTemplate ? ".dotx" : ".docx")) : m_shownFile;
    Outcome written = writeDocx(paragraphs(), m_isTemplate, path);
    // The user sees the file: the transcript names it the first time it is written.
    if (written && m_shownFile.empty())
        shared::CommandLine::instance().printWritten("Document", path);
    if (written)
        m_shownFile = path;
    return written;
}

void WordDocument::printOut() {
    WordApplication::recordPrint(*this);
}

} // namespace office
