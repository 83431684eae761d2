# Runs frame.scr with cadhost and the test module folder, and compares what it printed with
# frame.expected (UPDATE set: writes it over the expected file instead).
# Variables: CADHOST, TEST_MODULES, SOURCE (this folder), WORK (scratch).
include(${CMAKE_CURRENT_LIST_DIR}/../ScriptOutput.cmake)
run_script_and_compare(${SOURCE}/frame.scr ${SOURCE}/frame.expected)
