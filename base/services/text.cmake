# Strings, encodings, INI files, files and paths, natural order of texts.
target_sources(Trelmo PRIVATE
    CIniFileEx.cpp
    CKQFile.cpp
    CKQStr.cpp
    CKQStrNatural.cpp
    StrEncoding.cpp
    UTF8MBSTR.cpp
)
list(APPEND SERVICES_TEST_SOURCES
    CIniFileExTest.cpp
    CKQFileTest.cpp
    CKQStrNaturalTest.cpp
    CKQStrTest.cpp
    TextEncodingTest.cpp
)
