/*
 * Converts one block's attribute set to and from its ini text: the number and the two record
 * lists, each list joined with the record separator, and all three followed by the list separator.
 */
#include "config/Bblkattdata.h"

#include "config/RecordArray.h"
#include "toolkit/KQT.h"

#include "os/NumberText.h"

Bblkattdata::Bblkattdata() : listSeparator("&") {
    section = "KQBLKATT";
    key = blockName;
}

std::string Bblkattdata::class2str() {
    const auto attributeText = lunmar::recordarray::join(attributes, separator);
    const auto lineText = lunmar::recordarray::join(lines, separator);
    // The text is replaced only when both lists have a text form; otherwise the previous text
    // stays.
    if (attributeText && lineText) {
        text =
            KQT::int2str(number) + listSeparator + *attributeText + listSeparator + *lineText + listSeparator;
    }
    return text;
}

void Bblkattdata::str2class() {
    const cad::StringArray pieces = lunmar::recordtext::split(text, listSeparator);
    // Any other piece count leaves the number and both lists unchanged.
    if (pieces.size() != 3)
        return;
    number = os::parseInt(pieces[0]);
    attributes.clear();
    lunmar::recordarray::appendParsed(attributes, lunmar::recordtext::split(pieces[1], separator));
    lines.clear();
    lunmar::recordarray::appendParsed(lines, lunmar::recordtext::split(pieces[2], separator));
}
