# Runs the number-line and room-line scripts with cadhost, each in a scratch installation of its own
# (the modules copied into app/arx, so the settings file and the scratch database land in the
# installation), and checks the transcript (its drawing dumps against NAME.expected), the settings
# and the workbook with check_lines.py.
# Variables: CADHOST, MODULES (the build's module folder), TEST_MODULES (the test module folder),
# SOURCE (this folder), WORK (scratch); UPDATE (set: write the dumps over the expected files).

# Debian's interpreter, where the distribution's openpyxl is installed, before any other.
if(EXISTS /usr/bin/python3)
    set(PYTHON /usr/bin/python3)
else()
    set(PYTHON python3)
endif()

function(run_lines name expect_success)
    set(root ${WORK}/${name})
    file(REMOVE_RECURSE ${root})
    file(MAKE_DIRECTORY ${root}/app/arx ${root}/project)
    foreach(module Trelmo.arx lunmarR16.arx Pardel.arx)
        file(COPY ${MODULES}/${module} DESTINATION ${root}/app/arx)
    endforeach()
    file(COPY ${TEST_MODULES}/LinesTestModule.arx DESTINATION ${root}/app/arx)
    file(COPY ${SOURCE}/${name}.scr DESTINATION ${root}/project)
    execute_process(
        COMMAND ${CADHOST} --modules ${root}/app/arx --project ${root}/project --script ${root}/project/${name}.scr
        RESULT_VARIABLE result OUTPUT_VARIABLE output ERROR_VARIABLE errors)
    if(expect_success AND NOT result EQUAL 0)
        message(FATAL_ERROR "${name}.scr failed (${result}):\n${output}\n${errors}")
    elseif(NOT expect_success)
        if(result EQUAL 0)
            message(FATAL_ERROR "${name}.scr should have failed:\n${output}")
        endif()
        return()
    endif()
    file(WRITE ${root}/transcript.txt "${output}")
    set(update)
    if(UPDATE)
        set(update --update)
    endif()
    execute_process(COMMAND ${PYTHON} ${SOURCE}/check_lines.py ${name} ${root} ${update}
        RESULT_VARIABLE checked OUTPUT_VARIABLE report ERROR_VARIABLE report)
    if(NOT checked EQUAL 0)
        message(FATAL_ERROR "${name}.scr: ${report}\n${output}")
    endif()
endfunction()

run_lines(dialog TRUE)
run_lines(menu TRUE)
run_lines(room TRUE)
run_lines(grey FALSE)
run_lines(batch FALSE)
