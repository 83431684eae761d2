# Helpers for the two kinds of targets every folder makes: modules and unit-test programs.

# cad_module(<target> FILE <file name> SOURCES <...> [LIBS <...>])
# A module is a shared library whose file carries the name the system loads it by (an ELF shared
# object does not care about its extension); that name is also its SONAME, and $ORIGIN its run path.
function(cad_module target)
    cmake_parse_arguments(ARG "" "FILE" "SOURCES;LIBS" ${ARGN})
    add_library(${target} SHARED ${ARG_SOURCES})
    set_target_properties(${target} PROPERTIES
        PREFIX "" SUFFIX "" OUTPUT_NAME "${ARG_FILE}"
        BUILD_RPATH "$ORIGIN" INSTALL_RPATH "$ORIGIN")
    target_link_libraries(${target} PUBLIC cadplatform ${ARG_LIBS})
endfunction()

# cad_test(<target> SOURCES <...> LIBS <...>)
# One GoogleTest program per folder, registered with CTest, linked with the shared test support
# (platform/testing). Tests run in the build's bin folder, where the host's modules are.
function(cad_test target)
    cmake_parse_arguments(ARG "" "" "SOURCES;LIBS" ${ARGN})
    add_executable(${target} ${ARG_SOURCES})
    target_link_libraries(${target} PRIVATE ${ARG_LIBS} cadtesting GTest::gtest GTest::gtest_main GTest::gmock)
    set_target_properties(${target} PROPERTIES BUILD_RPATH "${CMAKE_BINARY_DIR}/bin")
    add_test(NAME ${target} COMMAND ${target} WORKING_DIRECTORY ${CMAKE_BINARY_DIR}/bin)
endfunction()
