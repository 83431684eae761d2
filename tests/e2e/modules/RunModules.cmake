# Runs a scenario of loading the modules in a fresh demo installation and checks what it left.
# - alone, trelmo: SCENARIO.scr then tray.scr (a tray drawn, dumped, written as DXF and saved): the
#   tray is an object of its registered class in the dump, the DXF file (read back with ezdxf) and
#   the saved drawing, and nothing says a class is missing.
# - linked: the installation's module folder "arx" is a link to the modules kept in a folder outside
#   it; the block palette finds the project's "PDS" palette, and the project's files land in the
#   installation's project, none beside the modules kept outside.
# Variables: as DemoInstallation.cmake, and SCENARIO, SOURCE (this folder).
include(${CMAKE_CURRENT_LIST_DIR}/../DemoInstallation.cmake)

make_demo_installation()
set(kept ${WORK}-kept)
file(REMOVE_RECURSE ${kept})
if(SCENARIO STREQUAL "linked")
    file(MAKE_DIRECTORY ${kept})
    file(RENAME ${WORK}/arx ${kept}/modules)
    file(CREATE_LINK ${kept}/modules ${WORK}/arx SYMBOLIC)
    file(READ ${SOURCE}/linked.scr script)
else()
    file(READ ${SOURCE}/${SCENARIO}.scr script)
    file(READ ${SOURCE}/tray.scr tray)
    string(APPEND script "${tray}")
endif()
file(WRITE ${WORK}/${SCENARIO}.scr "${script}")

execute_process(
    COMMAND ${CADHOST} --modules ${WORK}/arx --project ${WORK} --script ${WORK}/${SCENARIO}.scr
    RESULT_VARIABLE result OUTPUT_VARIABLE output ERROR_VARIABLE errors)
if(NOT result EQUAL 0)
    message(FATAL_ERROR "${SCENARIO}: cadhost ended with ${result}:\n${output}\n${errors}")
endif()

if(SCENARIO STREQUAL "linked")
    foreach(file KORVA.db KORVA.ini kqcfg.ini)
        if(EXISTS ${kept}/${file})
            message(FATAL_ERROR "linked: ${file} was written beside the modules kept outside the installation")
        endif()
        if(NOT EXISTS ${WORK}/Projects/Demo/${file})
            message(FATAL_ERROR "linked: the installation's project has no ${file}:\n${output}")
        endif()
    endforeach()
    return()
endif()

if(NOT output MATCHES "\n  [0-9A-F]+ FCQJLine: " OR output MATCHES "not registered")
    message(FATAL_ERROR "${SCENARIO}: the tray is no object of its registered class:\n${output}")
endif()
if(NOT EXISTS ${WORK}/tray.dwg)
    message(FATAL_ERROR "${SCENARIO}: the drawing was not saved:\n${output}")
endif()
check_with_python("${SCENARIO}: the DXF file does not hold the tray as an entity of its class" [=[
import sys, ezdxf
doc = ezdxf.readfile(sys.argv[1])
trays = [c for c in doc.classes.classes.values() if c.dxf.cpp_class_name == 'FCQJLine']
assert len(trays) == 1 and trays[0].dxf.is_an_entity, [c.dxf.cpp_class_name for c in doc.classes.classes.values()]
kinds = [e.dxftype() for e in doc.modelspace()]
assert kinds == [trays[0].dxf.name], kinds
]=] ${WORK}/tray.dxf)
