#pragma once
// The commands that clean up drawings received from others, each inside a command scope so that
// locked and frozen layers are reached: block contents put on the block's layer, block attributes,
// attribute definitions, texts by prefix and dimensions deleted.

#include <string>

// KQSBL: the attributes and the definition's entities of each selected block reference or linked
// block, nested definitions included, go onto the reference's own layer.
void KQSBL();
// KQcBATT: deletes every attribute of the selected block references.
void KQcBATT();
// KQcATT: deletes the selected attribute definitions.
void KQcATT();
// KQQLBZ: deletes the selected dimensions.
void KQQLBZ();
// KQclearTZTXT (also KQcTXT): asks for text prefixes separated by "," (the remembered ones are the
// default, and a new answer is remembered while the module is loaded), then deletes each selected
// text whose plain text begins with one of them and is longer; the prefix "*" deletes every text.
void KQclearTZTXT();
