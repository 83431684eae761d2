target_sources(cadplatform PRIVATE
    Registry.cpp
    RegistryStore.cpp
)
list(APPEND OS_TEST_SOURCES
    RegistryTest.cpp
)
