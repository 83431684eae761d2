#pragma once
// KQT2WORD: the texts the designer picks joined into one text, read like a page (top line first,
// each line left to right) or in the order picked, with or without a line break after each, then
// typed into a new document of the word processor, printed on the command line, or both. The
// drawing is not changed.

#include "app/exports/TextItem.h"

#include "cad/Vocabulary.h"

#include <string>
#include <vector>

class TextsToWord {
public:
    // The whole command: the selection, the three questions and the output.
    void Run();

    // Takes the picked texts in selection order; false when none was picked.
    bool Select();
    // Puts the items in page order: lines from the top, each left to right. Texts belong to one
    // line while their centres differ in height by less than a fifth of the first picked text's
    // height.
    void SortAsPage();
    // The items' texts one after the other, each followed by a line feed and four blanks when asked.
    void Join(bool lineBreaks);
    const std::string& Text() const { return m_text; }
    // Prints the text ("P"), types it into a new document ("W") or both ("A"); any other mode
    // outputs nothing.
    void Output(const std::string& mode) const;

private:
    cad::ObjectIdArray m_ids;
    std::string m_text;
    std::vector<TextItem> m_items;
};

void KQT2WORD();
