# Helpers for the kinds of targets every folder makes: modules, test-only modules and unit-test
# programs.

include(GoogleTest)

# Test-only modules land in a folder of their own, never among the system's modules in the build's
# bin folder. The folder also holds a link to each of the system's modules and to the platform
# library, so tests hand cadhost (--modules) or the module loader one folder that holds both.
set(CAD_TEST_MODULE_DIR ${CMAKE_BINARY_DIR}/testmodules)
file(MAKE_DIRECTORY ${CAD_TEST_MODULE_DIR})
file(CREATE_LINK ${CMAKE_LIBRARY_OUTPUT_DIRECTORY}/libcadplatform.so ${CAD_TEST_MODULE_DIR}/libcadplatform.so
    SYMBOLIC)

# A module is a shared library whose file carries the name the system loads it by (an ELF shared
# object does not care about its extension); that name is also its SONAME, and $ORIGIN its run path.
function(cad_module_library target file)
    cmake_parse_arguments(ARG "" "" "SOURCES;LIBS" ${ARGN})
    add_library(${target} SHARED ${ARG_SOURCES})
    set_target_properties(${target} PROPERTIES
        PREFIX "" SUFFIX "" OUTPUT_NAME "${file}"
        BUILD_RPATH "$ORIGIN" INSTALL_RPATH "$ORIGIN")
    target_link_libraries(${target} PUBLIC cadplatform ${ARG_LIBS})
endfunction()

# cad_module(<target> FILE <file name> SOURCES <...> [LIBS <...>])
# One of the system's modules, in the build's bin folder, linked into the test module folder.
function(cad_module target)
    cmake_parse_arguments(ARG "" "FILE" "SOURCES;LIBS" ${ARGN})
    cad_module_library(${target} ${ARG_FILE} SOURCES ${ARG_SOURCES} LIBS ${ARG_LIBS})
    file(CREATE_LINK ${CMAKE_LIBRARY_OUTPUT_DIRECTORY}/${ARG_FILE} ${CAD_TEST_MODULE_DIR}/${ARG_FILE} SYMBOLIC)
endfunction()

# cad_test_module(<target> FILE <file name> SOURCES <...> [LIBS <...>])
# A module that only tests load, in the test module folder.
function(cad_test_module target)
    cmake_parse_arguments(ARG "" "FILE" "SOURCES;LIBS" ${ARGN})
    cad_module_library(${target} ${ARG_FILE} SOURCES ${ARG_SOURCES} LIBS ${ARG_LIBS})
    set_target_properties(${target} PROPERTIES LIBRARY_OUTPUT_DIRECTORY ${CAD_TEST_MODULE_DIR})
endfunction()

# Every test runs as on a fresh machine: RunTestInOwnTempFolder.sh gives it a temporary folder of its
# own, empty at the start, and fails it when it leaves anything there; and it runs within a time
# limit, so that a test that cannot end fails by name within minutes.
set(CAD_TEST_RUNNER ${PROJECT_SOURCE_DIR}/cmake/RunTestInOwnTempFolder.sh)
set(CAD_TEST_TIMEOUT 300 CACHE STRING "The seconds a test may run before it fails")

# cad_add_test(NAME <name> COMMAND <command> <argument>... [WORKING_DIRECTORY <folder>])
# add_test for a command that is not one of the test programs (cad_test): a script run by CMake or
# by Python, say, run in a temporary folder of its own and within the time limit.
function(cad_add_test)
    cmake_parse_arguments(ARG "" "NAME;WORKING_DIRECTORY" "COMMAND" ${ARGN})
    if(ARG_WORKING_DIRECTORY)
        set(folder WORKING_DIRECTORY ${ARG_WORKING_DIRECTORY})
    endif()
    add_test(NAME ${ARG_NAME} COMMAND ${CAD_TEST_RUNNER} ${ARG_COMMAND} ${folder})
    set_tests_properties(${ARG_NAME} PROPERTIES TIMEOUT ${CAD_TEST_TIMEOUT})
endfunction()

# cad_test(<target> [EACH_TEST] SOURCES <...> LIBS <...>)
# One GoogleTest program per folder, registered with CTest, linked with the shared test support
# (platform/testing). Tests run in the build's bin folder, where the host's modules are. A program is
# one CTest test; with EACH_TEST, each of its tests is one, named <target>.<suite>.<test>, so that
# `ctest -j` runs a long program's tests side by side (each in a process of its own, which costs a
# start-up each: for programs whose tests take long, not for many quick ones). Its tests are listed
# when ctest runs, in the environment ctest runs them in.
function(cad_test target)
    cmake_parse_arguments(ARG "EACH_TEST" "" "SOURCES;LIBS" ${ARGN})
    add_executable(${target} ${ARG_SOURCES})
    target_link_libraries(${target} PRIVATE ${ARG_LIBS} cadtesting GTest::gtest GTest::gtest_main GTest::gmock)
    set_target_properties(${target} PROPERTIES BUILD_RPATH "${CMAKE_BINARY_DIR}/bin")
    if(ARG_EACH_TEST)
        # The discovered tests, and the listing that finds them, run through the runner, which
        # GoogleTest's discovery takes from this property.
        set_target_properties(${target} PROPERTIES CROSSCOMPILING_EMULATOR ${CAD_TEST_RUNNER})
        gtest_discover_tests(${target} TEST_PREFIX "${target}." WORKING_DIRECTORY ${CMAKE_BINARY_DIR}/bin
                             DISCOVERY_MODE PRE_TEST PROPERTIES TIMEOUT ${CAD_TEST_TIMEOUT})
    else()
        cad_add_test(NAME ${target} COMMAND $<TARGET_FILE:${target}> WORKING_DIRECTORY ${CMAKE_BINARY_DIR}/bin)
    endif()
endfunction()

# cad_include_order_tests(<order> <folder> FIXTURE <file> <text> ... REFUSES <regex> [PASSES <regex>])
# The include check (CheckIncludeOrder.cmake) of an order run on the folder itself, and on a fixture
# of the files given, which it must refuse with a message matching REFUSES and, where PASSES is given,
# without naming anything that matches it (what the order allows).
function(cad_include_order_tests order folder)
    cmake_parse_arguments(ARG "" "REFUSES;PASSES" "FIXTURE" ${ARGN})
    set(check ${PROJECT_SOURCE_DIR}/cmake/CheckIncludeOrder.cmake)
    cad_add_test(NAME ${order}_include_order
                 COMMAND ${CMAKE_COMMAND} -DORDER=${order} -DROOT=${folder} -P ${check})
    set(fixture ${CMAKE_CURRENT_BINARY_DIR}/include-order-fixture)
    while(ARG_FIXTURE)
        list(POP_FRONT ARG_FIXTURE file text)
        file(WRITE ${fixture}/${file} "${text}")
    endwhile()
    set(refusal ${order}_include_order_refuses_a_wrong_include)
    cad_add_test(NAME ${refusal} COMMAND ${CMAKE_COMMAND} -DORDER=${order} -DROOT=${fixture} -P ${check})
    set_tests_properties(${refusal} PROPERTIES PASS_REGULAR_EXPRESSION "${ARG_REFUSES}")
    if(ARG_PASSES)
        set_tests_properties(${refusal} PROPERTIES FAIL_REGULAR_EXPRESSION "${ARG_PASSES}")
    endif()
endfunction()
