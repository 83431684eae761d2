# Writes another office's plan as ezdxf writes it: walls, a construction line and a ray through
# them, a leader, a multiline, a multileader, an image and a wipeout, and a dimension of every type
# other programs write, each with the block that holds its graphics.
# Usage: make_plan.py OUT.dxf
import sys
import ezdxf
from ezdxf.math import Vec2

doc = ezdxf.new("R2010", setup=True)
msp = doc.modelspace()
# Dimensions of a plan in millimetres: every style's sizes a thousand times over, its lengths as they are.
for style in doc.dimstyles:
    style.dxf.dimscale = 1000
    style.dxf.dimlfac = 1
doc.layers.add("墙", true_color=ezdxf.rgb2int((200, 30, 30)))
doc.layers.add("标注", color=3)
walls = {"layer": "墙"}
for start, end in [((0, 0), (28000, 0)), ((28000, 0), (28000, 12000)), ((28000, 12000), (0, 12000)),
                   ((0, 12000), (0, 0))]:
    msp.add_line(start, end, dxfattribs=walls)
msp.add_circle((20000, 6000), 1500, dxfattribs=walls)
msp.add_arc((6000, 6000), 2000, 0, 120, dxfattribs=walls)

msp.add_xline((0, 6000), (1, 0.25))
msp.add_ray((14000, 6000), (0, 1))
msp.add_leader([(3000, 9000), (4500, 10500), (6500, 10500)], dimstyle="EZDXF")
msp.add_mline([(2000, 2000), (9000, 2000), (9000, 5000)])
builder = msp.add_multileader_mtext("Standard")
builder.set_content("配电箱", char_height=300)
builder.add_leader_line(ezdxf.render.mleader.ConnectionSide.left, [Vec2(16000, 9000)])
builder.build(insert=Vec2(18000, 10000))
image_def = doc.add_image_def(filename="plan.png", size_in_pixel=(640, 360))
msp.add_image(image_def, insert=(22000, 1000), size_in_units=(3200, 1800), rotation=0)
msp.add_wipeout([(10000, 1000), (13000, 1000), (13000, 3000), (10000, 3000)])

dims = {"layer": "标注"}
msp.add_linear_dim(base=(0, -1500), p1=(0, 0), p2=(28000, 0), dxfattribs=dims).render()
msp.add_linear_dim(base=(30000, 0), p1=(28000, 0), p2=(28000, 12000), angle=90, dxfattribs=dims).render()
msp.add_linear_dim(base=(2000, 13500), p1=(0, 12000), p2=(6000, 12000), angle=30, dxfattribs=dims).render()
msp.add_aligned_dim(p1=(6000, 6000), p2=(9000, 9000), distance=800, dxfattribs=dims).render()
msp.add_angular_dim_2l(base=(8000, 7500), line1=((6000, 6000), (8000, 6000)),
                       line2=((6000, 6000), (7000, 7732)), dxfattribs=dims).render()
msp.add_angular_dim_3p(base=(6000, 9000), center=(6000, 6000), p1=(8000, 6000), p2=(4000, 6000),
                       dxfattribs=dims).render()
msp.add_radius_dim(center=(20000, 6000), radius=1500, angle=45, dxfattribs=dims).render()
msp.add_diameter_dim(center=(20000, 6000), radius=1500, angle=135, dxfattribs=dims).render()
msp.add_ordinate_x_dim(feature_location=(9000, 2000), offset=(0, -1000), dxfattribs=dims).render()
msp.add_ordinate_y_dim(feature_location=(9000, 5000), offset=(1500, 0), dxfattribs=dims).render()
msp.add_arc_dim_3p(base=(6000, 8800), center=(6000, 6000), p1=(8000, 6000), p2=(5000, 7732),
                   dxfattribs=dims).render()
doc.saveas(sys.argv[1])
