# Files, paths, text encodings, private-profile files, modules, clock and GUIDs.
target_sources(cadplatform PRIVATE
    Clock.cpp
    Files.cpp
    Gbk.cpp
    Guid.cpp
    ModulePath.cpp
    Paths.cpp
    PrivateProfile.cpp
    TempFiles.cpp
    TextFile.cpp
    Utf16.cpp
    Utf8.cpp
    Wildcard.cpp
)
list(APPEND OS_TEST_SOURCES
    EncodingTest.cpp
    PathsTest.cpp
    PrivateProfileTest.cpp
    SystemTest.cpp
)
