# Selection sets and the move jig.
target_sources(Trelmo PRIVATE
    FSsget.cpp
    FSsgetPicks.cpp
    PubCom.cpp
    CDrag.cpp
    COneDragMove.cpp
    CKQBlkInsertRef.cpp
    KQTArray2ss.cpp
)
list(APPEND TOOLKIT_TEST_SOURCES
    ${CMAKE_SOURCE_DIR}/platform/cad/selection/tests/SelectionTestSupport.cpp
    FSsgetTest.cpp
    FSsgetPickTest.cpp
    CDragTest.cpp
    CKQBlkInsertRefTest.cpp
    BlockEditingScriptTest.cpp
)
