#pragma once
// The LISP functions modules define, document by document, and calls of them. A module defines a
// function (a name and a function code of its choosing) while it handles one of its application
// messages: in the document a drawing message names, else in the current document. A call of the
// function sends the module its invoke message (ModuleLoader::invokeFunction); the module reads
// here which function was called and with what arguments, and may give the call a value, which is
// nil otherwise. A document's functions go when it closes. Functions a module leaves defined when
// it is unloaded stay in the snapshot of the host's registrations, and a call of one finds no
// function.

#include "cad/ResBuf.h"
#include "cad/Status.h"

#include <optional>
#include <string>
#include <vector>

namespace cad {

class Document;

struct LispFunction {
    std::string name;
    int code = 0;
    std::string module;
};

class LispFunctions {
public:
    static LispFunctions& instance();

    // Defines the function for the module being told a message now (ModuleLoader::moduleBeingTold):
    // RTNORM; RTERROR when no module is told anything, when no document is meant (none is open) or
    // for an empty name. A name defined already in that document (in any letter case) is replaced.
    int define(const std::string& name, int code);
    // Removes the definition of that name (any letter case) and code that the module being told made
    // in that document: RTNORM, or RTERROR when there is none.
    int undefine(const std::string& name, int code);
    // The document's functions, in the order they were defined.
    std::vector<LispFunction> functions(const Document* document) const;

    // While a call runs: its function's code (RTERROR while none runs) and its arguments (null when
    // there are none); setValue gives the call a copy of the chain as its value (null: nil).
    int functionCode() const;
    const ResBuf* arguments() const;
    void setValue(const ResBuf* value);

    // Calls the current document's function of that name (any letter case) with the arguments: Ok
    // with the value (null for nil); KeyNotFound when the document has no such function or its
    // module is not loaded; NotApplicable when the module does not take the invoke message.
    Status call(const std::string& name, const ResBuf* arguments, ResBufPtr& value);

    // The document closes: its functions go.
    void forgetDocument(const Document* document);
    // Every definition and every call forgotten (the host's reset).
    void clear();

private:
    struct Definition {
        const Document* document = nullptr;
        LispFunction function;
    };
    struct Call {
        int code = 0;
        const ResBuf* arguments = nullptr;
        ResBufPtr value;
    };

    // The document a definition by the module being told belongs to; null when none is meant.
    static const Document* documentMeant();

    std::vector<Definition> m_definitions;
    // The calls running now, the innermost last (a function may call another).
    std::vector<Call> m_calls;
};

// A value as LISP prints it: nil, T, integers, reals, texts in double quotes, lists in parentheses.
std::string lispValueText(const ResBuf* value);

// The script's (lispcall "NAME" args...): calls the current document's function NAME with the
// arguments (a whole number is an integer, another number a real, nil and T are themselves, anything
// else is a text) and prints the value on the command line; nothing, or why the call failed.
std::optional<std::string> runLispCall(const std::vector<std::string>& words);

} // namespace cad
