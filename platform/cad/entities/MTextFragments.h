#pragma once
// The fragments of a multi-line text: the runs of plain text between its formatting codes and
// paragraph breaks, each placed where it stands on its line under the platform's text model.

#include "cad/ObjectId.h"
#include "geom/Point3d.h"
#include "geom/Vector3d.h"

#include <string>
#include <vector>

namespace cad {

class MText;

struct MTextFragment {
    std::string text;
    // The left end of the fragment's base line, in world coordinates.
    geom::Point3d location;
    // The base line's direction and the text's normal.
    geom::Vector3d direction = geom::Vector3d::kXAxis;
    geom::Vector3d normal = geom::Vector3d::kZAxis;
    double height = 0;
    ObjectId style;
};

// The fragments in reading order. Codes are read as the host writes them: "\P" and line feeds end a
// paragraph; "\\", "\{" and "\}" stand for the character; "\~" is a space; "\U+XXXX" a character
// by its code; "\H" sets the height ("\H2.5;", or relative "\H0.5x;") until the closing brace of
// its group; a stacked fraction "\S1/2;" is one fragment holding "1/2"; every other code ("\f...;",
// "\C1;", "\L", ...) only ends the fragment before it. Lines are laid out as MText lays out its
// paragraphs (one line each, 5/3 of the text height apart times the line spacing factor, aligned by
// the attachment in a box as wide as the width, or as the widest line when there is none). A
// fragment keeps its "%%" codes as written and is as wide as the characters they stand for
// (SpecialCharacters.h), as the single-line text it explodes into shows them. Empty runs give no
// fragment.
std::vector<MTextFragment> explodeFragments(const MText& mtext);

} // namespace cad
