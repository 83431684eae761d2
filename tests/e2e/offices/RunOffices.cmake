# The drawing another office sends, written by ezdxf in one DXF version (make_drawing.py), read in
# by cadhost, moved, mirrored keeping its sources (written out, then undone), mirrored, saved, opened
# again and written out (offices.scr), then judged by ezdxf (judge.py).
# Variables: CADHOST (the program), SOURCE (this folder), VERSION (R12, R2000 or R2018), WORK
# (scratch), PYTHON (an interpreter with ezdxf).
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK})
execute_process(COMMAND ${PYTHON} ${SOURCE}/make_drawing.py ${VERSION} ${WORK}/drawing.dxf
    RESULT_VARIABLE result ERROR_VARIABLE errors)
if(NOT result EQUAL 0)
    message(FATAL_ERROR "ezdxf could not write the ${VERSION} drawing:\n${errors}")
endif()
execute_process(COMMAND ${CADHOST} --project ${WORK} --script ${SOURCE}/offices.scr
    RESULT_VARIABLE result OUTPUT_FILE ${WORK}/transcript.txt ERROR_VARIABLE errors)
if(NOT result EQUAL 0)
    file(READ ${WORK}/transcript.txt output)
    message(FATAL_ERROR "offices.scr failed on the ${VERSION} drawing (${result}):\n${output}\n${errors}")
endif()
# Where each further column of a multi-column text is a text of its own, one picked alone moves the
# whole text (column.scr, judged with the rest).
if(VERSION STREQUAL "R2000")
    execute_process(COMMAND ${CADHOST} --project ${WORK} --script ${SOURCE}/column.scr
        RESULT_VARIABLE result OUTPUT_FILE ${WORK}/column-transcript.txt ERROR_VARIABLE errors)
    if(NOT result EQUAL 0)
        file(READ ${WORK}/column-transcript.txt output)
        message(FATAL_ERROR "column.scr failed on the ${VERSION} drawing (${result}):\n${output}\n${errors}")
    endif()
endif()
execute_process(COMMAND ${PYTHON} ${SOURCE}/judge.py ${WORK}/drawing.dxf ${WORK}/copied.dxf ${WORK}/mirrored.dxf
        ${WORK}/transcript.txt
    RESULT_VARIABLE result ERROR_VARIABLE errors)
if(NOT result EQUAL 0)
    message(FATAL_ERROR "the ${VERSION} drawing was not carried as ezdxf carries it:\n${errors}")
endif()
