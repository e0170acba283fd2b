"""Tiny SVG writer and drawing helpers shared by the art generator.

Only features that nanosvg (SDL_image's rasteriser) draws are produced:
paths, basic shapes, groups with transforms, solid colours, opacity and
userSpaceOnUse gradients. Object-bounding-box gradients with unitless
coordinates and rgba() colours are not understood there, so none are written.
"""

import math

# ---------------------------------------------------------------- palette
INK = "#2B2D42"
CREAM = "#FFF4E0"
WARM = "#FFFBF3"
SKY = "#8ED1FC"
SEA = "#4EA8DE"
MINT = "#7BD389"
GRASS = "#4CB963"
SUN = "#FFD23F"
ORANGE = "#FF9F1C"
CORAL = "#FF6B6B"
BERRY = "#C44569"
LAVENDER = "#A29BFE"
WOOD = "#C68B59"
WHITE = "#FFFFFF"
SHADOW_OPACITY = 0.25
# Extra tones every character shares.
SKIN = "#FFD3B0"
SKIN_SHADE = "#F0B48C"
HAIR = "#4A3B36"


def _hex(c):
    c = c.lstrip("#")
    return tuple(int(c[i:i + 2], 16) for i in (0, 2, 4))


def mix(a, b, t):
    """Colour between a (t=0) and b (t=1)."""
    ra, ga, ba = _hex(a)
    rb, gb, bb = _hex(b)
    r = round(ra + (rb - ra) * t)
    g = round(ga + (gb - ga) * t)
    bl = round(ba + (bb - ba) * t)
    return "#%02X%02X%02X" % (r, g, bl)


def tint(c, t):
    return mix(c, WHITE, t)


def shade(c, t):
    # Shading towards ink keeps shadows in the palette instead of going muddy.
    return mix(c, INK, t)


# ---------------------------------------------------------------- numbers
def fmt(v):
    if isinstance(v, str):
        return v
    if isinstance(v, int):
        return str(v)
    s = "%.2f" % v
    s = s.rstrip("0").rstrip(".")
    if s in ("-0", ""):
        s = "0"
    return s


def _attrs(kw):
    out = []
    for k, v in kw.items():
        if v is None:
            continue
        name = k.rstrip("_").replace("_", "-")
        out.append('%s="%s"' % (name, fmt(v)))
    return (" " + " ".join(out)) if out else ""


# ---------------------------------------------------------------- elements
def rect(x, y, w, h, rx=0, **kw):
    return '<rect x="%s" y="%s" width="%s" height="%s"%s%s/>' % (
        fmt(x), fmt(y), fmt(w), fmt(h),
        (' rx="%s"' % fmt(rx)) if rx else "", _attrs(kw))


def circle(cx, cy, r, **kw):
    return '<circle cx="%s" cy="%s" r="%s"%s/>' % (fmt(cx), fmt(cy), fmt(r), _attrs(kw))


def ellipse(cx, cy, rx, ry, **kw):
    return '<ellipse cx="%s" cy="%s" rx="%s" ry="%s"%s/>' % (
        fmt(cx), fmt(cy), fmt(rx), fmt(ry), _attrs(kw))


def path(d, **kw):
    return '<path d="%s"%s/>' % (d, _attrs(kw))


def poly(points, **kw):
    pts = " ".join("%s,%s" % (fmt(x), fmt(y)) for x, y in points)
    return '<polygon points="%s"%s/>' % (pts, _attrs(kw))


def line(x1, y1, x2, y2, **kw):
    return '<line x1="%s" y1="%s" x2="%s" y2="%s"%s/>' % (
        fmt(x1), fmt(y1), fmt(x2), fmt(y2), _attrs(kw))


def polyline(points, **kw):
    pts = " ".join("%s,%s" % (fmt(x), fmt(y)) for x, y in points)
    return '<polyline points="%s"%s/>' % (pts, _attrs(kw))


def g(children, transform=None, **kw):
    if isinstance(children, str):
        children = [children]
    inner = "".join(children)
    t = (' transform="%s"' % transform) if transform else ""
    return "<g%s%s>%s</g>" % (t, _attrs(kw), inner)


def tr(x, y, rot=0, sx=1, sy=None):
    """Transform string: translate, then rotate (degrees), then scale."""
    parts = []
    if x or y:
        parts.append("translate(%s %s)" % (fmt(x), fmt(y)))
    if rot:
        parts.append("rotate(%s)" % fmt(rot))
    if sy is None:
        sy = sx
    if sx != 1 or sy != 1:
        parts.append("scale(%s %s)" % (fmt(sx), fmt(sy)))
    return " ".join(parts) if parts else None


# ---------------------------------------------------------------- paths
def pill_d(x, y, w, h):
    r = min(w, h) / 2
    return rrect_d(x, y, w, h, r)


def rrect_d(x, y, w, h, r, rb=None):
    """Rounded rectangle; rb gives a different radius for the bottom corners."""
    if rb is None:
        rb = r
    r = min(r, w / 2, h / 2)
    rb = min(rb, w / 2, h / 2)
    d = ["M%s %s" % (fmt(x + r), fmt(y)),
         "H%s" % fmt(x + w - r)]
    if r:
        d.append("A%s %s 0 0 1 %s %s" % (fmt(r), fmt(r), fmt(x + w), fmt(y + r)))
    d.append("V%s" % fmt(y + h - rb))
    if rb:
        d.append("A%s %s 0 0 1 %s %s" % (fmt(rb), fmt(rb), fmt(x + w - rb), fmt(y + h)))
    d.append("H%s" % fmt(x + rb))
    if rb:
        d.append("A%s %s 0 0 1 %s %s" % (fmt(rb), fmt(rb), fmt(x), fmt(y + h - rb)))
    d.append("V%s" % fmt(y + r))
    if r:
        d.append("A%s %s 0 0 1 %s %s" % (fmt(r), fmt(r), fmt(x + r), fmt(y)))
    d.append("Z")
    return "".join(d)


def smooth_d(points, closed=True, k=1.0):
    """Catmull-Rom curve through the points as cubic Beziers."""
    n = len(points)
    if n < 2:
        return ""
    pts = list(points)
    d = ["M%s %s" % (fmt(pts[0][0]), fmt(pts[0][1]))]
    rng = range(n) if closed else range(n - 1)
    for i in rng:
        p0 = pts[(i - 1) % n] if (closed or i > 0) else pts[i]
        p1 = pts[i]
        p2 = pts[(i + 1) % n]
        p3 = pts[(i + 2) % n] if (closed or i + 2 < n) else p2
        c1 = (p1[0] + (p2[0] - p0[0]) * k / 6, p1[1] + (p2[1] - p0[1]) * k / 6)
        c2 = (p2[0] - (p3[0] - p1[0]) * k / 6, p2[1] - (p3[1] - p1[1]) * k / 6)
        d.append("C%s %s %s %s %s %s" % (fmt(c1[0]), fmt(c1[1]), fmt(c2[0]),
                                          fmt(c2[1]), fmt(p2[0]), fmt(p2[1])))
    if closed:
        d.append("Z")
    return "".join(d)


def star_points(cx, cy, r_out, r_in, n=5, rot=-90):
    pts = []
    for i in range(n * 2):
        r = r_out if i % 2 == 0 else r_in
        a = math.radians(rot + i * 180 / n)
        pts.append((cx + r * math.cos(a), cy + r * math.sin(a)))
    return pts


def round_star_d(cx, cy, r_out, r_in, n=5, rot=-90, round_=0.35):
    """Star with softened tips: each tip is a quadratic through the point."""
    pts = star_points(cx, cy, r_out, r_in, n, rot)
    m = len(pts)
    d = []
    for i in range(m):
        p = pts[i]
        prev = pts[i - 1]
        nxt = pts[(i + 1) % m]
        a = (p[0] + (prev[0] - p[0]) * round_, p[1] + (prev[1] - p[1]) * round_)
        b = (p[0] + (nxt[0] - p[0]) * round_, p[1] + (nxt[1] - p[1]) * round_)
        d.append(("M" if i == 0 else "L") + "%s %s" % (fmt(a[0]), fmt(a[1])))
        d.append("Q%s %s %s %s" % (fmt(p[0]), fmt(p[1]), fmt(b[0]), fmt(b[1])))
    d.append("Z")
    return "".join(d)


def gear_d(cx, cy, r_out, r_in, teeth, hole=0):
    """Gear outline with flat-topped teeth and an optional hole."""
    d = []
    step = 2 * math.pi / teeth
    top = step * 0.20      # half width of a tooth's top
    foot = step * 0.30     # half width of a tooth's foot
    for i in range(teeth):
        c = i * step - math.pi / 2
        pts = [(r_in, c - foot), (r_out, c - top), (r_out, c + top), (r_in, c + foot)]
        for j, (r, a) in enumerate(pts):
            x = cx + r * math.cos(a)
            y = cy + r * math.sin(a)
            d.append(("M" if (i == 0 and j == 0) else "L") + "%s %s" % (fmt(x), fmt(y)))
    d.append("Z")
    if hole:
        d.append(circle_d(cx, cy, hole, reverse=True))
    return "".join(d)


def circle_d(cx, cy, r, reverse=False):
    sweep = 0 if reverse else 1
    return ("M%s %sA%s %s 0 1 %d %s %sA%s %s 0 1 %d %s %sZ" % (
        fmt(cx - r), fmt(cy), fmt(r), fmt(r), sweep, fmt(cx + r), fmt(cy),
        fmt(r), fmt(r), sweep, fmt(cx - r), fmt(cy)))


def arc_pts(cx, cy, rx, ry, a0, a1, n=16):
    pts = []
    for i in range(n + 1):
        a = math.radians(a0 + (a1 - a0) * i / n)
        pts.append((cx + rx * math.cos(a), cy + ry * math.sin(a)))
    return pts


def pts_d(points, closed=True):
    d = "M" + " L".join("%s %s" % (fmt(x), fmt(y)) for x, y in points)
    return d + ("Z" if closed else "")


def cloud_d(cx, cy, w, h):
    """Puffy cloud as one outline: a flat pill base with round puffs on top.

    All sub-paths turn the same way, so the non-zero fill shows their union."""
    base_h = h * 0.55
    d = [pill_d(cx - w / 2, cy + h / 2 - base_h, w, base_h)]
    puffs = [(-0.28, 0.30, 0.34), (-0.04, 0.10, 0.50), (0.24, 0.26, 0.38)]
    for fx, fy, fr in puffs:
        r = h * fr * 1.2
        px = cx + w * fx
        py = cy - h / 2 + h * fy + r
        d.append(circle_d(px, py, r))
    return "".join(d)


# ---------------------------------------------------------------- document
class Svg:
    def __init__(self, w, h):
        self.w, self.h = w, h
        self.defs = []
        self.body = []
        self._n = 0

    def _id(self, kind):
        self._n += 1
        return "%s%d" % (kind, self._n)

    @staticmethod
    def _stops(stops):
        out = []
        for st in stops:
            off, col = st[0], st[1]
            op = st[2] if len(st) > 2 else None
            out.append('<stop offset="%s" stop-color="%s"%s/>' % (
                fmt(off), col, (' stop-opacity="%s"' % fmt(op)) if op is not None else ""))
        return "".join(out)

    def lin(self, x1, y1, x2, y2, stops):
        i = self._id("l")
        self.defs.append(
            '<linearGradient id="%s" gradientUnits="userSpaceOnUse" x1="%s" y1="%s" x2="%s" y2="%s">%s'
            '</linearGradient>' % (i, fmt(x1), fmt(y1), fmt(x2), fmt(y2), self._stops(stops)))
        return "url(#%s)" % i

    def rad(self, cx, cy, r, stops, fx=None, fy=None):
        i = self._id("r")
        f = ""
        if fx is not None:
            f = ' fx="%s" fy="%s"' % (fmt(fx), fmt(fy))
        self.defs.append(
            '<radialGradient id="%s" gradientUnits="userSpaceOnUse" cx="%s" cy="%s" r="%s"%s>%s'
            '</radialGradient>' % (i, fmt(cx), fmt(cy), fmt(r), f, self._stops(stops)))
        return "url(#%s)" % i

    def add(self, *items):
        for it in items:
            if isinstance(it, (list, tuple)):
                self.add(*it)
            elif it:
                self.body.append(it)

    def embed(self, other, transform=None):
        """Draw another document inside this one (its gradient ids renamed)."""
        self._n += 1
        pre = "e%d" % self._n

        def ren(t):
            return t.replace('id="', 'id="%s' % pre).replace("url(#", "url(#%s" % pre)
        self.defs.extend(ren(d) for d in other.defs)
        self.add(g([ren(b) for b in other.body], transform=transform))

    def text(self):
        head = ('<svg xmlns="http://www.w3.org/2000/svg" width="%d" height="%d" '
                'viewBox="0 0 %d %d">' % (self.w, self.h, self.w, self.h))
        defs = ("<defs>%s</defs>" % "".join(self.defs)) if self.defs else ""
        return head + "\n" + defs + "\n" + "\n".join(self.body) + "\n</svg>\n"


# ---------------------------------------------------------------- common looks
def shadow(d, dx=0, dy=8, opacity=SHADOW_OPACITY):
    """Soft drop shadow: the same outline, offset, in translucent ink."""
    return path(d, fill=INK, fill_opacity=opacity,
                transform=tr(dx, dy))


def outlined(d, fill, width=6, **kw):
    return path(d, fill=fill, stroke=INK, stroke_width=width,
                stroke_linejoin="round", **kw)
