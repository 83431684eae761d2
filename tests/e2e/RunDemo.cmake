# Runs the demo script as `make demo` does, in a fresh copy of the demo project with the drawings
# and pictures made at build time and the modules in its own module folder "arx" (so the
# configuration store works in the copy's project), then checks that every DXF file it wrote reads
# in ezdxf with nothing for its audit to fix and every block reference in it measured by ezdxf's
# bbox, that the first holds the two tray lines, the terminal
# box placed from the block palette, the cable tray, the application's system layers and the box's
# block, that the counting road wrote its workbook and statistics tables, that the sheet was
# plotted, that the cabling diagram was drawn, that the drawing it saved opens in a new cadhost,
# that QUIT ends the host, and that failing scripts (a failed save among them, which leaves the file
# as it was) end with a non-zero exit code.
# Variables: as DemoInstallation.cmake, and PYTHON (an interpreter with ezdxf).
include(${CMAKE_CURRENT_LIST_DIR}/DemoInstallation.cmake)

make_demo_installation()
run_cadhost(demo.scr TRUE)
if(NOT EXISTS ${WORK}/demo.dwg)
    message(FATAL_ERROR "the demo did not save demo.dwg")
endif()

# Every DXF file the demo wrote: ezdxf's audit finds nothing to fix and no error, and ezdxf takes
# the extents of every block reference in every space and block.
file(GLOB written_dxf ${WORK}/*.dxf)
check_with_python("ezdxf's audit finds what to fix in the demo's DXF files, or its bbox fails on a reference" [[
import math, os, sys, ezdxf, ezdxf.bbox
names = {os.path.basename(path) for path in sys.argv[1:]}
assert {"demo.dxf", "counted.dxf", "diagram.dxf"} <= names, names
found = []
measured = 0
for path in sys.argv[1:]:
    doc = ezdxf.readfile(path)
    audit = doc.audit()
    found += ["%s: %s" % (os.path.basename(path), entry.message) for entry in audit.fixes + audit.errors]
    for block in doc.blocks:
        for insert in block.query("INSERT"):
            try:
                box = ezdxf.bbox.extents([insert])
                assert not box.has_data or all(map(math.isfinite, (*box.extmin, *box.extmax))), box
                measured += 1
            except Exception as error:
                found.append("%s: INSERT %s: %r" % (os.path.basename(path), insert.dxf.name, error))
assert not found, found
assert measured > 0, "no reference measured"
]] ${written_dxf})

check_with_python("ezdxf does not take the demo's demo.dxf" [[
import sys, ezdxf
doc = ezdxf.readfile(sys.argv[1])
kinds = [e.dxftype() for e in doc.modelspace()]
layers = [layer.dxf.name for layer in doc.layers]
assert kinds == ["FNQJLINE", "FNQJLINE", "KQNINSERT", "FCQJLINE"], kinds
assert "00-桥架管路" in layers and "18其他" in layers, layers
assert "308-端子箱" in [block.name for block in doc.blocks], [block.name for block in doc.blocks]
]] ${WORK}/demo.dxf)

# The counting road: the workbook qaz wrote holds "统计表" with a row per building, floor and zone,
# and the DXF written after KQCSHOW holds a statistics table per count frame on "KQ弱电图例".
check_with_python("the demo's counting road did not write its workbook and tables" [=[
import sys, ezdxf, openpyxl
book = openpyxl.load_workbook(sys.argv[1])
rows = [[cell.value for cell in row] for row in book["统计表"].iter_rows()]
assert rows == [["楼名", "楼层", "分区", "插座", "摄像机", "电视插座"],
                ["研发楼", "1F", "东区", 3, 2, 0],
                ["研发楼", "2F", "东区", 1, 0, 1],
                ["研发楼", "3F", "东区", 1, 0, 1]], rows
doc = ezdxf.readfile(sys.argv[2])
texts = {}
for text in doc.modelspace().query('TEXT[layer=="KQ弱电图例"]'):
    if text.dxf.text:
        texts.setdefault(round(text.dxf.insert.y), []).append((text.dxf.insert.x, text.dxf.text))
table = [[t for _, t in sorted(row)][:4] for _, row in sorted(texts.items(), reverse=True)]
assert table == [["序号", "图例", "块名称", "单位"], ["1", "插座", "个", "1"], ["2", "电视插座", "个", "1"],
                 ["序号", "图例", "块名称", "单位"], ["1", "插座", "个", "3"], ["2", "摄像机", "台", "2"]], table
legends = sorted(insert.dxf.name for insert in doc.modelspace().query('INSERT[layer=="KQ弱电图例"]'))
assert legends == ["101-SK-1", "101-SK-1", "102-CAM#2", "103-TV-3"], legends
]=] ${WORK}/Book1.xlsx ${WORK}/counted.dxf)

# The sheet: the plan framed, numbered and plotted as one A3 page (poppler's pdfinfo and pdftotext
# read it) whose title block reads its number "RD-01".
execute_process(COMMAND pdfinfo ${WORK}/demo-Model.pdf OUTPUT_VARIABLE info RESULT_VARIABLE result)
if(NOT result EQUAL 0 OR NOT info MATCHES "Pages: +1\n" OR NOT info MATCHES "Page size: +1190.55 x 841.89 pts")
    message(FATAL_ERROR "the demo's sheet is not one A3 page:\n${info}")
endif()
execute_process(COMMAND pdftotext ${WORK}/demo-Model.pdf - OUTPUT_VARIABLE sheet RESULT_VARIABLE result)
string(REPLACE " " "" sheet "${sheet}")
if(NOT result EQUAL 0 OR NOT sheet MATCHES "RD-01")
    message(FATAL_ERROR "the demo's sheet does not show its number RD-01:\n${sheet}")
endif()

# The cabling diagram: the workbook's four IDFs as frame references in one column under the head
# block, in a drawing of their own.
if(NOT EXISTS ${WORK}/diagram.dwg)
    message(FATAL_ERROR "the demo did not save diagram.dwg")
endif()
check_with_python("the demo's cabling diagram is not as drawn" [=[
import sys, ezdxf
doc = ezdxf.readfile(sys.argv[1])
frames = [(insert.dxf.name, round(insert.dxf.insert.y)) for insert in doc.modelspace().query("INSERT")]
assert [y for _, y in frames] == [0, 60, 120, 180, 240], frames
assert all(name.startswith("$KQPDSSYSBLK") for name, _ in frames[:4]) and frames[4][0] == "KQPDSBASETOP", frames
assert len({name for name, _ in frames[:4]}) == 4, frames
]=] ${WORK}/diagram.dxf)

file(WRITE ${WORK}/reopen.scr "(open \"demo.dwg\")\n(save)\n")
run_cadhost(reopen.scr TRUE)

# The script and the drawing are found by names in another letter case, with backslashes.
file(WRITE ${WORK}/Cased.scr "(open \".\\\\DEMO.DWG\")\n(save)\n")
run_cadhost(cased.SCR TRUE)

# QUIT ends the host: the lines after it are not read.
file(WRITE ${WORK}/quit.scr "(open \"demo.dwg\")\nQUIT\nNOSUCHCOMMAND\n")
run_cadhost(quit.scr TRUE)

# A save whose write fails fails the script and leaves the drawing's file as it was.
file(READ ${WORK}/demo.dwg before HEX)
file(WRITE ${WORK}/failsave.scr "(open \"demo.dwg\")\n(failsave 3)\n(save)\n")
run_cadhost(failsave.scr FALSE)
file(READ ${WORK}/demo.dwg after HEX)
if(NOT before STREQUAL after)
    message(FATAL_ERROR "a failed save changed demo.dwg")
endif()

foreach(failing "(open \"missing.dwg\")" "NOSUCHCOMMAND" "(arxload \"Missing.arx\")" "(open")
    file(WRITE ${WORK}/failing.scr "${failing}\n")
    run_cadhost(failing.scr FALSE)
endforeach()
