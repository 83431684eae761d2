# String grid and drawing data tables; text styles, groups and symbol tables.
target_sources(Trelmo PRIVATE
    KQGrid.cpp
    KQGridARX.cpp
    CTextStyle.cpp
    KQGroup.cpp
    CKQTable.cpp
)
list(APPEND TOOLKIT_TEST_SOURCES
    KQGridTest.cpp
    KQGridARXTest.cpp
    CTextStyleTest.cpp
    KQGroupTest.cpp
    CKQTableTest.cpp
)
