#pragma once
// VYKMTXT: reads the text of one existing text entity as plain text: a single-line text's string,
// a multi-line text's contents or another entity's first text item, with the formatting codes of
// multi-line text removed. Callers read the members directly, so their order is part of the
// interface.

#include "cad/ObjectId.h"

#include <string>

class VYKMTXT {
public:
    // The last plain text produced.
    std::string text;
    cad::ObjectId id;

    explicit VYKMTXT(cad::ObjectId entity) : id(entity) {}

    // The plain text, a paragraph break becoming three spaces; also kept in `text`. Empty when the
    // entity does not open.
    std::string Getuntext();
    // The same with paragraph breaks kept as line breaks.
    std::string GetuntextP();

private:
    static std::string GetTextVal(cad::ObjectId& entity);
    // The stripper: removes the formatting codes of multi-line text byte by byte (see VYKMTXT.cpp).
    // The class always passes the mode "*", which takes every step.
    static std::string unformattxt(std::string source, std::string mode);
    static std::string unformattxt_P(std::string source, std::string mode);
    // The host's case-sensitive wildcard match.
    static bool wcmatch(std::string source, std::string pattern);
    static std::string strip(const std::string& source, bool keepLineBreaks);
};
