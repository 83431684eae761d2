# Included by the end-to-end runners: runs a script with cadhost and the test module folder in a
# fresh scratch project folder and compares what it printed with the expected file (UPDATE set:
# writes it over the expected file instead).
# Variables: CADHOST, TEST_MODULES, WORK (scratch), UPDATE.
function(run_script_and_compare script expected)
    get_filename_component(name ${script} NAME)
    file(REMOVE_RECURSE ${WORK})
    file(MAKE_DIRECTORY ${WORK})
    execute_process(
        COMMAND ${CADHOST} --modules ${TEST_MODULES} --project ${WORK} --script ${script}
        RESULT_VARIABLE result OUTPUT_VARIABLE output ERROR_VARIABLE errors)
    if(NOT result EQUAL 0)
        message(FATAL_ERROR "${name} failed (${result}):\n${output}\n${errors}")
    endif()
    if(UPDATE)
        file(WRITE ${expected} "${output}")
        return()
    endif()
    file(READ ${expected} wanted)
    if(NOT output STREQUAL wanted)
        file(WRITE ${WORK}/output.txt "${output}")
        execute_process(COMMAND diff ${expected} ${WORK}/output.txt OUTPUT_VARIABLE difference)
        message(FATAL_ERROR "${name} printed other than expected:\n${difference}")
    endif()
endfunction()
