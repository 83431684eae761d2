#pragma once
// The encoding of a DXF file's texts: files of R2007 and later ($ACADVER AC1021 and above) are
// UTF-8, older ones are in the code page their header names ($DWGCODEPAGE, e.g. ANSI_1252).

#include <string>
#include <string_view>

namespace cad {

// The file's text in UTF-8. A file that names no code page iconv knows, or a later file whose
// bytes are not UTF-8, is taken as UTF-8 when it is, else as GBK (the code page of the system's
// users).
std::string dxfTextInUtf8(std::string_view text);

} // namespace cad
