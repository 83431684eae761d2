# Writes the drawing another office sends, as ezdxf writes it in one DXF version: Chinese layers and
# texts, an array of references, a block of 2,000 attributes, nested anonymous blocks, an external
# reference and an overlay, meshes, the entities R12 knows that the host keeps as read (3-D face,
# trace), a paper-space viewport, and, where the version has them, groups, other applications'
# links in extended data and extension records, formatted and multi-column texts, dimensions
# sharing graphics or naming a style the file lacks, and a kind no reader knows.
# R12 is written without handles and R12 and R2000 in the Chinese code page, as older programs did.
# Usage: make_drawing.py VERSION OUT.dxf      (VERSION: R12, R2000 or R2018)
import re
import sys

import ezdxf
from ezdxf.lldxf import const

version, out_path = sys.argv[1:3]
doc = ezdxf.new(version, setup=True)
if version != "R2018":
    doc.encoding = "gbk"
msp = doc.modelspace()
newer = version != "R12"

doc.layers.add("墙", color=1)
doc.layers.add("设备", color=3)
doc.layers.add("标注", color=4)
walls, equipment, notes = {"layer": "墙"}, {"layer": "设备"}, {"layer": "标注"}
for start, end in [((0, 0), (30000, 0)), ((30000, 0), (30000, 15000)), ((30000, 15000), (0, 15000)),
                   ((0, 15000), (0, 0))]:
    msp.add_line(start, end, dxfattribs=walls)
hub = msp.add_circle((24000, 8000), 800, dxfattribs=equipment)
msp.add_text("弱电间 说明", dxfattribs={"layer": "标注", "height": 350, "insert": (1000, 14000)})
# A note written backwards and upside down (text generation flags 2 and 4).
msp.add_text("倒写 NOTE", dxfattribs={"layer": "标注", "height": 350, "insert": (9000, 6000),
                                       "text_generation_flag": 6})

# A socket block placed as a 3 x 2 array, turned a little.
socket = doc.blocks.new("插座")
socket.add_circle((0, 0), 150)
socket.add_line((-150, 0), (150, 0))
array = msp.add_blockref("插座", (2000, 2000), dxfattribs={**equipment, "rotation": 10})
array.grid(size=(2, 3), spacing=(600, 900))

# A terminal block of 2,000 attributes.
terminals = doc.blocks.new("端子排")
terminals.add_polyline2d([(0, 0), (2000, 0), (2000, 4000), (0, 4000)], close=True)
for number in range(2000):
    terminals.add_attdef(f"T{number}", (10 + (number % 20) * 99, 10 + (number // 20) * 39),
                         dxfattribs={"height": 30})
block_ref = msp.add_blockref("端子排", (26000, 9000), dxfattribs=equipment)
block_ref.add_auto_attribs({f"T{number}": f"端{number}" for number in range(2000)})

# Nested anonymous blocks: the outer one draws a line and references the inner one's circle.
inner = doc.blocks.new_anonymous_block()
inner.add_circle((0, 0), 300)
outer = doc.blocks.new_anonymous_block()
outer.add_line((0, 0), (1000, 0))
outer.add_blockref(inner.name, (1000, 0))
msp.add_blockref(outer.name, (5000, 12000))

# The base plan as an external reference and a ceiling plan as an overlay: the files are not sent.
doc.add_xref_def("底图/建筑底图.dwg", "建筑底图")
msp.add_blockref("建筑底图", (0, 0))
if newer:
    doc.add_xref_def("底图/吊顶.dwg", "吊顶", flags=const.BLK_XREF | const.BLK_EXTERNAL | const.BLK_XREF_OVERLAY)
    msp.add_blockref("吊顶", (0, 0))

# A cabinet as a polyface mesh (one edge hidden) and a cable bend as a polygon mesh closed in N.
cabinet = msp.add_polyface(dxfattribs=equipment)
cabinet.append_faces([[(12000, 3000, 0), (13000, 3000, 0), (13000, 4000, 0), (12000, 4000, 0)],
                      [(12000, 3000, 0), (13000, 3000, 0), (13000, 3000, 800), (12000, 3000, 800)]])
cabinet.vertices[-1].dxf.vtx0 = -cabinet.vertices[-1].dxf.vtx0
bend = msp.add_polymesh(size=(3, 4), dxfattribs={**equipment, "flags": 16 | 32})
for m in range(3):
    for n in range(4):
        bend.set_mesh_vertex((m, n), (15000 + m * 400, 3000 + n * 300, (n % 2) * 200))

# What R12 wrote that the host keeps as read.
msp.add_3dface([(17000, 1000, 0), (18000, 1000, 0), (18000, 2000, 500), (17000, 2000, 500)], dxfattribs=walls)
msp.add_trace([(19000, 1000), (20000, 1000), (19000, 1300), (20000, 1300)], dxfattribs=walls)

# A sheet in paper space showing the plan.
doc.layout().add_viewport(center=(200, 150), size=(380, 260), view_center_point=(15000, 7500),
                          view_height=16000)

if newer:
    doc.groups.new("设备组").extend([hub, array])
    doc.appids.new("管线软件")
    # Another program's link from a wall to the hub, and its record naming them.
    wall = msp.add_line((0, 7500), (3000, 7500), dxfattribs=walls)
    wall.set_xdata("管线软件", [(1000, "接至"), (1005, hub.dxf.handle), (1005, "FFFFF")])
    record = wall.new_extension_dict().add_xrecord("管线")
    record.reset([(1, "桥架"), (330, hub.dxf.handle), (340, array.dxf.handle)])
    msp.add_mtext(r"{\f宋体|b1;强电}\P第二行 \C1;红色", dxfattribs={**notes, "insert": (1000, 13000),
                                                                 "char_height": 300, "width": 4000})
    msp.add_mtext_static_columns(["第一栏 说明文字", "第二栏 说明文字"], width=3000, gutter_width=500,
                                 height=2000, dxfattribs={**notes, "insert": (7000, 14000), "char_height": 250})

    # Two dimensions drawn by one graphics block, and one drawn by the socket block an array uses.
    first = msp.add_linear_dim(base=(0, -1500), p1=(0, 0), p2=(30000, 0), dxfattribs=notes)
    first.render()
    second = msp.add_linear_dim(base=(-1500, 0), p1=(0, 0), p2=(0, 15000), angle=90, dxfattribs=notes)
    second.render()
    second.dimension.dxf.geometry = first.dimension.dxf.geometry
    third = msp.add_aligned_dim(p1=(30000, 0), p2=(30000, 15000), distance=1500, dxfattribs=notes)
    third.render()
    third.dimension.dxf.geometry = "插座"
    # A radius naming a style this file does not define.
    radius = msp.add_radius_dim(center=(24000, 8000), radius=800, angle=45, dxfattribs=notes)
    radius.render()
    radius.dimension.dxf.dimstyle = "弱电标注"

doc.saveas(out_path)

with open(out_path, encoding=doc.output_encoding) as file:
    dxf = file.read()
# A kind no reader knows, as another application writes it, among the entities.
unknown = ("  0\nWIDGET_BOX\n  8\n设备\n 10\n9000.0\n 20\n9000.0\n 30\n0.0\n 40\n500.0\n"
           if not newer else
           "  0\nWIDGET_BOX\n  5\nFFFF0\n330\n{owner}\n100\nAcDbEntity\n  8\n设备\n100\nAcDbWidgetBox\n"
           " 10\n9000.0\n 20\n9000.0\n 30\n0.0\n 40\n500.0\n").format(owner=msp.block_record_handle)
dxf = dxf.replace("  0\nENDSEC\n  0\nSECTION\n  2\nOBJECTS\n", unknown + "  0\nENDSEC\n  0\nSECTION\n  2\nOBJECTS\n", 1) \
    if newer else re.sub(r"(  2\nENTITIES\n)", r"\1" + unknown.replace("\\", "\\\\"), dxf, count=1)
if not newer:
    # Older programs wrote R12 without handles.
    header, tables = dxf.split("  2\nTABLES\n", 1)
    header = re.sub(r"  9\n\$HANDSEED\n  5\n[0-9A-F]+\n", "", header).replace("$HANDLING\n 70\n1\n", "$HANDLING\n 70\n0\n")
    tables = re.sub(r"\n(  5|105)\n[0-9A-F]*\n", "\n", tables)
    dxf = header + "  2\nTABLES\n" + tables
with open(out_path, "w", encoding=doc.output_encoding) as file:
    file.write(dxf)
