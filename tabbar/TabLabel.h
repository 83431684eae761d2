#pragma once
// The texts the tabs show: a document's label is its file name without the folders, and a label too
// long for a tab is shortened by its length in GBK bytes, the measure the tab strip was made for.

#include <string>
#include <string_view>

// The part of a file name after its last "\" or "/" (the whole name when it has neither).
std::string TabLabelOfFileName(std::string_view fileName);

// A label of at most 29 GBK bytes as it is; a longer one as its leading whole characters of at most
// 26 bytes followed by "..." (a character is never split, so the text stays valid).
std::string ShortenTabLabel(std::string_view label);
