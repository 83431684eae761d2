# Drawing objects, entity operations, texts and layers.
target_sources(Trelmo PRIVATE
    CKQEnt.cpp
    CKQEntExplode.cpp
    CKQEntExtents.cpp
    CKQEntIntersection.cpp
    GetAlltextVar.cpp
    KQLayer.cpp
    KQLayerManger.cpp
    KQTArrays.cpp
    KQTEntityQueries.cpp
    KQTHandles.cpp
    KQTModelSpace.cpp
    KQTView.cpp
    VYKMTXT.cpp
    VYKTXT.cpp
)
list(APPEND TOOLKIT_TEST_SOURCES
    CKQEntTest.cpp
    CKQEntExplodeTest.cpp
    CKQEntIntersectionTest.cpp
    KQLayerTest.cpp
    KQTXTTest.cpp
    KQTArraysTest.cpp
    KQTModelSpaceTest.cpp
    KQTViewTest.cpp
)
