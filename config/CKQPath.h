#pragma once
// CKQPath: the three folders the whole system works with: the folder of this module's file, the
// application folder above it, and the project folder named by the pointer file "Project.rar" in the
// application folder. Every folder text uses "/" and ends in "/" (the module folder in two, as
// CKQFile::GetDirectory hands it out).

#include <string>

class CKQPath {
public:
    CKQPath() = default;
    ~CKQPath() = default;
    CKQPath& operator=(const CKQPath&) = default;

    // The folder of this module's file, ending in "//".
    static std::string PathArx();
    // The folder that holds the module's folder, ending in "/".
    static std::string PathApp();
    // The application folder followed by the first line of its "Project.rar" (read again on every
    // call), ending in "/"; the application folder itself when the pointer is missing or empty.
    static std::string PathPrj();

    // Makes PathArx answer with this folder instead of the module's own (tests run against a scratch
    // installation); an empty text gives the module's own folder back.
    static void overrideModuleFolder(const std::string& folder);
};
