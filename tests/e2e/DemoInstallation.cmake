# The demo's installation as `make demo` lays it out, for the end-to-end scripts that run in it: a
# fresh copy of the demo project in WORK with the drawings and pictures made at build time laid over
# it and the modules in its own module folder "arx" (so the configuration store works in the copy's
# project); and cadhost run there on a script of the copy.
# Variables: CADHOST (the program), MODULES (the build's module folder), DEMO (demo sources),
# DRAWINGS (the demo's drawings made at build time), WORK (scratch).

function(make_demo_installation)
    file(REMOVE_RECURSE ${WORK})
    file(COPY ${DEMO}/ DESTINATION ${WORK})
    file(COPY ${DRAWINGS}/ DESTINATION ${WORK})
    file(GLOB modules ${MODULES}/*.arx ${MODULES}/libcadplatform.so)
    file(MAKE_DIRECTORY ${WORK}/arx)
    foreach(module ${modules})
        get_filename_component(name ${module} NAME)
        file(CREATE_LINK ${module} ${WORK}/arx/${name} COPY_ON_ERROR)
    endforeach()
endfunction()

function(run_cadhost script expect_success)
    execute_process(
        COMMAND ${CADHOST} --modules ${WORK}/arx --project ${WORK} --script ${WORK}/${script}
        RESULT_VARIABLE result OUTPUT_VARIABLE output ERROR_VARIABLE errors)
    if(expect_success AND NOT result EQUAL 0)
        message(FATAL_ERROR "${script} failed (${result}):\n${output}\n${errors}")
    elseif(NOT expect_success AND result EQUAL 0)
        message(FATAL_ERROR "${script} should have failed:\n${output}")
    endif()
endfunction()

# Runs the Python script with PYTHON (an interpreter with Debian's readers) on the files given after
# it; a failed assertion fails the test with the message and what Python said.
function(check_with_python message script)
    execute_process(COMMAND ${PYTHON} -c "${script}" ${ARGN} RESULT_VARIABLE result ERROR_VARIABLE errors)
    if(NOT result EQUAL 0)
        message(FATAL_ERROR "${message}:\n${errors}")
    endif()
endfunction()
