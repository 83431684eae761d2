#pragma once
// Drawing strings and embedded files: texts (scrambled) and whole files kept under keys in records of
// one dictionary of the working drawing, so that they travel with the drawing file, out of sight.

#include <string>

// Stores the text under the key, replacing what the record held; an empty text leaves the record's
// groups as they are. False for an empty key, no working drawing, or a record that refuses the text.
bool modewritestr(const std::string& key, const std::string& text);
// Stores the empty text under the key, replacing what the record held: one empty text group, so
// that modereadstr finds the key and gives the empty text. False as for modewritestr.
bool modewriteemptystr(const std::string& key);
// The text stored under the key: true with the text set when the record holds at least one group,
// false with the text untouched otherwise.
bool modereadstr(const std::string& key, std::string& text);
// Embeds the file's bytes under the key, replacing what the record held. False for an empty key, no
// working drawing, or a record that refuses the bytes; true otherwise, also when the file cannot be
// opened (the record then stays as it was, and a new record empty).
bool modeinfile(const std::string& key, const std::string& filePath);
// Writes the bytes embedded under the key to the file, created or truncated. False when the
// dictionary or the key is missing, and when the file cannot be written (whatever stood there is
// left as it was); true otherwise, also when the record is empty (no file is written).
bool modeoutfile(const std::string& key, const std::string& filePath);
