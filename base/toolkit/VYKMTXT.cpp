#include "toolkit/VYKMTXT.h"

#include "cad/ObjectPtr.h"
#include "cad/entities/MText.h"
#include "cad/entities/Text.h"
#include "os/AsciiCase.h"
#include "shared/WildcardMatch.h"
#include "toolkit/KQRbList.h"

#include <string_view>

std::string VYKMTXT::Getuntext() {
    text = unformattxt(GetTextVal(id), "*");
    return text;
}

std::string VYKMTXT::GetuntextP() {
    text = unformattxt_P(GetTextVal(id), "*");
    return text;
}

// Texts and multi-line texts of exactly those classes give their own string; anything else (an
// attribute's value, a dimension's override) its first text item.
std::string VYKMTXT::GetTextVal(cad::ObjectId& entity) {
    cad::ObjectPtr<cad::Entity> open(entity, cad::OpenMode::ForRead);
    if (!open)
        return {};
    if (open->isA() == cad::Text::desc())
        return static_cast<const cad::Text*>(open.get())->textString();
    if (open->isA() == cad::MText::desc())
        return static_cast<const cad::MText*>(open.get())->contents();
    open.close();
    KQRbList list(entity);
    std::string value;
    list.GetNodeValue(1, value);
    return value;
}

std::string VYKMTXT::unformattxt(std::string source, std::string) {
    return strip(source, false);
}

std::string VYKMTXT::unformattxt_P(std::string source, std::string) {
    return strip(source, true);
}

bool VYKMTXT::wcmatch(std::string source, std::string pattern) {
    return shared::matchesWcPattern(source, pattern, shared::WcCase::Sensitive);
}

// One step per pass over the first bytes of what is left. A code that needs a closing ";" and has
// none is no code: its backslash is copied like any byte, so a path such as "D:\Work" read through
// here stays as it is.
std::string VYKMTXT::strip(const std::string& source, bool keepLineBreaks) {
    std::string out;
    std::string_view rest = source;
    // The length of the code at the start, through its closing ";"; 0 when none follows.
    const auto codeThroughSemicolon = [&rest]() {
        const std::size_t semicolon = rest.find(';');
        return semicolon == std::string_view::npos ? 0 : semicolon + 1;
    };
    while (!rest.empty()) {
        const std::string head = os::upperAscii(std::string(rest.substr(0, 2)));
        const bool indent = rest.starts_with("\\pi");
        std::size_t code = 0;
        if (wcmatch(head, "\\[\\{}]")) {
            out += rest.substr(0, 2);
            rest.remove_prefix(2);
        } else if (wcmatch(std::string(rest.substr(0, 1)), "[{}]")) {
            rest.remove_prefix(1);
        } else if (wcmatch(head, "\\[LO`~]")) {
            rest.remove_prefix(2);
        } else if ((wcmatch(head, "\\[ACFHQTW]") || indent) && (code = codeThroughSemicolon()) > 0) {
            rest.remove_prefix(code);
        } else if (head == "\\P" && !indent) {
            rest.remove_prefix(2);
            if (keepLineBreaks)
                out += '\n';
            if (!out.ends_with(' ') && !rest.starts_with(' '))
                out += "   ";
        } else if (head == "\\S" && (code = codeThroughSemicolon()) > 0) {
            out += rest.substr(2, code - 3);
            rest.remove_prefix(code);
        } else {
            out += rest.front();
            rest.remove_prefix(1);
        }
    }
    return out;
}
