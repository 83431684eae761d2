# Another office's plan, written by ezdxf (make_plan.py), read in by cadhost, moved, mirrored,
# plotted and written out (otherplan.scr), then judged by ezdxf and poppler (judge.py).
# Variables: CADHOST (the program), SOURCE (this folder), WORK (scratch), PYTHON (an interpreter
# with ezdxf).
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK})
execute_process(COMMAND ${PYTHON} ${SOURCE}/make_plan.py ${WORK}/plan.dxf
    RESULT_VARIABLE result ERROR_VARIABLE errors)
if(NOT result EQUAL 0)
    message(FATAL_ERROR "ezdxf could not write the plan:\n${errors}")
endif()
execute_process(COMMAND ${CADHOST} --project ${WORK} --script ${SOURCE}/otherplan.scr
    RESULT_VARIABLE result OUTPUT_FILE ${WORK}/transcript.txt ERROR_VARIABLE errors)
if(NOT result EQUAL 0)
    file(READ ${WORK}/transcript.txt output)
    message(FATAL_ERROR "otherplan.scr failed (${result}):\n${output}\n${errors}")
endif()
execute_process(COMMAND ${PYTHON} ${SOURCE}/judge.py ${WORK}/plan.dxf ${WORK}/moved.dxf
        ${WORK}/transcript.txt ${WORK}/otherplan.pdf
    RESULT_VARIABLE result ERROR_VARIABLE errors)
if(NOT result EQUAL 0)
    message(FATAL_ERROR "the plan was not carried as ezdxf carries it:\n${errors}")
endif()
