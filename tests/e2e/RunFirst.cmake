# Runs the first script as README.md at the top tells a reader to: the demo first, as `make demo`
# runs it in a fresh installation, then the README's one cadhost line with its folders taken as this
# build's. Checks that the line ends well, that the script saved its drawing and left the plan it
# opened as it was, that its workbook (the next free one beside the demo's Book1.xlsx), read back
# with openpyxl, holds the counts of its frame, that the frame's statistics table is drawn (read back
# with ezdxf), and that the same script with "立即更新图例" unticked draws none.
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

# The frame's statistics table is drawn at once, right of and below its anchor 13000,7000: read back
# by ezdxf from the saved drawing written as DXF, its texts and legends on "KQ弱电图例".
file(WRITE ${WORK}/first-dxf.scr "(open \"first.dwg\")\nDXFOUT\nfirst\n")
run_cadhost(first-dxf.scr TRUE)
set(read_table [=[
import sys, ezdxf
doc = ezdxf.readfile(sys.argv[1])
texts = {}
for text in doc.modelspace().query('TEXT[layer=="KQ弱电图例"]'):
    if text.dxf.text:
        texts.setdefault(round(text.dxf.insert.y), []).append((text.dxf.insert.x, text.dxf.text))
table = [[t for _, t in sorted(row)][:4] for _, row in sorted(texts.items(), reverse=True)]
legends = sorted(insert.dxf.name for insert in doc.modelspace().query('INSERT[layer=="KQ弱电图例"]'))
]=])
check_with_python("the first script did not draw its frame's statistics table" "${read_table}
assert table == [['序号', '图例', '块名称', '单位'], ['1', '插座', '个', '3'], ['2', '摄像机', '台', '1'],
                 ['3', '电视插座', '个', '1']], table
assert legends == ['101-SK-1', '102-CAM#2', '103-TV-3'], legends
assert all(text.dxf.insert.x >= 13000 and text.dxf.insert.y <= 7000
           for text in doc.modelspace().query('TEXT[layer==\"KQ弱电图例\"]')), 'the table is not right of and below 13000,7000'
" ${WORK}/first.dxf)

# The check box the script ticks is the one that decides: the same script with "立即更新图例" (214)
# unticked counts the frame and draws no table.
file(READ ${SOURCE}/examples/first/first.scr script)
string(FIND "${script}" "\n@dlg 214 check 1\n" ticks)
if(ticks EQUAL -1)
    message(FATAL_ERROR "the first script does not tick \"立即更新图例\" (214)")
endif()
string(REPLACE "\n@dlg 214 check 1\n" "\n@dlg 214 check 0\n" script "${script}")
string(REPLACE "(saveas \"first.dwg\")" "(saveas \"unticked.dwg\")" script "${script}")
file(WRITE ${WORK}/unticked.scr "${script}")
run_cadhost(unticked.scr TRUE)
file(WRITE ${WORK}/unticked-dxf.scr "(open \"unticked.dwg\")\nDXFOUT\nunticked\n")
run_cadhost(unticked-dxf.scr TRUE)
check_with_python("the first script without \"立即更新图例\" drew a statistics table" "${read_table}
assert table == [] and legends == [], (table, legends)
" ${WORK}/unticked.dxf)
