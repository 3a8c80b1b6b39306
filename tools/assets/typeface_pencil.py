"""Pencil stroke engine for the Vandry Scribble typeface.

A glyph is drawn as a handful of strokes along skeleton paths (polylines,
centripetal Catmull-Rom splines through hand-picked points, elliptic arcs).
Each glyph gets its own gentle "hand" warp (a smooth 2-D displacement field),
every stroke gets a small tremble across its direction and a slowly varying
pressure (width).  The stroke is inked as a chain of overlapping disks, the
disks of all strokes are merged into one clean area, and the area's rings are
traced back at an even point spacing with a fine graphite grain on the edge.

Everything is driven by numpy generators seeded from the glyph name, so the
same input always gives the same outlines.
"""

import math
import zlib

import numpy as np
from shapely.geometry import MultiPolygon, Polygon
from shapely.geometry.polygon import orient
from shapely.ops import unary_union

# Geometry of the hand: every skeleton coordinate below is the centre line of
# a pencil stroke of this nominal width (font units, 1000 per em).
STROKE = 86.0
R = STROKE / 2.0

SAMPLE_STEP = 5.0        # skeleton sampling along a stroke
DISK_SIDES = 36          # polygon approximation of one pencil-tip disk


def seed_for(name, salt=0):
    """Stable seed from a glyph name (Python's hash() is salted per run)."""
    return zlib.crc32(("%s/%d" % (name, salt)).encode("ascii")) & 0xFFFFFFFF


# --------------------------------------------------------------------------
# skeleton pieces


def _resample(pts, step):
    """Resample a polyline at an even arc-length step (keeps both ends)."""
    pts = np.asarray(pts, dtype=float)
    if len(pts) < 2:
        return pts.copy()
    seg = np.hypot(*np.diff(pts, axis=0).T)
    keep = np.concatenate([[True], seg > 1e-9])
    pts = pts[keep]
    if len(pts) < 2:
        return pts[:1].copy()
    seg = np.hypot(*np.diff(pts, axis=0).T)
    s = np.concatenate([[0.0], np.cumsum(seg)])
    total = s[-1]
    n = max(2, int(math.ceil(total / step)) + 1)
    t = np.linspace(0.0, total, n)
    return np.column_stack([np.interp(t, s, pts[:, 0]), np.interp(t, s, pts[:, 1])])


def catmull_rom(points, closed=False, per_seg=48):
    """Centripetal Catmull-Rom spline through the given points."""
    p = np.asarray(points, dtype=float)
    if len(p) == 2:
        return p.copy()
    if closed:
        ext = np.vstack([p[-1], p, p[0], p[1]])
    else:
        ext = np.vstack([2 * p[0] - p[1], p, 2 * p[-1] - p[-2]])
    out = []
    for i in range(1, len(ext) - 2):
        p0, p1, p2, p3 = ext[i - 1], ext[i], ext[i + 1], ext[i + 2]

        def tj(ti, a, b):
            return ti + max(np.hypot(*(b - a)), 1e-6) ** 0.5

        t0 = 0.0
        t1 = tj(t0, p0, p1)
        t2 = tj(t1, p1, p2)
        t3 = tj(t2, p2, p3)
        t = np.linspace(t1, t2, per_seg, endpoint=False)[:, None]
        a1 = (t1 - t) / (t1 - t0) * p0 + (t - t0) / (t1 - t0) * p1
        a2 = (t2 - t) / (t2 - t1) * p1 + (t - t1) / (t2 - t1) * p2
        a3 = (t3 - t) / (t3 - t2) * p2 + (t - t2) / (t3 - t2) * p3
        b1 = (t2 - t) / (t2 - t0) * a1 + (t - t0) / (t2 - t0) * a2
        b2 = (t3 - t) / (t3 - t1) * a2 + (t - t1) / (t3 - t1) * a3
        c = (t2 - t) / (t2 - t1) * b1 + (t - t1) / (t2 - t1) * b2
        out.append(c)
    out.append(p[0:1] if closed else p[-1:])
    return np.vstack(out)


class L:
    """Straight polyline piece through the given points."""

    def __init__(self, *pts):
        self.pts = [tuple(map(float, q)) for q in pts]

    def sample(self):
        return _resample(self.pts, 2.0)


class S:
    """Smooth spline piece through the given points."""

    def __init__(self, *pts, closed=False):
        self.pts = [tuple(map(float, q)) for q in pts]
        self.closed = closed

    def sample(self):
        return _resample(catmull_rom(self.pts, self.closed), 2.0)


class A:
    """Elliptic arc piece: centre, radii, start and end angle in degrees
    (counter-clockwise when end > start), optional tilt of the ellipse and
    spiral (relative growth of the radii from start to end)."""

    def __init__(self, cx, cy, rx, ry, a0, a1, tilt=0.0, spiral=0.0):
        self.c = (float(cx), float(cy))
        self.rx, self.ry = float(rx), float(ry)
        self.a0, self.a1, self.tilt = float(a0), float(a1), float(tilt)
        self.spiral = float(spiral)

    def sample(self):
        n = max(8, int(abs(self.a1 - self.a0) / 360.0 * 2 * math.pi * max(self.rx, self.ry) / 2.0))
        a = np.radians(np.linspace(self.a0, self.a1, n))
        # a spiral > 0 lets the pen end a little outside where it started,
        # < 0 inside: the visible overlap of a hand-drawn loop
        grow = 1.0 + self.spiral * np.linspace(0.0, 1.0, n)
        x = self.rx * grow * np.cos(a)
        y = self.ry * grow * np.sin(a)
        ct, st = math.cos(math.radians(self.tilt)), math.sin(math.radians(self.tilt))
        return np.column_stack([self.c[0] + ct * x - st * y, self.c[1] + st * x + ct * y])


# --------------------------------------------------------------------------
# smooth noise


class Noise1D:
    """Sum of a few sinusoids with random wavelengths: a smooth, band-limited
    wiggle with unit-ish amplitude."""

    def __init__(self, rng, lo, hi, terms=3):
        self.k = 2 * math.pi / rng.uniform(lo, hi, terms)
        self.ph = rng.uniform(0, 2 * math.pi, terms)
        w = rng.uniform(0.6, 1.0, terms)
        self.w = w / math.sqrt(float(np.sum(w * w)) / 2.0)

    def __call__(self, s):
        s = np.asarray(s, dtype=float)[..., None]
        return np.sum(self.w * np.sin(self.k * s + self.ph), axis=-1)


class HandWarp:
    """Smooth 2-D displacement field: the slight unsteadiness of a hand that
    never draws the same letter twice."""

    def __init__(self, rng, amp):
        self.amp = amp
        n = 4
        ang = rng.uniform(0, 2 * math.pi, (2, n))
        lam = rng.uniform(380, 950, (2, n))
        self.kx = np.cos(ang) * 2 * math.pi / lam
        self.ky = np.sin(ang) * 2 * math.pi / lam
        self.ph = rng.uniform(0, 2 * math.pi, (2, n))
        self.scale = amp / math.sqrt(n / 2.0)

    def __call__(self, pts):
        x = pts[:, 0:1]
        y = pts[:, 1:2]
        dx = np.sum(np.sin(x * self.kx[0] + y * self.ky[0] + self.ph[0]), axis=1)
        dy = np.sum(np.sin(x * self.kx[1] + y * self.ky[1] + self.ph[1]), axis=1)
        return pts + self.scale * np.column_stack([dx, dy])


# --------------------------------------------------------------------------
# strokes -> area


_UNIT_DISK = np.column_stack([
    np.cos(np.linspace(0, 2 * math.pi, DISK_SIDES, endpoint=False)),
    np.sin(np.linspace(0, 2 * math.pi, DISK_SIDES, endpoint=False)),
])


def _normals(pts):
    d = np.gradient(pts, axis=0)
    ln = np.hypot(d[:, 0], d[:, 1])
    ln[ln < 1e-9] = 1.0
    return np.column_stack([-d[:, 1] / ln, d[:, 0] / ln])


class Pen:
    """Collects the strokes of one glyph and turns them into one area."""

    def __init__(self, name, warp=13.0, tremble=2.8, pressure=0.07, lift=0.10,
                 lean=1.6, bob=7.0, grow=0.02):
        self.name = name
        self.rng = np.random.default_rng(seed_for(name))
        self.warp = HandWarp(self.rng, warp)
        # the pose of this one letter: a touch of lean, a bob off the
        # baseline and a slightly bigger or smaller hand
        self.lean = math.radians(self.rng.uniform(-lean, lean))
        self.bob = self.rng.uniform(-bob, bob)
        self.grow = 1.0 + self.rng.uniform(-grow, grow)
        self.tremble = tremble
        self.pressure = pressure
        self.lift = lift
        self.strokes = []        # (skeleton samples, width, lift) per stroke

    def stroke(self, *pieces, w=1.0, lift=None):
        """Draw one continuous pencil stroke through the pieces (each piece
        starts where the previous one ended)."""
        parts = []
        for pc in pieces:
            sp = pc.sample()
            if parts and np.hypot(*(parts[-1][-1] - sp[0])) < 1e-6:
                sp = sp[1:]
            parts.append(sp)
        self.strokes.append((_resample(np.vstack(parts), 2.0), w,
                             self.lift if lift is None else lift))
        return self

    def _pose(self, pts, cx):
        c, s = math.cos(self.lean), math.sin(self.lean)
        x = (pts[:, 0] - cx) * self.grow
        y = (pts[:, 1] - 250.0) * self.grow
        return np.column_stack([x * c - y * s + cx, x * s + y * c + 250.0 + self.bob])

    def inked_strokes(self):
        """Centre lines and disk radii of the strokes as the hand draws them."""
        allx = np.concatenate([p[:, 0] for p, _, _ in self.strokes])
        cx = 0.5 * (float(allx.min()) + float(allx.max()))
        rng = self.rng
        out = []
        for raw, w, lift in self.strokes:
            pts = _resample(self.warp(self._pose(raw, cx)), SAMPLE_STEP)
            n = len(pts)
            s = np.arange(n) * SAMPLE_STEP
            if n > 2:
                wig = Noise1D(rng, 140, 420)(s)
                pts = pts + _normals(pts) * (self.tremble * wig)[:, None]
            radius = R * w * (1.0 + self.pressure * Noise1D(rng, 160, 520)(s))
            if n > 2 and lift:
                # the pencil lands and lifts a little lighter than it travels
                ends = np.minimum(s, s[-1] - s)
                radius *= 1.0 - lift * np.exp(-ends / 45.0)
            out.append((pts, radius))
        return out

    def dot(self, x, y, w=1.22):
        """A pencil dot: a tiny stroke pressed slightly harder."""
        a = self.rng.uniform(0, math.pi)
        d = 9.0
        return self.stroke(L((x - d * math.cos(a), y - d * math.sin(a)),
                             (x + d * math.cos(a), y + d * math.sin(a))), w=w, lift=0.0)

    def area(self):
        polys = []
        for pts, radius in self.inked_strokes():
            for (cx, cy), r in zip(pts, radius):
                polys.append(Polygon(_UNIT_DISK * r + (cx, cy)))
        return unary_union(polys)


# --------------------------------------------------------------------------
# area -> TrueType contours


def _grainy_ring(coords, step, rng, grain, outward_sign):
    """Trace a closed ring at an even spacing and roughen it along its normal."""
    ring = np.asarray(coords, dtype=float)
    if np.hypot(*(ring[0] - ring[-1])) < 1e-9:
        ring = ring[:-1]
    closed = np.vstack([ring, ring[:1]])
    seg = np.hypot(*np.diff(closed, axis=0).T)
    s = np.concatenate([[0.0], np.cumsum(seg)])
    total = s[-1]
    n = max(10, int(round(total / step)))
    t = np.arange(n) * (total / n)
    pts = np.column_stack([np.interp(t, s, closed[:, 0]), np.interp(t, s, closed[:, 1])])
    # normals of a closed ring
    d = np.roll(pts, -1, axis=0) - np.roll(pts, 1, axis=0)
    ln = np.hypot(d[:, 0], d[:, 1])
    ln[ln < 1e-9] = 1.0
    nrm = np.column_stack([d[:, 1] / ln, -d[:, 0] / ln]) * outward_sign
    # graphite grain: correlated over a few points plus a little tooth
    raw = rng.normal(0.0, 1.0, n)
    k = np.array([1, 2, 4, 6, 4, 2, 1], dtype=float)
    k /= k.sum()
    sm = np.convolve(np.concatenate([raw[-3:], raw, raw[:3]]), k, mode="valid")
    sm /= max(float(np.std(sm)), 1e-9)
    tooth = rng.uniform(-1.0, 1.0, n)
    off = grain * (0.85 * sm + 0.25 * tooth)
    return pts + nrm * off[:, None]


def _clean_int_ring(pts):
    q = np.rint(pts).astype(int)
    out = []
    for p in q:
        if not out or (p[0], p[1]) != out[-1]:
            out.append((int(p[0]), int(p[1])))
    while len(out) > 1 and out[0] == out[-1]:
        out.pop()
    # drop exact back-tracks (a, b, a)
    changed = True
    while changed and len(out) > 4:
        changed = False
        for i in range(len(out)):
            a, c = out[i - 2], out[i]
            if a == c:
                del out[i - 1]
                changed = True
                break
    return out


def _polygons(geom):
    if isinstance(geom, Polygon):
        return [geom]
    if isinstance(geom, MultiPolygon):
        return list(geom.geoms)
    return [g for g in getattr(geom, "geoms", []) if isinstance(g, Polygon)]


def trace(area, step, grain, seed):
    """Turn an area into TrueType contours (lists of integer points): outer
    rings clockwise, holes counter-clockwise, even point spacing, grainy
    edge.  Returns the contours and the shapely area they describe."""
    rng = np.random.default_rng(seed)
    for attempt in range(4):
        g = grain * (1.0, 0.5, 0.25, 0.0)[attempt]
        contours = []
        polys = []
        for poly in sorted(_polygons(area), key=lambda p: (-p.area, p.bounds)):
            if poly.area < 50.0:
                continue
            poly = orient(poly, sign=-1.0)    # exterior clockwise (y up)
            ext = _clean_int_ring(_grainy_ring(poly.exterior.coords, step, rng, g, +1.0))
            holes = []
            for hole in poly.interiors:
                if Polygon(hole).area < 50.0:
                    continue
                holes.append(_clean_int_ring(_grainy_ring(hole.coords, step, rng, g, +1.0)))
            polys.append(Polygon(ext, holes))
            contours.append(ext)
            contours.extend(holes)
        check = MultiPolygon(polys) if polys else None
        if check is None or (check.is_valid and all(p.is_valid for p in polys)):
            return contours, check
    raise RuntimeError("could not trace a valid outline")


def signed_area(ring):
    p = np.asarray(ring, dtype=float)
    x, y = p[:, 0], p[:, 1]
    return 0.5 * float(np.sum(x * np.roll(y, -1) - np.roll(x, -1) * y))
