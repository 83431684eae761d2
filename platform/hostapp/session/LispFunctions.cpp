/*
 * Keeps, per document, the LISP functions defined by whichever module ModuleLoader reports as
 * being told a message, and runs a call by pushing a Call frame, sending that module InvokeSubr,
 * and taking the value the module stored through setValue. functionCode, arguments and setValue
 * read only the innermost frame, so they mean something only while a module handles InvokeSubr.
 * runLispCall turns script words into a ResBuf chain, makes the call, and prints the result
 * through lispValueText. A registered host service clears everything on reset and lists each open
 * document's definitions in the snapshot.
 */
#include "hostapp/session/LispFunctions.h"

#include "cad/Vocabulary.h"
#include "hostapp/session/Document.h"
#include "hostapp/session/DocumentManager.h"
#include "hostapp/session/ModuleLoader.h"
#include "os/AsciiCase.h"
#include "os/NumberText.h"
#include "shared/CommandLine.h"
#include "shared/HostServices.h"

#include <algorithm>
#include <charconv>
#include <limits>

namespace cad {

namespace {

// The whole text read as a number of that type; false when any of it is left over.
template <class Number> bool wholeNumber(const std::string& text, Number& number) {
    const char* end = text.data() + text.size();
    const auto [stop, error] = std::from_chars(text.data(), end, number);
    // from_chars must consume every character: "12x" stops at 'x' and fails, "" is refused
    // outright, and a leading '+' is not accepted by from_chars, so "+5" ends up as a text.
    return !text.empty() && error == std::errc() && stop == end;
}

// One argument of (lispcall) as a node of the chain handed to the function.
ResBuf* argumentNode(const std::string& word) {
    long integer = 0;
    double real = 0;
    // The integer is tried first, so "2.5" fails here at the '.' and is read as a real below.
    // "40000" is beyond short (32767) but within int32, so it becomes RTLONG. Where long is wider
    // than 32 bits, "5000000000" fits neither type and falls through to the real parse, giving
    // RTREAL 5e9.
    if (wholeNumber(word, integer)) {
        const bool isShort =
            integer >= std::numeric_limits<short>::min() && integer <= std::numeric_limits<short>::max();
        if (isShort || (integer >= std::numeric_limits<std::int32_t>::min() &&
                        integer <= std::numeric_limits<std::int32_t>::max())) {
            ResBuf* node = newRb(isShort ? RTSHORT : RTLONG);
            if (isShort)
                node->resval.rint = static_cast<short>(integer);
            else
                node->resval.rlong = static_cast<std::int32_t>(integer);
            return node;
        }
    }
    if (wholeNumber(word, real)) {
        ResBuf* node = newRb(RTREAL);
        node->resval.rreal = real;
        return node;
    }
    // Both checks ignore case, so "NIL" and "t" are atoms too.
    if (os::equalsIgnoringCase(word, "nil"))
        return newRb(RTNIL);
    if (os::equalsIgnoringCase(word, "T"))
        return newRb(RTT);
    ResBuf* node = newRb(RTSTR);
    setRbString(node, word);
    return node;
}

// A real as LISP prints it: six decimals at most, trailing zeros dropped down to one.
std::string realText(double value) {
    std::string text = os::formatFixed(value, 6);
    // For a text like "2.500000", zeros are dropped down to "2.5". For "3.000000" it stops at
    // "3.0", because the character before the last one is the point.
    while (text.size() > 2 && text.back() == '0' && text[text.size() - 2] != '.')
        text.pop_back();
    return text;
}

// RTANG prints like a real, and points print their two or three coordinates in parentheses. Any
// other type prints as its restype number in angle brackets.
std::string atomText(const ResBuf& node) {
    switch (node.restype) {
    case RTNIL:
        return "nil";
    case RTT:
        return "T";
    case RTSHORT:
        return std::to_string(node.resval.rint);
    case RTLONG:
        return std::to_string(node.resval.rlong);
    case RTREAL:
    case RTANG:
        return realText(node.resval.rreal);
    case RTPOINT:
        return "(" + realText(node.resval.rpoint[0]) + " " + realText(node.resval.rpoint[1]) + ")";
    case RT3DPOINT:
        return "(" + realText(node.resval.rpoint[0]) + " " + realText(node.resval.rpoint[1]) + " " +
               realText(node.resval.rpoint[2]) + ")";
    case RTSTR:
        // A null string prints as empty quotes.
        return "\"" + std::string(node.resval.rstring ? node.resval.rstring : "") + "\"";
    default:
        return "<" + std::to_string(node.restype) + ">";
    }
}

} // namespace

LispFunctions& LispFunctions::instance() {
    // The object is allocated once and never deleted, so no destructor runs for it at exit.
    static LispFunctions* functions = new LispFunctions;
    return *functions;
}

const Document* LispFunctions::documentMeant() {
    const ModuleLoader::Telling* telling = ModuleLoader::instance().moduleBeingTold();
    // Drawing messages carry the Document as their packet. A definition made while a module
    // handles LoadDwg for a document that has just opened therefore goes to that document, not the
    // current one.
    if (telling && (telling->message == AppMessage::LoadDwg || telling->message == AppMessage::UnloadDwg))
        return static_cast<const Document*>(telling->packet);
    return DocumentManager::instance().currentDocument();
}

int LispFunctions::define(const std::string& name, int code) {
    const ModuleLoader::Telling* telling = ModuleLoader::instance().moduleBeingTold();
    const Document* document = documentMeant();
    if (!telling || !document || name.empty())
        return RTERROR;
    // The replacement matches on name alone, in any case and whatever the module or code. Defining
    // "Foo" removes an earlier "FOO" by another module, and the new entry goes to the end of the
    // order.
    std::erase_if(m_definitions, [&](const Definition& kept) {
        return kept.document == document && os::equalsIgnoringCase(kept.function.name, name);
    });
    m_definitions.push_back({document, {name, code, telling->module}});
    return RTNORM;
}

int LispFunctions::undefine(const std::string& name, int code) {
    const ModuleLoader::Telling* telling = ModuleLoader::instance().moduleBeingTold();
    const Document* document = documentMeant();
    // The document is not checked here. A null document matches nothing, because define never
    // stores one, so the result is RTERROR.
    if (!telling)
        return RTERROR;
    // erase_if returns how many entries it removed; zero means no match of name, code and module.
    const auto removed = std::erase_if(m_definitions, [&](const Definition& kept) {
        return kept.document == document && kept.function.code == code &&
               kept.function.module == telling->module && os::equalsIgnoringCase(kept.function.name, name);
    });
    return removed ? RTNORM : RTERROR;
}

std::vector<LispFunction> LispFunctions::functions(const Document* document) const {
    std::vector<LispFunction> found;
    for (const Definition& definition : m_definitions)
        if (definition.document == document)
            found.push_back(definition.function);
    return found;
}

int LispFunctions::functionCode() const {
    return m_calls.empty() ? RTERROR : m_calls.back().code;
}

const ResBuf* LispFunctions::arguments() const {
    return m_calls.empty() ? nullptr : m_calls.back().arguments;
}

// Outside a call this does nothing. A later setValue during the same call replaces the earlier
// value.
void LispFunctions::setValue(const ResBuf* value) {
    if (!m_calls.empty())
        m_calls.back().value.reset(copyRbChain(value));
}

Status LispFunctions::call(const std::string& name, const ResBuf* arguments, ResBufPtr& value) {
    // Cleared first, so every failure leaves the value null.
    value.reset();
    // Calls look in the current document only, unlike definitions, which may go to a document
    // named by a drawing message.
    const Document* document = DocumentManager::instance().currentDocument();
    const auto found = std::ranges::find_if(m_definitions, [&](const Definition& definition) {
        return definition.document == document && os::equalsIgnoringCase(definition.function.name, name);
    });
    if (found == m_definitions.end())
        return Status::KeyNotFound;
    // The definition is copied because the module may define or undefine functions during the
    // invoke, which would invalidate found.
    const LispFunction function = found->function;
    ModuleLoader& loader = ModuleLoader::instance();
    // A definition left behind by an unloaded module is reported as not found.
    if (!loader.isLoaded(function.module))
        return Status::KeyNotFound;
    // Only the pointer to the arguments is kept, so the caller's chain must outlive the call.
    m_calls.push_back({function.code, arguments, nullptr});
    const AppResult result = loader.invokeFunction(function.module, nullptr);
    // Nested calls push and pop their own frames inside the invoke, so back() is this call's frame
    // again here. The value is taken out before the frame goes.
    value = std::move(m_calls.back().value);
    m_calls.pop_back();
    // An Error answer, or a module without an entry point, becomes NotApplicable.
    return result == AppResult::Ok ? Status::Ok : Status::NotApplicable;
}

void LispFunctions::forgetDocument(const Document* document) {
    std::erase_if(m_definitions,
                  [&](const Definition& definition) { return definition.document == document; });
}

void LispFunctions::clear() {
    m_definitions.clear();
    m_calls.clear();
}

std::string lispValueText(const ResBuf* value) {
    if (!value)
        return "nil";
    // A chain of several values is a list, as is what list marks enclose.
    std::string text;
    // A chain of 1 and 2 prints "(1 2)". A chain of LB 1 2 LE supplies its own parentheses, prints
    // "(1 2)", and is not wrapped again.
    const bool several = value->rbnext && value->restype != RTLB;
    for (const ResBuf* node = value; node; node = node->rbnext) {
        if (node->restype == RTLB) {
            // A nested list after an item gets a space before it: LB 1 LB 2 3 LE LE prints "(1 (2
            // 3))".
            text += text.empty() || text.back() == '(' ? "(" : " (";
        } else if (node->restype == RTLE) {
            text += ")";
        } else {
            if (!text.empty() && text.back() != '(')
                text += " ";
            text += atomText(*node);
        }
    }
    return several ? "(" + text + ")" : text;
}

std::optional<std::string> runLispCall(const std::vector<std::string>& words) {
    if (words.empty())
        return "(lispcall) needs the name of a function";
    ResBufPtr arguments;
    ResBuf* tail = nullptr;
    // This is safe because words is not empty. words[0] is the function name, and the remaining
    // words are linked in order through tail.
    for (auto word = words.begin() + 1; word != words.end(); ++word) {
        ResBuf* node = argumentNode(*word);
        if (tail)
            tail->rbnext = node;
        else
            arguments.reset(node);
        tail = node;
    }
    ResBufPtr value;
    switch (LispFunctions::instance().call(words.front(), arguments.get(), value)) {
    case Status::Ok:
        shared::CommandLine::instance().print("\n" + lispValueText(value.get()));
        return std::nullopt;
    case Status::NotApplicable:
        return "LISP function \"" + words.front() + "\" failed";
    // This covers KeyNotFound.
    default:
        return "no LISP function \"" + words.front() + "\" in the current drawing";
    }
}

namespace {

// Modules undefine their functions as they unload; what is left shows in the snapshot.
[[maybe_unused]] const bool kRegistered = shared::registerHostService({
    .name = "lisp functions",
    .order = 41,
    .reset = [] { LispFunctions::instance().clear(); },
    .snapshot =
        [](shared::ServiceSnapshot& lines) {
            // Only documents still open are listed. Each line reads document file name, function
            // name, code and module, separated as shown.
            for (const Document* document : DocumentManager::instance().documents())
                for (const LispFunction& function : LispFunctions::instance().functions(document))
                    lines["lisp functions"].push_back(document->fileName() + " : " + function.name + ", " +
                                                      std::to_string(function.code) + ", " + function.module);
        },
});

} // namespace

} // namespace cad
