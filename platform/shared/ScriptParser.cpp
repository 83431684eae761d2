/*
 * Turns script text into input items line by line: parseScript splits at line feeds and numbers
 * lines from 1, and parseScriptLine picks the kind of line from its first characters, handing
 * directive and dialog lines to parsers that report failure through a message. The first failure
 * ends the parse with no items. parseKeyboardText reads text sent to execute, character by
 * character, into typed lines and cancels.
 */
#include "shared/ScriptParser.h"

#include "shared/Blanks.h"

#include <array>
#include <utility>

namespace shared {

namespace {

// Matched only as the whole line, so "*cancel* x" is typed as text.
constexpr std::string_view kCancelWord = "*cancel*";
constexpr std::string_view kDialogWord = "@dlg";
constexpr char kEscape = '\x1b';

// One row of the directive table: the lowercase name compared with a directive's first word, and
// the number of arguments it needs.
struct DirectiveSpec {
    std::string_view name;
    Directive directive;
    std::size_t argCount;
    // The directive takes any number of arguments beyond argCount.
    bool takesMore = false;
};

// Searched in order by name; only lispcall accepts extra arguments, so (open a b) is refused.
constexpr std::array kDirectives{
    DirectiveSpec{"new", Directive::New, 0},
    DirectiveSpec{"open", Directive::Open, 1},
    DirectiveSpec{"save", Directive::Save, 0},
    DirectiveSpec{"saveas", Directive::SaveAs, 1},
    DirectiveSpec{"close", Directive::Close, 0},
    DirectiveSpec{"arxload", Directive::ArxLoad, 1},
    DirectiveSpec{"arxunload", Directive::ArxUnload, 1},
    DirectiveSpec{"select", Directive::Select, 1},
    DirectiveSpec{"rightclick", Directive::RightClick, 1},
    DirectiveSpec{"dblclick", Directive::DblClick, 1},
    DirectiveSpec{"grip", Directive::Grip, 3},
    DirectiveSpec{"readonly", Directive::ReadOnly, 0},
    DirectiveSpec{"autosave", Directive::AutoSave, 0},
    DirectiveSpec{"failsave", Directive::FailSave, 1},
    DirectiveSpec{"dump", Directive::Dump, 0},
    DirectiveSpec{"panes", Directive::Panes, 0},
    DirectiveSpec{"paneclick", Directive::PaneClick, 2},
    DirectiveSpec{"hostpane", Directive::HostPane, 1},
    DirectiveSpec{"palettes", Directive::Palettes, 0},
    DirectiveSpec{"palette", Directive::PaletteTab, 2},
    DirectiveSpec{"lispcall", Directive::LispCall, 1, true},
    DirectiveSpec{"activate", Directive::Activate, 1},
    DirectiveSpec{"bar", Directive::Bar, 4},
    DirectiveSpec{"vl-load-all", Directive::LoadApplication, 1},
    DirectiveSpec{"service", Directive::Service, 2},
};

// Splits the inside of a directive into words: bare words end at a blank, quoted words take \" and
// \\ as escapes. Returns false with a message for an unterminated quote.
bool splitWords(std::string_view text, std::vector<std::string>& words, std::string& message) {
    std::size_t i = 0;
    while (true) {
        while (i < text.size() && isBlank(text[i]))
            ++i;
        if (i == text.size())
            return true;
        std::string word;
        // A quoted word may be empty, and a backslash keeps whatever character follows it, so \n
        // gives n and \" does not close the word.
        if (text[i] == '"') {
            for (++i; i < text.size() && text[i] != '"'; ++i) {
                if (text[i] == '\\' && i + 1 < text.size())
                    ++i;
                word += text[i];
            }
            if (i == text.size()) {
                message = "unterminated string";
                return false;
            }
            ++i;
        } else {
            // A bare word also stops at a double quote, so a"b" splits into the words a and b.
            for (; i < text.size() && !isBlank(text[i]) && text[i] != '"'; ++i)
                word += text[i];
        }
        words.push_back(std::move(word));
    }
}

// Only ASCII letters are lowered, so directive names match without case in ASCII alone.
std::string lowerAscii(std::string text) {
    for (char& c : text)
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
    return text;
}

std::optional<InputItem> parseDirective(std::string_view line, int lineNumber, std::string& message) {
    const std::string_view body = trimBlanks(line);
    // Only the last character is checked for ')'; both ends are then cut off without looking for
    // other brackets between them.
    if (body.size() < 2 || body.back() != ')') {
        message = "a directive must end with ')'";
        return std::nullopt;
    }
    std::vector<std::string> words;
    if (!splitWords(body.substr(1, body.size() - 2), words, message))
        return std::nullopt;
    if (words.empty()) {
        message = "empty directive";
        return std::nullopt;
    }
    const std::string name = lowerAscii(words.front());
    for (const DirectiveSpec& spec : kDirectives) {
        if (spec.name != name)
            continue;
        const std::size_t given = words.size() - 1;
        // With (grip a b) the spec wants 3 and 2 are given, so the message reads "(grip) takes 3
        // arguments".
        if (given < spec.argCount || (given > spec.argCount && !spec.takesMore)) {
            message = "(" + name + ") takes " + (spec.takesMore ? "at least " : "") +
                      std::to_string(spec.argCount) + " argument" + (spec.argCount == 1 ? "" : "s");
            return std::nullopt;
        }
        InputItem item{
            InputKind::Directive, name, {words.begin() + 1, words.end()}, spec.directive, lineNumber};
        return item;
    }
    message = "unknown directive (" + words.front() + ")";
    return std::nullopt;
}

std::optional<InputItem> parseDialogAction(std::string_view rest, int lineNumber, std::string& message) {
    std::vector<std::string> fields;
    for (int field = 0; field < 2; ++field) {
        while (!rest.empty() && isBlank(rest.front()))
            rest.remove_prefix(1);
        std::size_t end = 0;
        while (end < rest.size() && !isBlank(rest[end]))
            ++end;
        // A missing field fails, so "@dlg ok" alone is refused while "@dlg ok click" gives an
        // empty value.
        if (end == 0) {
            message = "a dialog action needs a control and an action";
            return std::nullopt;
        }
        fields.emplace_back(rest.substr(0, end));
        rest.remove_prefix(end);
    }
    // The value is the rest of the line after one blank, as typed (possibly empty).
    if (!rest.empty())
        rest.remove_prefix(1);
    fields.emplace_back(rest);
    return InputItem{InputKind::DialogAction, {}, std::move(fields), {}, lineNumber, false, true};
}

} // namespace

std::optional<InputItem> parseScriptLine(std::string_view line, int lineNumber,
                                         std::optional<ScriptError>& error) {
    // Drops a carriage return so that CRLF line ends parse the same as LF ones.
    if (!line.empty() && line.back() == '\r')
        line.remove_suffix(1);
    // Nothing is trimmed before these checks, so only a ';' or '\' in the first column counts; "
    // ;x" is typed as text.
    if (line.starts_with(';'))
        return std::nullopt;
    if (line.starts_with('\\'))
        return InputItem{InputKind::Text, std::string(line.substr(1)), {}, {}, lineNumber, false, true};
    if (line == kCancelWord)
        return InputItem{InputKind::Cancel, {}, {}, {}, lineNumber, false, true};

    std::string message;
    std::optional<InputItem> item;
    // "@dlg" must be followed by a blank or end the line, so "@dlgx" is typed as text.
    if (line.starts_with('('))
        item = parseDirective(line, lineNumber, message);
    else if (line.starts_with(kDialogWord) &&
             (line.size() == kDialogWord.size() || isBlank(line[kDialogWord.size()])))
        item = parseDialogAction(line.substr(kDialogWord.size()), lineNumber, message);
    else
        return InputItem{InputKind::Text, std::string(line), {}, {}, lineNumber, false, true};
    if (!item)
        error = ScriptError{lineNumber, message};
    return item;
}

ParsedScript parseScript(std::string_view text) {
    ParsedScript parsed;
    int lineNumber = 0;
    while (!text.empty()) {
        const std::size_t end = text.find('\n');
        const std::string_view line = text.substr(0, end);
        text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
        std::optional<InputItem> item = parseScriptLine(line, ++lineNumber, parsed.error);
        // The error is set only on failure, so the first bad line returns with the items emptied
        // and the later lines unread.
        if (parsed.error) {
            parsed.items.clear();
            return parsed;
        }
        if (item)
            parsed.items.push_back(std::move(*item));
    }
    return parsed;
}

std::vector<InputItem> parseKeyboardText(std::string_view text) {
    std::vector<InputItem> items;
    std::string typed;
    for (char c : text) {
        if (c == kEscape) {
            // Escape throws away what was typed on the line so far, as on a keyboard.
            typed.clear();
            items.push_back(InputItem::cancel());
        } else if (c == '\n') {
            // Each line feed types the line so far, and an empty line is Enter; a carriage return
            // is dropped anywhere, not only before a line feed.
            items.push_back(InputItem::typed(std::exchange(typed, {})));
        } else if (c != '\r') {
            typed += c;
        }
    }
    // An empty tail types nothing, so "x\n" gives one item and no Enter after it.
    if (!typed.empty())
        items.push_back(InputItem::typed(std::move(typed)));
    return items;
}

} // namespace shared
