# Runs frame.scr with cadhost and the test module folder, and compares what it printed with
# frame.expected (UPDATE set: writes it over the expected file instead).
# Variables: CADHOST, TEST_MODULES, SOURCE (this folder), WORK (scratch).
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK})
execute_process(
    COMMAND ${CADHOST} --modules ${TEST_MODULES} --project ${WORK} --script ${SOURCE}/frame.scr
    RESULT_VARIABLE result OUTPUT_VARIABLE output ERROR_VARIABLE errors)
if(NOT result EQUAL 0)
    message(FATAL_ERROR "frame.scr failed (${result}):\n${output}\n${errors}")
endif()
if(UPDATE)
    file(WRITE ${SOURCE}/frame.expected "${output}")
    return()
endif()
file(READ ${SOURCE}/frame.expected expected)
if(NOT output STREQUAL expected)
    file(WRITE ${WORK}/frame.out "${output}")
    execute_process(COMMAND diff ${SOURCE}/frame.expected ${WORK}/frame.out OUTPUT_VARIABLE difference)
    message(FATAL_ERROR "frame.scr printed other than frame.expected:\n${difference}")
endif()
