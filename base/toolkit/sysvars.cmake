# System variables and plane geometry.
target_sources(Trelmo PRIVATE
    CSysVar.cpp
    CKQGeo.cpp
)
list(APPEND TOOLKIT_TEST_SOURCES
    CSysVarTest.cpp
    CKQGeoTest.cpp
)
