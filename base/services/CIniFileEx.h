#pragma once
// CIniFileEx: INI settings files by section and key: single values read and written through the
// platform's private-profile files, sections and keys listed by reading the file line by line,
// and a window's position and size saved and restored. Files are named by their full paths.

#include "cad/Vocabulary.h"

#include <string>

namespace ui {
class Window;
}

class CIniFileEx {
public:
    CIniFileEx() = delete;

    // Section, key, default, file. The text form gives at most 25999 bytes (GBK count) back, the
    // default too when the key is missing; the integer forms read a leading integer; the real form
    // reads the longest leading decimal number, its default passing through its "%f" text.
    static std::string ReadKey(const std::string& section, const std::string& key, const std::string& def,
                               const std::string& file);
    static int ReadKey(const std::string& section, const std::string& key, int def, const std::string& file);
    static long ReadKey(const std::string& section, const std::string& key, long def,
                        const std::string& file);
    static double ReadKey(const std::string& section, const std::string& key, double def,
                          const std::string& file);

    // Section, key, value, file; non-zero on success. Integers as "%d", reals as "%f".
    static int WriteKey(const std::string& section, const std::string& key, const std::string& value,
                        const std::string& file);
    static int WriteKey(const std::string& section, const std::string& key, int value,
                        const std::string& file);
    static int WriteKey(const std::string& section, const std::string& key, long value,
                        const std::string& file);
    static int WriteKey(const std::string& section, const std::string& key, double value,
                        const std::string& file);

    // The file comes first here.
    static int DeleteSeg(const std::string& file, const std::string& section);
    static int DeleteKey(const std::string& file, const std::string& section, const std::string& key);

    // Append to the arrays; 1 when the file was read, else 0 (GetSegValue: always 1).
    static int GetAllSeg(cad::StringArray& sections, const std::string& file);
    static int GetSegKey(cad::StringArray& keys, const std::string& file, const std::string& section);
    static int GetSegValue(cad::StringArray& keys, cad::StringArray& values, const std::string& file,
                           const std::string& section);

    // Window, file, name (the keys' prefix; empty: the window's id), flag. The size is saved only
    // when the flag is 1 and restored when it is non-zero.
    static int SaveWindowPos(ui::Window* window, const std::string& file, const std::string& name, int flag);
    static int LoadWindowPos(ui::Window* window, const std::string& file, const std::string& name, int flag);
};
