# Project paths, small settings, the persistence of the configuration tables, their built-in
# defaults and the configuration store.
target_sources(Lunmar PRIVATE
    CKQPath.cpp
    KQdbDef.cpp
    BFileBase.cpp
    BuiltInDefaults.cpp
    DbBase.cpp
)
list(APPEND CONFIG_TEST_SOURCES
    StoreProject.cpp
    CKQPathTest.cpp
    BFileBaseTest.cpp
    DbBaseTest.cpp
    DemoProjectTest.cpp
)
