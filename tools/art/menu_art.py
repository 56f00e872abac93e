# The title screen's palm and island, drawn from shapes, written as a sandbox package on stdout.
#   menu_art.py SIZE BACKGROUND [palm|island]
# The palm (a curved ringed trunk, seven notched fronds, three coconuts) fills a SIZE x SIZE box; the
# island (sea, shallows, sand) carries the same palm at 220 of a 400 box. make_menu_art.sh renders
# it with the game's own shape rasteriser and keeps the result as a PNG with alpha.
import json, math, sys
S = int(sys.argv[1]) if len(sys.argv) > 1 else 240
bg = sys.argv[2] if len(sys.argv) > 2 else "#000000"
ISLAND = len(sys.argv) > 3 and sys.argv[3] == "island"
BOX = S
if ISLAND:
    # the palm at 220 of a 400 box, its foot on the island's sand
    k = (220 / 240.0) * (S / 400.0); OX, OY = 124 * S / 400.0, 82 * S / 400.0
else:
    k = S / 240.0; OX = OY = 0
def P(x, y): return [round(x * k + OX, 1), round(y * k + OY, 1)]
def Q(x, y): return [round(x * k, 1), round(y * k, 1)]
def bez(p0, p1, p2, t):
    return [(1-t)**2*p0[i] + 2*(1-t)*t*p1[i] + t*t*p2[i] for i in range(2)]
def dbez(p0, p1, p2, t):
    return [2*(1-t)*(p1[i]-p0[i]) + 2*t*(p2[i]-p1[i]) for i in range(2)]
def band(p0, p1, p2, w0, w1, n=16, notch=0.0):
    left, right = [], []
    for i in range(n + 1):
        t = i / n
        c = bez(p0, p1, p2, t); d = dbez(p0, p1, p2, t)
        L = math.hypot(*d) or 1; nx, ny = -d[1] / L, d[0] / L
        w = w0(t) if callable(w0) else w0 + (w1 - w0) * t
        wl = w; wr = w
        if notch and 0 < i < n and i % 2 == 1: wl *= (1 - notch); wr *= (1 - notch)
        left.append([c[0] + nx * wl / 2, c[1] + ny * wl / 2])
        right.append([c[0] - nx * wr / 2, c[1] - ny * wr / 2])
    return left + right[::-1]
children = [{"name": "bg", "kind": "shape", "size": [S, S], "shape": {"kind": "rect", "fill": bg}}]
def plain(name, kind, x, y, w, h, **sh):
    f = S / 400.0
    shape = {"kind": kind}; shape.update(sh)
    if "strokeWidth" in shape: shape["strokeWidth"] = round(shape["strokeWidth"] * f, 1)
    children.append({"name": name, "kind": "shape", "xy": [round(x * f, 1), round(y * f, 1)], "size": [round(w * f), round(h * f)], "shape": shape})
if ISLAND:
    plain("sea", "ellipse", 48, 256, 304, 124, fill="#47bdf2", fill2="#1f86d6", stroke="#ffffff", strokeWidth=5)
    plain("shallows", "ellipse", 72, 262, 256, 96, fill="#9fe3fa", fill2="#6fcdf3")
    plain("sand", "ellipse", 86, 262, 224, 78, fill="#f7e0a4", fill2="#e6b862", stroke="#d49a4a", strokeWidth=2)
    plain("sandLight", "ellipse", 120, 268, 120, 30, fill="#fbeec6", fill2="#f7e0a4")
def poly(name, pts, fill, fill2=None, stroke=None, sw=0, grad="vertical"):
    xs = [p[0] for p in pts]; ys = [p[1] for p in pts]
    x0, y0 = math.floor(min(xs)) - 2, math.floor(min(ys)) - 2
    x1, y1 = math.ceil(max(xs)) + 2, math.ceil(max(ys)) + 2
    sh = {"kind": "polygon", "fill": fill, "points": [Q(x - x0, y - y0) for x, y in pts]}
    if fill2: sh["fill2"] = fill2; sh["gradient"] = grad
    if stroke: sh["stroke"] = stroke; sh["strokeWidth"] = round(sw * k, 1)
    children.append({"name": name, "kind": "shape", "xy": P(x0, y0), "size": [round((x1 - x0) * k), round((y1 - y0) * k)], "shape": sh})
def ellipse(name, cx, cy, rx, ry, fill, fill2, stroke=None):
    sh = {"kind": "ellipse", "fill": fill, "fill2": fill2}
    if stroke: sh["stroke"] = stroke; sh["strokeWidth"] = round(1.5 * k, 1)
    children.append({"name": name, "kind": "shape", "xy": P(cx - rx, cy - ry), "size": [round(2 * rx * k), round(2 * ry * k)], "shape": sh})
# the trunk leans left as it rises, in a gentle curve
T0, T1, T2 = [132, 238], [150, 165], [108, 96]
poly("trunk", band(T0, T1, T2, 30, 15, 20), "#d08a44", "#a45e2a", "#74401c", 2.5, "horizontal")
for i, t in enumerate([0.12, 0.25, 0.38, 0.51, 0.64, 0.77, 0.88]):
    c = bez(T0, T1, T2, t); d = dbez(T0, T1, T2, t); L = math.hypot(*d); ux, uy = d[0]/L, d[1]/L
    w = (30 + (15 - 30) * t) / 2 - 1
    nx, ny = -uy, ux
    a = [c[0] + nx*w, c[1] + ny*w]; b = [c[0] - nx*w, c[1] - ny*w]
    poly(f"ring{i}", [a, [a[0]+ux*3, a[1]+uy*3 - 2], [b[0]+ux*3, b[1]+uy*3 - 2], b], "#86471f")
crown = [108, 92]
# fronds: (angle from the crown in degrees, 0 = right, -90 = up; length; droop)
fronds = [(-168, 100, 36), (-132, 104, 28), (-98, 84, 14), (-62, 104, 28), (-22, 108, 38), (20, 94, 44), (160, 92, 44)]
back = fronds[1:4]; front = [fronds[0]] + fronds[4:]
def frond(name, ang, length, droop, shade):
    a = math.radians(ang)
    tip = [crown[0] + math.cos(a) * length, crown[1] + math.sin(a) * length + droop]
    ctl = [crown[0] + math.cos(a) * length * 0.55, crown[1] + math.sin(a) * length * 0.55 - 18]
    pts = band(crown, ctl, tip, lambda t: 40 * math.sin(math.pi * min(1, t * 1.06)) ** 0.6 + 2, 0, 18, notch=0.45)
    fill, fill2 = shade
    poly(name, pts, fill, fill2, "#25612a", 2)
    rib = band(crown, ctl, tip, lambda t: 3.2 * (1 - t) + 0.6, 0, 12)
    poly(name + "_rib", rib, "#2c6d2c")
for i, f in enumerate(back): frond(f"back{i}", *f, ("#3f9a3a", "#2d7a30"))
ellipse("coco0", 98, 104, 11, 11, "#7a4a26", "#4e2c14", "#3a200e")
ellipse("coco1", 116, 107, 11, 11, "#7a4a26", "#4e2c14", "#3a200e")
ellipse("coco2", 106, 115, 10, 10, "#6d4020", "#45260f", "#3a200e")
for i, f in enumerate(front): frond(f"front{i}", *f, ("#5cbb45", "#37873a"))
if ISLAND:
    plain("sandFoot", "ellipse", 220, 290, 52, 18, fill="#f2d48e", fill2="#e6bc6a")
pkg = {"name": "PalmArt", "id": "palmart1", "items": [{"id": "c01", "name": "Palm", "type": "component", "size": [S, S], "children": children}]}
print(json.dumps(pkg, ensure_ascii=False, indent=1))
