# Extended data, extension-dictionary records, result-buffer lists, drawing strings and the block
# lists kept in drawings.
target_sources(Trelmo PRIVATE
    CXData.cpp
    CXDataSearch.cpp
    DrawingStrings.cpp
    KQRbList.cpp
    KQTObjects.cpp
    KQTXData.cpp
    KQTXRecords.cpp
    KQXRecord.cpp
    XDataGroup.cpp
)
list(APPEND TOOLKIT_TEST_SOURCES
    CXDataTest.cpp
    DrawingStringsTest.cpp
    TaggedDrawingTest.cpp
    KQRbListTest.cpp
    KQTObjectsTest.cpp
    KQTXRecordsTest.cpp
    KQXRecordTest.cpp
    WorkingDrawing.cpp
    ${CMAKE_SOURCE_DIR}/platform/cad/tests/FreshProcess.cpp
)
