#pragma once
// CTextStyle: creates text styles and finds them by name or id. A style's width factor is its X
// scale. A class of static functions only; nothing is printed.

#include "cad/Database.h"
#include "cad/Vocabulary.h"

#include <string>

class CTextStyle {
public:
    CTextStyle() = delete;

    // Adds a style to `db`. Nothing is made, and the null id comes back, when the height or the
    // width factor is below 1e-6, when `db`, the name, the font file or the big-font file is
    // missing (an empty big-font name is fine) and when a style of that name exists.
    static cad::ObjectId CreateTextStyle(const char* name, double height, double widthFactor,
                                         const char* fontFile, const char* bigFontFile, double obliquingAngle,
                                         int vertical, cad::Database* db);
    // Appends the name of every style of `db` in table order; the array's size afterwards, or -1
    // when the table does not open.
    static int GetAllTextStyleName(cad::StringArray& names, cad::Database* db);
    // The first style of the working database whose name equals `name` byte for byte.
    static bool GetTextStyleSC(const std::string& name, cad::ObjectId& id, double& widthFactor);
    // The same search in `db`, giving the id only.
    static bool GetTextStyle(cad::ObjectId& id, const std::string& name, cad::Database* db);
    // The style of the working database with that id.
    static bool GetTextStyleSC(cad::ObjectId id, std::string& name, double& widthFactor);
    // That style's name; empty when the id is no text style of the working database.
    static std::string GetTextStyleName(cad::ObjectId id);
    // Height, width factor, big-font and font file of the style of that name in `db`: 1; 0, with
    // the outputs untouched, when the name is empty or no style of that name opens.
    static int GetTextStyleValue(const std::string& name, std::string& fontFile, std::string& bigFontFile,
                                 double& height, double& widthFactor, cad::Database* db);
};
