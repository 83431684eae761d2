# Runs the first script as README.md at the top tells a reader to: the demo first, as `make demo`
# runs it in a fresh installation, then the README's one cadhost line with its folders taken as this
# build's. Checks that the line ends well, that the script saved its drawing and left the plan it
# opened as it was, and that its workbook (the next free one beside the demo's Book1.xlsx), read
# back with openpyxl, holds the counts of its frame.
# Variables: as DemoInstallation.cmake, and SOURCE (the top folder, which holds README.md and
# examples/), PYTHON (an interpreter with openpyxl).
include(${CMAKE_CURRENT_LIST_DIR}/DemoInstallation.cmake)

make_demo_installation()
run_cadhost(demo.scr TRUE)

file(STRINGS ${SOURCE}/README.md lines REGEX "^build/bin/cadhost ")
list(LENGTH lines found)
if(NOT found EQUAL 1)
    message(FATAL_ERROR "README.md gives no single line that runs cadhost: ${lines}")
endif()
# The README names the program and the demo's installation in the build folder `make` uses.
string(REPLACE "build/bin/cadhost" "${CADHOST}" line "${lines}")
string(REPLACE "build/demo" "${WORK}" line "${line}")
separate_arguments(command UNIX_COMMAND "${line}")
execute_process(COMMAND ${command} WORKING_DIRECTORY ${SOURCE}
    RESULT_VARIABLE result OUTPUT_VARIABLE output ERROR_VARIABLE errors)
if(NOT result EQUAL 0)
    message(FATAL_ERROR "the README's first script failed (${result}):\n${line}\n${output}\n${errors}")
endif()
if(NOT EXISTS ${WORK}/first.dwg)
    message(FATAL_ERROR "the first script did not save first.dwg:\n${output}")
endif()
file(READ ${DRAWINGS}/Projects/Demo/rooms.dwg before HEX)
file(READ ${WORK}/Projects/Demo/rooms.dwg after HEX)
if(NOT before STREQUAL after)
    message(FATAL_ERROR "the first script changed the plan it opened, rooms.dwg")
endif()

# The frame holds three sockets, a camera and a TV outlet of building 1号楼, floor 1, zone A区.
check_with_python("the first script did not write its counts to Book2.xlsx" [=[
import sys, openpyxl
book = openpyxl.load_workbook(sys.argv[1])
rows = [[cell.value for cell in row] for row in book["统计表"].iter_rows()]
assert rows == [["楼名", "楼层", "分区", "插座", "摄像机", "电视插座"],
                ["1号楼", "1F", "A区", 3, 1, 1]], rows
]=] ${WORK}/Book2.xlsx)
