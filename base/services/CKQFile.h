#pragma once
// CKQFile: files and folders on the local disk: existence, module folders and their parents, name
// parts of a path, listings, nested folders, deleting folder contents, temporary files and the
// host's shape-font files. Paths take "/" or "\" as separators; the folder texts handed out use "/"
// and end in one (the module folder of GetDirectory in two).

#include "cad/Vocabulary.h"

#include <string>

class CKQFile {
public:
    CKQFile() = delete;

    // Sets or clears the read-only attribute; 0 when the file's status cannot be read. Throws
    // os::FileError when the attribute cannot be written.
    static int SetFileReadOnly(const char* path, int readOnly);
    // 1 when the file or folder exists.
    static int ifhasFile(const std::string& path);
    // Deletes the file, or the folder with everything in it; 1 on success. A path that resolves to
    // the file-system root, the user's home or a folder holding it is never deleted (0).
    static int DeleteFileA(const std::string& path);
    // 1 when the path is absolute and already normalised.
    static int IsPath(const std::string& path);
    // isFile non-zero: DeleteFileA. Else empties the folder, which stays, showing every entry that
    // cannot be removed in a message box; 0 for an empty path and for paths DeleteFileA refuses.
    static int DeleteDir(const std::string& path, int isFile);
    static std::string GetNameFromFileName(const std::string& path);
    // Drive and folder, ending in "/" ("/" for a bare file name).
    static std::string GetPathFromFileName(const std::string& path);
    // Every trailing separator replaced by one "/"; the empty text stays empty.
    static void AddDirSep(std::string& path);
    static std::string GetFileName(const char* path);
    static std::string GetFileNameNOex(const char* path);
    // With its leading dot; empty when there is none.
    static std::string GetFileExt(const char* path);
    // Appends the full paths of the folder's files whose extension (no dot) is `ext` ignoring case,
    // or all with "*.*"; subfolders after the folder itself when recursing. The size of `out`.
    static int GetAllFilesInPath(cad::StringArray& out, const std::string& folder, const std::string& ext,
                                 int recurse);
    // Empties `out`, then the names of the folder's files matching the wildcard pattern.
    static int FindFile(cad::StringArray& out, const std::string& folder, const std::string& pattern);
    // As FindFile, each name cut before its last dot.
    static int FindFileNOex(cad::StringArray& out, const std::string& folder, const std::string& pattern);
    // Empties `out`, then the names of the folder's subfolders without a last dot and what follows.
    static int FinePath(cad::StringArray& out, const std::string& folder);
    // Creates every missing folder of the absolute, normalised path; 1 when it exists at the end.
    static int CreateDir(const std::string& path);
    // Makes sure the file exists, creating its folders and an empty file; 1 when it does.
    static int CreateDirFile(const std::string& filePath);
    // A new empty file in the temporary folder; its path, or empty.
    static std::string CreateTempFile(const char* prefix);
    // Whether the text can be used as a file name or a path.
    static int IsFileName(const std::string& path);
    // The folder of the module's file followed by one more "/": "/app/bin//".
    static std::string GetDirectory(cad::ModuleHandle module);
    // The parent folder ending in "/": one trailing separator is dropped first. Empty when there
    // is none.
    static std::string GetUpLevelDirectory(const std::string& path);
    // The same for a text literal; without it a literal would convert to a module handle.
    static std::string GetUpLevelDirectory(const char* path);
    // The parent of the module's folder.
    static std::string GetUpLevelDirectory(cad::ModuleHandle module);
    // Sorts the shape-font files of the folders into big fonts and other fonts (names with
    // extension, appended). Always 1.
    static int GetFontName(cad::StringArray& bigFonts, cad::StringArray& fonts, cad::StringArray& folders);
};
