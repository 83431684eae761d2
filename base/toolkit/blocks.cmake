# Block attributes, blocks and the block-reference record.
target_sources(Trelmo PRIVATE
    CKQBlkAtt.cpp
    CKQBlkAttLayout.cpp
    CKQBlkRefs.cpp
    CKQBlkDefs.cpp
    CKQBlkCopy.cpp
    CKQBlkImport.cpp
    CKQBlkInsert.cpp
    CKQBlkInfo.cpp
)
list(APPEND TOOLKIT_TEST_SOURCES
    BlockDrawing.cpp
    CKQBlkAttTest.cpp
    CKQBlkAttLayoutTest.cpp
    CKQBlkTest.cpp
    CKQBlkCopyTest.cpp
    CKQBlkImportTest.cpp
    CKQBlkInsertTest.cpp
    CKQBlkInfoTest.cpp
)
