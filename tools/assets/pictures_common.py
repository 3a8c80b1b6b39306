#!/usr/bin/python3
"""Shared drawing tools for Skellvane's painted pictures.

Everything here works on float32 numpy canvases (values 0..1, sRGB) so a
picture is a stack of washes, pencil marks and paper grain that can be
re-mixed before it is quantised.  All randomness comes from explicit seeds.
"""

import struct
import zlib

import numpy as np
from PIL import Image, ImageDraw, ImageFont
from scipy import ndimage

F32 = np.float32


# --------------------------------------------------------------------------
# colours and grids

def rgb(hex_or_tuple):
    """0xRRGGBB or (r, g, b) 0..255 -> float32 triple 0..1."""
    if isinstance(hex_or_tuple, int):
        v = hex_or_tuple
        return np.array([(v >> 16) & 255, (v >> 8) & 255, v & 255], F32) / 255.0
    return np.array(hex_or_tuple, F32) / 255.0


def grid(h, w, x0=0.0, y0=0.0):
    """Pixel-centre coordinates of an h x w window whose top-left pixel is
    at (x0, y0)."""
    yy, xx = np.mgrid[0:h, 0:w].astype(F32)
    return xx + F32(x0 + 0.5), yy + F32(y0 + 0.5)


def smoothstep(e0, e1, x):
    t = np.clip((x - e0) / (e1 - e0), 0.0, 1.0)
    return t * t * (3.0 - 2.0 * t)


def cover(sdf, aa=1.0):
    """Anti-aliased coverage of the inside (sdf < 0) of a signed distance."""
    return np.clip(0.5 - sdf / aa, 0.0, 1.0).astype(F32)


# --------------------------------------------------------------------------
# noise

def white(shape, seed):
    return np.random.default_rng(seed).standard_normal(shape).astype(F32)


def smooth_noise(shape, sigma, seed):
    """Gaussian-filtered white noise normalised to unit deviation."""
    n = ndimage.gaussian_filter(white(shape, seed), sigma, mode="wrap")
    return (n / (n.std() + 1e-9)).astype(F32)


def fbm(shape, seed, sigmas=(64, 24, 8), weights=(1.0, 0.5, 0.25)):
    acc = np.zeros(shape, F32)
    for i, (s, wgt) in enumerate(zip(sigmas, weights)):
        acc += F32(wgt) * smooth_noise(shape, s, seed * 31 + i)
    return (acc / (acc.std() + 1e-9)).astype(F32)


def hash01(k, seed):
    """Deterministic integer hash -> float in 0..1 (works on arrays)."""
    x = (np.asarray(k, np.int64) * 374761393 + seed * 668265263) & 0xFFFFFFFF
    x = x.astype(np.uint64)
    x = (x ^ (x >> np.uint64(13))) * np.uint64(1274126177) & np.uint64(0xFFFFFFFF)
    x = x ^ (x >> np.uint64(16))
    return (x.astype(np.float64) / 4294967295.0).astype(F32)


def noise1d(t, seed):
    """Smooth 1-D value noise in 0..1 along t (arrays)."""
    i = np.floor(t)
    f = (t - i).astype(F32)
    a = hash01(i.astype(np.int64), seed)
    b = hash01(i.astype(np.int64) + 1, seed)
    u = f * f * (3 - 2 * f)
    return a + (b - a) * u


def paper_tooth(shape, seed):
    """Fine paper tooth: the bumps that catch graphite, 0..1."""
    h, w = shape
    fine = ndimage.gaussian_filter(white(shape, seed), 0.8, mode="wrap")
    mid = ndimage.gaussian_filter(white(shape, seed + 1), 2.2, mode="wrap")
    # short fibres lying mostly along one direction
    fib = ndimage.gaussian_filter(white(shape, seed + 2), (0.7, 5.0), mode="wrap")
    t = (fine / fine.std()) * 0.55 + (mid / mid.std()) * 0.6 + (fib / fib.std()) * 0.35
    t = t / t.std()
    return (0.5 + 0.5 * np.tanh(t * 0.9)).astype(F32)


# --------------------------------------------------------------------------
# compositing

def over(dst, colour, alpha):
    """Paint colour (triple or HxWx3) over dst with alpha (HxW)."""
    a = np.clip(alpha, 0, 1)[..., None]
    dst *= (1.0 - a)
    dst += np.asarray(colour, F32) * a
    return dst


def darken(dst, colour, alpha):
    """Multiply-style graphite or pigment: dst *= lerp(1, colour, alpha)."""
    a = np.clip(alpha, 0, 1)[..., None]
    dst *= (1.0 - a) + np.asarray(colour, F32) * a
    return dst


def lighten(dst, colour, alpha):
    """Screen-style light: dst = 1 - (1-dst)(1-colour*alpha)."""
    a = np.clip(alpha, 0, 1)[..., None]
    c = np.asarray(colour, F32) * a
    dst[...] = 1.0 - (1.0 - dst) * (1.0 - c)
    return dst


def sub(arr, box):
    """View of arr inside box (x0, y0, x1, y1), clipped to the array."""
    x0, y0, x1, y1 = box
    h, w = arr.shape[:2]
    x0, y0 = max(0, int(x0)), max(0, int(y0))
    x1, y1 = min(w, int(np.ceil(x1))), min(h, int(np.ceil(y1)))
    return arr[y0:y1, x0:x1], (x0, y0, x1, y1)


# --------------------------------------------------------------------------
# shapes

def polygon_mask(shape, pts, ss=4):
    """Anti-aliased coverage of a polygon (list of (x, y)) by supersampling."""
    h, w = shape
    img = Image.new("L", (w * ss, h * ss), 0)
    ImageDraw.Draw(img).polygon([(x * ss, y * ss) for x, y in pts], fill=255)
    small = img.resize((w, h), Image.BOX)
    return (np.asarray(small, F32) / 255.0)


def polyline_distance(xx, yy, pts):
    """Distance from every pixel to a polyline, and the arc-length position
    (0..1) of the nearest point."""
    pts = np.asarray(pts, np.float64)
    seg = pts[1:] - pts[:-1]
    lens = np.hypot(seg[:, 0], seg[:, 1])
    cum = np.concatenate([[0.0], np.cumsum(lens)])
    total = max(cum[-1], 1e-9)
    best = np.full(xx.shape, np.inf, F32)
    pos = np.zeros(xx.shape, F32)
    for i in range(len(seg)):
        ax, ay = pts[i]
        dx, dy = seg[i]
        l2 = max(dx * dx + dy * dy, 1e-9)
        t = np.clip(((xx - ax) * dx + (yy - ay) * dy) / l2, 0.0, 1.0)
        d = np.hypot(xx - (ax + t * dx), yy - (ay + t * dy))
        m = d < best
        best = np.where(m, d, best)
        pos = np.where(m, (cum[i] + t * lens[i]) / total, pos)
    return best.astype(F32), pos.astype(F32)


def pencil_stroke(canvas_shape, pts, width, seed, taper=True, box_pad=6):
    """Coverage (0..1) of one pencil stroke along pts with a pressure that
    swells in the middle and varies a little along the way.  Returns
    (coverage, box) where coverage is only the stroke's bounding box."""
    pts = np.asarray(pts, np.float64)
    x0, y0 = pts.min(0) - width - box_pad
    x1, y1 = pts.max(0) + width + box_pad
    h, w = canvas_shape
    x0, y0 = max(0, int(np.floor(x0))), max(0, int(np.floor(y0)))
    x1, y1 = min(w, int(np.ceil(x1))), min(h, int(np.ceil(y1)))
    if x1 <= x0 or y1 <= y0:
        return None, None
    xx, yy = grid(y1 - y0, x1 - x0, x0, y0)
    d, t = polyline_distance(xx, yy, pts)
    press = 0.75 + 0.5 * noise1d(t * 6.0, seed)
    if taper == "tip":
        press *= np.clip(1.15 - 0.85 * t, 0.2, 1.0)
    elif taper:
        press *= np.clip(np.sin(np.clip(t, 0, 1) * np.pi) * 1.8, 0.25, 1.0)
    half = width * 0.5 * (0.7 + 0.3 * press)
    cov = np.clip((half - d) / 1.1 + 0.5, 0, 1) * np.clip(press, 0, 1)
    return cov.astype(F32), (x0, y0, x1, y1)


def wobble(pts, amount, seed, step=None):
    """Resample a polyline and push it sideways by smooth noise, the way a
    hand drags a pencil."""
    pts = np.asarray(pts, np.float64)
    seg = np.hypot(*(pts[1:] - pts[:-1]).T)
    cum = np.concatenate([[0], np.cumsum(seg)])
    total = cum[-1]
    step = step or 3.0
    n = max(2, int(total / step) + 1)
    s = np.linspace(0, total, n)
    x = np.interp(s, cum, pts[:, 0])
    y = np.interp(s, cum, pts[:, 1])
    dx = np.gradient(x)
    dy = np.gradient(y)
    nl = np.hypot(dx, dy) + 1e-9
    nx, ny = -dy / nl, dx / nl
    off = (noise1d(s / 40.0, seed) - 0.5) * 2 * amount + (noise1d(s / 11.0, seed + 7) - 0.5) * amount * 0.5
    return np.stack([x + nx * off, y + ny * off], 1)


def draw_pencil(canvas, pts, width, seed, colour=(0.16, 0.19, 0.21), strength=0.8,
                tooth=None, taper=True, wob=0.0, grain=0.8):
    """Graphite line on canvas; graphite only sticks to the paper's tooth
    (grain says how much the tooth breaks the line up)."""
    if wob > 0:
        pts = wobble(pts, wob, seed + 101)
    cov, box = pencil_stroke(canvas.shape[:2], pts, width, seed, taper)
    if cov is None:
        return
    x0, y0, x1, y1 = box
    a = cov * strength
    if tooth is not None:
        a = a * ((1.0 - 0.55 * grain) + grain * tooth[y0:y1, x0:x1])
    darken(canvas[y0:y1, x0:x1], colour, np.clip(a, 0, 1))


def catmull_rom(pts, per_segment=8):
    """Smooth open curve through the points (end points repeated)."""
    p = np.asarray(pts, np.float64)
    p = np.vstack([p[0], p, p[-1]])
    out = []
    for i in range(1, len(p) - 2):
        p0, p1, p2, p3 = p[i - 1], p[i], p[i + 1], p[i + 2]
        for t in np.linspace(0, 1, per_segment, endpoint=False):
            t2, t3 = t * t, t * t * t
            out.append(0.5 * (2 * p1 + (-p0 + p2) * t + (2 * p0 - 5 * p1 + 4 * p2 - p3) * t2
                              + (-p0 + 3 * p1 - 3 * p2 + p3) * t3))
    out.append(p[-2])
    return np.array(out)


def ring_arc_pts(cx, cy, r, a0, a1, n=None, ry=None):
    """Points on a circle/ellipse; angles in radians clockwise from up."""
    ry = r if ry is None else ry
    n = n or max(8, int(abs(a1 - a0) * r / 3))
    a = np.linspace(a0, a1, n)
    return np.stack([cx + r * np.sin(a), cy - ry * np.cos(a)], 1)


def hatch_field(xx, yy, angle, spacing, width, seed, breaks=0.35, length=60.0):
    """Parallel pencil hatching as a coverage field (vectorised).

    angle in radians (0 = horizontal strokes), spacing between strokes,
    width of a stroke; strokes break up along their length."""
    c, s = np.cos(angle), np.sin(angle)
    u = xx * c + yy * s          # along the stroke
    v = -xx * s + yy * c         # across the strokes
    k = np.floor(v / spacing).astype(np.int64)
    jitter = (hash01(k, seed) - 0.5) * spacing * 0.35
    centre = (k + 0.5) * spacing + jitter
    d = np.abs(v - centre)
    prof = np.clip(1.0 - d / (width * 0.5 + 0.6), 0, 1)
    along = noise1d(u / length + hash01(k, seed + 3) * 50.0, seed + 5)
    gate = smoothstep(breaks, breaks + 0.15, along)
    press = 0.55 + 0.45 * noise1d(u / (length * 0.4) + k * 1.7, seed + 9)
    return (prof * gate * press).astype(F32)


# --------------------------------------------------------------------------
# watercolour

def wash_alpha(mask, seed, edge=0.35, granulation=0.25, blur=1.5, bloom=0.15):
    """Turn a soft shape mask into a watercolour wash: pigment collects at
    the edges, granulates in the paper and blooms unevenly."""
    shape = mask.shape
    m = ndimage.gaussian_filter(mask, blur) if blur > 0 else mask
    inner = ndimage.gaussian_filter(m, 6.0)
    edge_band = np.clip(m - inner, 0, 1) * 2.5
    g = smooth_noise(shape, 1.2, seed) * 0.5 + smooth_noise(shape, 3.5, seed + 1) * 0.5
    b = smooth_noise(shape, 30.0, seed + 2)
    a = m * (1.0 + edge * edge_band + granulation * 0.25 * g + bloom * b)
    return np.clip(a, 0, 1).astype(F32)


# --------------------------------------------------------------------------
# the pressed slot a value is lettered in

def value_slot(img, xx, yy, x0, y0, x1, y1, unit=1.0):
    """A shallow pressed pill from (x0, y0) to (x1, y1), dark inside with a
    light lower rim and a shaded upper one.  unit is the picture's pixels per
    window pixel, so the rims look the same in every picture."""
    r = (y1 - y0) / 2.0
    cy = (y0 + y1) / 2.0
    qx = np.clip(xx, x0 + r, x1 - r)
    sdf = (np.hypot(xx - qx, yy - cy) - r) / unit
    m = cover(sdf, 1.0)
    darken(img, rgb((4, 14, 18)), m * 0.45)
    rim = np.exp(-(sdf / 0.9) ** 2)
    lighten(img, rgb((110, 180, 170)), rim * smoothstep(-0.2, 0.8, (yy - cy) / r) * 0.4)
    darken(img, rgb((0, 6, 8)), rim * smoothstep(0.2, -0.8, (yy - cy) / r) * 0.5)


# --------------------------------------------------------------------------
# lettering

def load_font(path, size):
    try:
        return ImageFont.truetype(path, size)
    except (OSError, IOError):
        return None


def relative_luminance(px):
    """WCAG relative luminance of sRGB pixels (..., 3) in 0..1."""
    c = np.where(px <= 0.04045, px / 12.92, ((px + 0.055) / 1.055) ** 2.4)
    return 0.2126 * c[..., 0] + 0.7152 * c[..., 1] + 0.0722 * c[..., 2]


# White lettering must stand out from the art behind it at least this much
# (the WCAG ratio for normal text), also where the art is lightest.
MIN_WHITE_TEXT_CONTRAST = 4.5


def white_text_contrast(ground, ink):
    """Contrast of white letters against the art behind them: ground is the
    picture without the letters, ink their coverage.  The art counted is that
    under the ink grown by 2 px; returns (mean, worst 1 %) ratios."""
    behind = ndimage.maximum_filter(ink, size=5) > 0.05
    lum = relative_luminance(ground)[behind]
    return 1.05 / (float(lum.mean()) + 0.05), 1.05 / (float(np.percentile(lum, 99)) + 0.05)


def text_mask(shape, text, font, xy, anchor="ls", ss=1, angle=0.0, spacing=0):
    """Coverage of text drawn with a PIL font; xy is the anchor point.
    angle in degrees (anticlockwise), rotation about xy."""
    h, w = shape
    img = Image.new("L", (w, h), 0)
    d = ImageDraw.Draw(img)
    if angle == 0.0 and spacing == 0:
        d.text(xy, text, font=font, fill=255, anchor=anchor)
    else:
        x, y = xy
        tmp = Image.new("L", (w, h), 0)
        td = ImageDraw.Draw(tmp)
        if spacing:
            cx = x
            # letter by letter so the spacing can be opened up
            total = sum(font.getlength(ch) for ch in text) + spacing * (len(text) - 1)
            if anchor[0] == "m":
                cx = x - total / 2
            for ch in text:
                td.text((cx, y), ch, font=font, fill=255, anchor="l" + anchor[1])
                cx += font.getlength(ch) + spacing
        else:
            td.text((x, y), text, font=font, fill=255, anchor=anchor)
        if angle:
            tmp = tmp.rotate(angle, resample=Image.BICUBIC, center=(x, y))
        img = tmp
    return np.asarray(img, F32) / 255.0


# --------------------------------------------------------------------------
# PNG writing with an exact byte size

PNG_SIG = b"\x89PNG\r\n\x1a\n"


def _chunk(kind, data):
    return (struct.pack(">I", len(data)) + kind + data
            + struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF))


def _filter_rows(px):
    """Choose a PNG filter per row with the usual minimum-sum heuristic and
    return the filtered byte stream."""
    h, w, c = px.shape
    a = px.reshape(h, w * c).astype(np.int16)
    left = np.zeros_like(a)
    left[:, c:] = a[:, :-c]
    up = np.zeros_like(a)
    up[1:] = a[:-1]
    ul = np.zeros_like(a)
    ul[1:, c:] = a[:-1, :-c]
    cands = [a, a - left, a - up, a - ((left + up) >> 1)]
    p = left + up - ul
    pa, pb, pc = np.abs(p - left), np.abs(p - up), np.abs(p - ul)
    pred = np.where((pa <= pb) & (pa <= pc), left, np.where(pb <= pc, up, ul))
    cands.append(a - pred)
    cands = [(x & 255).astype(np.uint8) for x in cands]
    costs = np.stack([np.abs(x.view(np.int8).astype(np.int32)).sum(1) for x in cands], 1)
    choice = costs.argmin(1)
    out = np.empty((h, w * c + 1), np.uint8)
    out[:, 0] = choice
    stacked = np.stack(cands, 0)
    out[:, 1:] = stacked[choice, np.arange(h)]
    return out.tobytes()


def compress_pixels(px):
    comp = zlib.compressobj(9, zlib.DEFLATED, 15, 9, zlib.Z_DEFAULT_STRATEGY)
    return comp.compress(_filter_rows(px)) + comp.flush()


def png_overhead(description):
    """Bytes of a PNG apart from its compressed pixel data."""
    return 8 + 25 + (12 + len(b"Description\0") + len(description.encode("latin-1"))) + 12 + 12


def assemble_png(px, idat, description, target):
    """Build the PNG: IHDR, one tEXt 'Description' padded with spaces so the
    file is exactly target bytes, IDAT, IEND."""
    h, w, c = px.shape
    colour_type = {3: 2, 4: 6}[c]
    pad = target - png_overhead(description) - len(idat)
    if pad < 0:
        raise ValueError("pixel data too large by %d bytes" % -pad)
    text = description + " " * pad
    ihdr = struct.pack(">IIBBBBB", w, h, 8, colour_type, 0, 0, 0)
    data = (PNG_SIG + _chunk(b"IHDR", ihdr)
            + _chunk(b"tEXt", b"Description\0" + text.encode("latin-1"))
            + _chunk(b"IDAT", idat) + _chunk(b"IEND", b""))
    assert len(data) == target
    return data, pad


def fit_detail(render, target, description, lo, hi, tolerance, max_iter=28, log=None):
    """Search the detail amount t in [lo, hi] so that the compressed pixels of
    render(t) leave between 0 and `tolerance` bytes of padding.  Returns
    (pixels, idat, t, padding)."""
    budget = target - png_overhead(description)
    best = None
    for it in range(max_iter):
        t = 0.5 * (lo + hi)
        px = render(t)
        idat = compress_pixels(px)
        pad = budget - len(idat)
        if log:
            log("    detail %.5f -> %d bytes of pixels, padding %d" % (t, len(idat), pad))
        if pad >= 0 and (best is None or pad < best[3]):
            best = (px, idat, t, pad)
        if 0 <= pad <= tolerance:
            break
        if pad < 0:
            hi = t
        else:
            lo = t
    if best is None:
        raise RuntimeError("could not fit the pixel data into %d bytes" % target)
    return best


def to_u8(arr):
    return np.clip(np.rint(arr * 255.0), 0, 255).astype(np.uint8)
