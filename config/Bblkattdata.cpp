#include "config/Bblkattdata.h"

#include "config/RecordArray.h"
#include "toolkit/KQT.h"

#include "os/NumberText.h"

Bblkattdata::Bblkattdata() : listSeparator("&") {
    section = "KQBLKATT";
    key = blockName;
}

std::string Bblkattdata::class2str() {
    const auto attributeText = recordarray::join(attributes, separator);
    const auto lineText = recordarray::join(lines, separator);
    if (attributeText && lineText) {
        text =
            KQT::int2str(number) + listSeparator + *attributeText + listSeparator + *lineText + listSeparator;
    }
    return text;
}

void Bblkattdata::str2class() {
    const cad::StringArray pieces = recordtext::split(text, listSeparator);
    if (pieces.size() != 3)
        return;
    number = os::parseInt(pieces[0]);
    attributes.clear();
    recordarray::appendParsed(attributes, recordtext::split(pieces[1], separator));
    lines.clear();
    recordarray::appendParsed(lines, recordtext::split(pieces[2], separator));
}
