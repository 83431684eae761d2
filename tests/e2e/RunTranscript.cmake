# Runs NAME.scr of a folder with cadhost and the test module folder, and compares everything it
# printed, the scratch folder's path written as <work>, with NAME.expected (UPDATE set: writes it
# over the expected file instead).
# Variables: CADHOST, TEST_MODULES, SOURCE (the script's folder), NAME, WORK (scratch).
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK})
execute_process(
    COMMAND ${CADHOST} --modules ${TEST_MODULES} --project ${WORK} --script ${SOURCE}/${NAME}.scr
    RESULT_VARIABLE result OUTPUT_VARIABLE output ERROR_VARIABLE errors)
if(NOT result EQUAL 0)
    message(FATAL_ERROR "${NAME}.scr failed (${result}):\n${output}\n${errors}")
endif()
string(REPLACE "${WORK}" "<work>" output "${output}")
if(UPDATE)
    file(WRITE ${SOURCE}/${NAME}.expected "${output}")
    return()
endif()
file(READ ${SOURCE}/${NAME}.expected expected)
if(NOT output STREQUAL expected)
    file(WRITE ${WORK}/${NAME}.out "${output}")
    execute_process(COMMAND diff ${SOURCE}/${NAME}.expected ${WORK}/${NAME}.out OUTPUT_VARIABLE difference)
    message(FATAL_ERROR "${NAME}.scr printed other than ${NAME}.expected:\n${difference}")
endif()
