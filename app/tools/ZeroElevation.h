#pragma once
// KQZCLEAR: after a Yes, the common entities of the whole drawing are put at Z 0: texts (attributes
// too), multiline texts, block references, lightweight polylines, arcs, circles, lines, points and
// 2-D solids. Other entities, custom ones among them, keep their Z.

void KQZCLEAR();
